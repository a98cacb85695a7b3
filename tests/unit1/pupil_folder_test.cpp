#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "fichier_eleve.h"
#include "fixture.h"
#include "unit1/pupils/folder_listing.h"

namespace {

using Noms = std::vector<std::string>;

// The folder's entries in name order, then a read that fails, as on a failing disk, once
// `lues` entries have been listed.
template <std::size_t lues>
class ListageInterrompu {
public:
    // With no entries and position 0 this is already finished, so it serves as the end iterator.
    ListageInterrompu() = default;
    ListageInterrompu(const std::filesystem::path& dossier, std::error_code& erreur) {
        std::filesystem::directory_iterator entree(dossier, erreur);
        for (; !erreur && entree != std::filesystem::directory_iterator();
             entree.increment(erreur)) {
            entrees_.push_back(*entree);
        }
        // The system gives entries in no set order; sorting fixes which ones come before the
        // failure. Capital Z sorts before lowercase letters.
        std::sort(entrees_.begin(), entrees_.end());
    }

    ListageInterrompu& increment(std::error_code& erreur) {
        // The failure comes on the step after entry number `lues`: with 1, the first entry is read
        // and the first increment fails. Clearing the entries then makes this equal to the end
        // iterator, as a standard directory iterator becomes on error.
        if (++position_ == lues) {
            erreur = std::make_error_code(std::errc::io_error);
            entrees_.clear();
            position_ = 0;
        }
        return *this;
    }
    const std::filesystem::directory_entry* operator->() const { return &entrees_.at(position_); }
    // Compares only whether both are finished, which is enough for a loop testing against the end.
    friend bool operator==(const ListageInterrompu& a, const ListageInterrompu& b) {
        return a.fini() == b.fini();
    }

private:
    bool fini() const { return position_ >= entrees_.size(); }

    std::vector<std::filesystem::directory_entry> entrees_;
    std::size_t position_ = 0;
};

struct Cas {
    std::string nom;
    // The failure point is a compile-time argument, so each case carries its own instantiation as
    // a function pointer.
    ContenuDossier (*lister)(const std::filesystem::path&);
    Noms repertoires;
    Noms eleves;

    friend void PrintTo(const Cas& cas, std::ostream* out) { *out << cas.nom; }
};

class ListerDossier : public testing::TestWithParam<Cas> {
protected:
    // In name order: "Zoé", "archives", "lucas".
    ListerDossier() {
        std::ofstream(dossier.chemin() / "Zoé") << progression::fichierEleve("1");
        std::filesystem::create_directory(dossier.chemin() / "archives");
        std::ofstream(dossier.chemin() / "lucas") << progression::fichierEleve("3");
    }

    // Built before the constructor body runs, so the folder is ready to be filled there.
    DossierJetable dossier;
};

TEST_P(ListerDossier, keepsWhatWasListedBeforeAFailureTheTwoDotEntriesIncluded) {
    const ContenuDossier contenu = GetParam().lister(dossier.chemin());
    EXPECT_EQ(contenu.repertoires, GetParam().repertoires);
    EXPECT_EQ(contenu.eleves, GetParam().eleves);
}

// With three entries, 3 fails on the step past the last one and 4 is never reached, so both expect
// full lists.
INSTANTIATE_TEST_SUITE_P(Echecs, ListerDossier,
                         testing::Values(Cas{"aFailureAfterTheFirstEntry",
                                             listerDossier<ListageInterrompu<1>>,
                                             {".", ".."},
                                             {"Zoé"}},
                                         Cas{"aFailureAfterTwoEntries",
                                             listerDossier<ListageInterrompu<2>>,
                                             {".", "..", "archives"},
                                             {"Zoé"}},
                                         Cas{"aFailureAfterTheLastEntry",
                                             listerDossier<ListageInterrompu<3>>,
                                             {".", "..", "archives"},
                                             {"Zoé", "lucas"}},
                                         Cas{"noFailure",
                                             listerDossier<ListageInterrompu<4>>,
                                             {".", "..", "archives"},
                                             {"Zoé", "lucas"}}),
                         [](const auto& info) { return info.param.nom; });

TEST(ListerDossierIntrouvable, aFolderThatCannotBeListedAtAllHoldsNothingNotEvenTheDotEntries) {
    DossierJetable dossier;
    const ContenuDossier contenu = listerDossier(dossier.chemin() / "absent");
    EXPECT_EQ(contenu.repertoires, Noms{});
    EXPECT_EQ(contenu.eleves, Noms{});
}

TEST(ListerDossierReel, listsEveryEntryOnce) {
    DossierJetable dossier;
    std::ofstream(dossier.chemin() / "Zoé") << "";
    std::filesystem::create_directory(dossier.chemin() / "archives");
    const ContenuDossier contenu = listerDossier(dossier.chemin());
    // One subfolder and one file keep the expected lists independent of the system's order.
    EXPECT_EQ(contenu.repertoires, (Noms{".", "..", "archives"}));
    EXPECT_EQ(contenu.eleves, Noms{"Zoé"});
}

}  // namespace
