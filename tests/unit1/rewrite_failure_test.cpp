#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "eleves.h"
#include "sans_privileges.h"
#include "toolkit/file_error.h"
#include "unit1/pupils/fichier.h"

namespace {

using Lignes = std::vector<std::string>;
using fichier::Etape;

const std::string ancienne = "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 11 point(s).";
// Level 2 with 12 points is a pass: the level line becomes 3.
const std::string perdue = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 12 point(s).";
// A pass whose line was not written raises nothing: the series after the failure plays level 2
// again.
const std::string suivante = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 4 point(s).";

std::string nomEtape(const ::testing::TestParamInfo<Etape>& info) {
    switch (info.param) {
        case Etape::TemporaireEcrit:
            return "tempFileWritten";
        case Etape::TemporaireSynchronise:
            return "tempFileSynced";
        case Etape::AvantRenommage:
            return "beforeTheRename";
        case Etape::ApresRenommage:
            return "afterTheRename";
    }
    return "unknown";
}

// Lucas, at level 2 with one result, is loaded; his next recording is the one that fails.
class ReecritureEnEchec : public Eleves {
protected:
    void SetUp() override {
        deposer("Lucas", avant);
        creer();
        choisir("Lucas");
    }
    void TearDown() override { fichier::observerEtapes(nullptr); }

    // What the failed recording must leave: the old file byte for byte, no temporary file,
    // the error box once, the end panel as it was, the points still there, and a game that
    // goes on.
    void verifierEchec() {
        EXPECT_EQ(octets("Lucas"), avant);
        EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
        EXPECT_EQ(app.errors().size(), 1u) << ::testing::PrintToString(app.errors());
        EXPECT_EQ(form1->Label4.caption(), "Tu passes");
        EXPECT_EQ(form1->Label4.left(), 46);
        EXPECT_EQ(form1->etat.points, 12);
        EXPECT_EQ(form1->etat.niveau, 2);
        EXPECT_FALSE(app.terminated());
        EXPECT_FALSE(app.endedAtOnce());
    }
    // Once the fault is gone, the next series is recorded after the older lines.
    void verifierSuite() {
        jouerSerie(4);
        EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, suivante}));
        EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
    }

    const std::string avant = fichierEleve("2", {ancienne});
};

class PanneEnCoursDeReecriture : public ReecritureEnEchec,
                                 public ::testing::WithParamInterface<Etape> {};

// The temporary file is cut to half its length before the failure, as a write that stops
// half way would leave it.
TEST_P(PanneEnCoursDeReecriture, aFailureBeforeTheRenameLeavesTheOldFileAndShowsTheError) {
    fichier::observerEtapes([this](Etape e) {
        if (e != GetParam()) {
            return;
        }
        for (const std::string& nom : temporaires(dossierEleves())) {
            const auto chemin = dossierEleves() / nom;
            std::filesystem::resize_file(chemin, std::filesystem::file_size(chemin) / 2);
        }
        throw tk::FileError("Le disque a lâché.");
    });
    jouerSerie(12);
    verifierEchec();
    EXPECT_EQ(app.errors(), Lignes{"Le disque a lâché."});

    fichier::observerEtapes(nullptr);
    verifierSuite();
}

INSTANTIATE_TEST_SUITE_P(Etapes, PanneEnCoursDeReecriture,
                         ::testing::Values(Etape::TemporaireEcrit, Etape::TemporaireSynchronise,
                                           Etape::AvantRenommage),
                         nomEtape);

// The folder and the file belong to the player's account, but the folder is read-only: the
// temporary file cannot be created beside the old one.
TEST_F(ReecritureEnEchec, aReadOnlyFolderLeavesTheOldFileAndShowsTheError) {
    for (const auto& chemin : {dossier.chemin(), dossier.chemin() / "Eleves"}) {
        ASSERT_EQ(::chmod(chemin.c_str(), 0755), 0) << std::strerror(errno);
    }
    if (::geteuid() == 0) {
        for (const auto& chemin : {dossierEleves(), dossierEleves() / "Lucas"}) {
            ASSERT_EQ(::chown(chemin.c_str(), personne, personne), 0) << std::strerror(errno);
        }
    }
    ASSERT_EQ(::chmod(dossierEleves().c_str(), 0555), 0) << std::strerror(errno);

    const auto rapport = sansPrivileges([this] {
        jouerSerie(12);
        Lignes vu{octets("Lucas"), form1->Label4.caption(), std::to_string(form1->etat.points)};
        vu.insert(vu.end(), app.errors().begin(), app.errors().end());
        ::chmod(dossierEleves().c_str(), 0755);
        jouerSerie(4);
        vu.push_back(octets("Lucas"));
        return vu;
    });
    ASSERT_TRUE(rapport.has_value()) << "the child failed or could not become nobody";
    ASSERT_EQ(rapport->size(), 5u) << ::testing::PrintToString(*rapport);
    EXPECT_EQ((*rapport)[0], avant);
    EXPECT_EQ((*rapport)[1], "Tu passes");
    EXPECT_EQ((*rapport)[2], "12");
    EXPECT_NE((*rapport)[3].find("« Lucas »"), std::string::npos) << (*rapport)[3];
    EXPECT_NE((*rapport)[3].find("Permission denied"), std::string::npos) << (*rapport)[3];
    EXPECT_EQ((*rapport)[4], fichierEleve("2", {ancienne, suivante}));
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, suivante}));
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
}

// Someone put a folder where the loaded file was: it cannot be replaced by a file.
TEST_F(ReecritureEnEchec, aFolderInPlaceOfTheFileIsLeftAsItWasAndTheErrorShown) {
    commencerSerie();
    std::filesystem::remove(dossierEleves() / "Lucas");
    std::filesystem::create_directory(dossierEleves() / "Lucas");
    ecrireOctets(dossierEleves() / "Lucas" / "garde", "dedans");

    finirSerie(12);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_NE(app.errors()[0].find("« Lucas »"), std::string::npos) << app.errors()[0];
    EXPECT_EQ(lireOctets(dossierEleves() / "Lucas" / "garde"), "dedans");
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
    EXPECT_EQ(form1->etat.points, 12);
    EXPECT_FALSE(app.terminated());
    EXPECT_TRUE(app.click(form1->BitBtn3));
    EXPECT_TRUE(form1->Entree.visible());
}

// A small file system of its own, removed when the test ends.
class Montage {
public:
    explicit Montage(const std::filesystem::path& chemin) : chemin_(chemin) {
        std::filesystem::create_directories(chemin_);
        monte_ = ::mount("tmpfs", chemin_.c_str(), "tmpfs", 0, "size=64k") == 0;
        erreur_ = monte_ ? 0 : errno;
    }
    ~Montage() {
        if (monte_) {
            ::umount2(chemin_.c_str(), MNT_DETACH);
        }
    }
    Montage(const Montage&) = delete;
    Montage& operator=(const Montage&) = delete;

    bool monte() const { return monte_; }
    int erreur() const { return erreur_; }

private:
    std::filesystem::path chemin_;
    bool monte_ = false;
    int erreur_ = 0;
};

// The disk fills up while the new file is being written, after a part of it went out.
TEST_F(Eleves, aFullDiskLeavesTheOldFileAndShowsTheError) {
    Montage disque(dossier.chemin() / "Eleves");
    if (!disque.monte()) {
        GTEST_SKIP() << "a 64 KiB tmpfs cannot be mounted here: " << std::strerror(disque.erreur());
    }
    Lignes resultats;
    for (int i = 0; i < 400; ++i) {
        resultats.push_back(ancienne);
    }
    const std::string avant = fichierEleve("2", resultats);
    ASSERT_GT(avant.size(), 20000u);
    deposer("Lucas", avant);
    {
        // Fill the disk, then free 8 KiB: less than the new file needs.
        std::ofstream remplissage(dossier.chemin() / "Eleves" / "remplissage", std::ios::binary);
        const std::string bloc(4096, 'x');
        while (remplissage.write(bloc.data(), bloc.size()) && remplissage.flush()) {
        }
    }
    const auto remplissage = dossier.chemin() / "Eleves" / "remplissage";
    std::filesystem::resize_file(remplissage, std::filesystem::file_size(remplissage) - 8192);
    creer();
    choisir("Lucas");

    jouerSerie(12);
    EXPECT_EQ(octets("Lucas"), avant);
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_NE(app.errors()[0].find("« Lucas »"), std::string::npos) << app.errors()[0];
    EXPECT_NE(app.errors()[0].find("No space left on device"), std::string::npos)
        << app.errors()[0];
    EXPECT_EQ(form1->etat.points, 12);

    std::filesystem::remove(remplissage);
    jouerSerie(4);
    resultats.push_back(suivante);
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", resultats));
}

class ArretEnCoursDeReecriture : public ReecritureEnEchec,
                                 public ::testing::WithParamInterface<Etape> {};

// The program is killed at each step of a rewrite: the file is then the old one or the new
// one, whole, and a temporary file left behind is never taken for a pupil at the next start.
TEST_P(ArretEnCoursDeReecriture, leavesTheOldOrTheNewFileWholeAndNoPupilMore) {
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        fichier::observerEtapes([](Etape e) {
            if (e == GetParam()) {
                ::_exit(0);
            }
        });
        jouerSerie(12);
        ::_exit(1);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "the step was not reached";

    if (GetParam() == Etape::ApresRenommage) {
        EXPECT_EQ(octets("Lucas"), fichierEleve("3", {ancienne, perdue}));
    } else {
        EXPECT_EQ(octets("Lucas"), avant);
        ASSERT_EQ(temporaires(dossierEleves()).size(), 1u);
    }

    tk::recording::RecordingApplication autre;
    auto fenetre2 = autre.createForm(form1Layout());
    TForm1 redemarre(*fenetre2, autre, dossier.chemin());
    EXPECT_EQ(elementsDe(redemarre.ComboBox1), Lignes{"Lucas"});
}

INSTANTIATE_TEST_SUITE_P(Etapes, ArretEnCoursDeReecriture,
                         ::testing::Values(Etape::TemporaireEcrit, Etape::TemporaireSynchronise,
                                           Etape::AvantRenommage, Etape::ApresRenommage),
                         nomEtape);

}  // namespace
