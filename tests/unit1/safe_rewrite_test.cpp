#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "progression/dossier.h"
#include "pupil_fixture.h"
#include "without_privileges.h"

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string ancienne = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 4 point(s).";
// Level 2 with 12 points is a pass: the level line becomes 3.
const std::string nouvelle = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 12 point(s).";

struct stat etatDe(const fs::path& chemin) {
    struct stat e {};
    EXPECT_EQ(::lstat(chemin.c_str(), &e), 0) << chemin << ": " << std::strerror(errno);
    return e;
}

// Lucas's file, at level 2 with one result, lies where each row puts it.
class Reecriture : public JeuDeTest {
protected:
    const std::string avant = fichierEleve("2", {ancienne});
    const std::string apres = fichierEleve("3", {ancienne, nouvelle});
};

// A class folder kept elsewhere: the pupil's name in the pupil folder is a link to it.
struct Lien {
    const char* nom;
    const char* cible;    // as written in the link, from the pupil folder
    const char* relais;   // a link in between, outside the pupil folder, or nullptr
    const char* fichier;  // where the content lies, from the working directory

    friend void PrintTo(const Lien& l, std::ostream* os) { *os << l.nom; }
};

class LienVersLeFichier : public Reecriture, public ::testing::WithParamInterface<Lien> {};

TEST_P(LienVersLeFichier, aRecordingWritesTheTargetAndTheLinkStaysALink) {
    const Lien& l = GetParam();
    const fs::path reel = dossier.chemin() / l.fichier;
    fs::create_directories(reel.parent_path());
    ecrireOctets(reel, avant);
    // A class store shared by the group.
    fs::permissions(reel, fs::perms(0660));
    fs::create_directories(dossierEleves());
    const std::string cible = std::string(l.cible) == "<absolu>" ? reel.string() : l.cible;
    if (l.relais != nullptr) {
        fs::create_directories((dossierEleves() / l.relais).parent_path());
        fs::create_symlink(cible, dossierEleves() / l.relais);
        fs::create_symlink(l.relais, dossierEleves() / "Lucas");
    } else {
        fs::create_symlink(cible, dossierEleves() / "Lucas");
    }
    demarrer();
    choisir("Lucas");

    jouerSerieAvec(12);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dossierEleves() / "Lucas")));
    EXPECT_EQ(fs::read_symlink(dossierEleves() / "Lucas"),
              fs::path(l.relais != nullptr ? std::string(l.relais) : cible));
    EXPECT_EQ(contenuFichier(reel), apres);
    EXPECT_EQ(etatDe(reel).st_mode & 07777, 0660u);
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
    EXPECT_EQ(temporaires(reel.parent_path()), Lignes{});
    // Every game that reaches the file, through a link or not, locks the same folder.
    EXPECT_TRUE(fs::exists(reel.parent_path() / progression::nomVerrou));
    EXPECT_EQ(lignesDe(form1->ListBox1),
              (Lignes{"Ton niveau :", "3", "Tes résultats :", ancienne, nouvelle}));
}

INSTANTIATE_TEST_SUITE_P(
    Liens, LienVersLeFichier,
    ::testing::Values(Lien{"absolute", "<absolu>", nullptr, "partage/Lucas"},
                      Lien{"relative", "../../partage/Lucas", nullptr, "partage/Lucas"},
                      Lien{"throughASecondLink", "../partage/Lucas", "../../liens/Lucas",
                           "partage/Lucas"}),
    [](const ::testing::TestParamInfo<Lien>& info) { return std::string(info.param.nom); });

// A class shared by several accounts needs its files writable by the group; a pupil's own
// file may be private. A rewrite must not reset either to what the umask gives.
struct Droits {
    const char* nom;
    mode_t mode;

    friend void PrintTo(const Droits& d, std::ostream* os) { *os << d.nom; }
};

class DroitsDuFichier : public Reecriture, public ::testing::WithParamInterface<Droits> {
protected:
    void TearDown() override { ::umask(umaskAvant); }
    const mode_t umaskAvant = ::umask(022);
};

TEST_P(DroitsDuFichier, aRecordingKeepsTheFilesModeAndGroup) {
    deposer("Lucas", avant);
    const fs::path chemin = dossierEleves() / "Lucas";
    // Root may give any group; another user only one of their own.
    gid_t groupe = ::getegid();
    if (::geteuid() == 0) {
        groupe = personne;
    } else {
        gid_t groupes[64];
        const int n = ::getgroups(64, groupes);
        for (int i = 0; i < n; ++i) {
            if (groupes[i] != groupe) {
                groupe = groupes[i];
                break;
            }
        }
    }
    ASSERT_EQ(::chown(chemin.c_str(), static_cast<uid_t>(-1), groupe), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(chemin.c_str(), GetParam().mode), 0) << std::strerror(errno);
    demarrer();
    choisir("Lucas");

    jouerSerieAvec(12);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(contenuFichier(chemin), apres);
    const struct stat e = etatDe(chemin);
    EXPECT_EQ(e.st_mode & 07777, GetParam().mode);
    EXPECT_EQ(e.st_gid, groupe);
}

INSTANTIATE_TEST_SUITE_P(Modes, DroitsDuFichier,
                         ::testing::Values(Droits{"sharedWithTheClassGroup", 0664},
                                           Droits{"privateToItsOwner", 0600},
                                           Droits{"readByTheGroupOnly", 0640}),
                         [](const ::testing::TestParamInfo<Droits>& info) {
                             return std::string(info.param.nom);
                         });

// Writing in place would fail on a file its user may not write; the rewrite fails the same
// way, although the folder would let it rename a new file over the old one.
TEST_F(Reecriture, aFileItsUserMayNotWriteIsAWriteFailureAndNothingChanges) {
    deposer("Lucas", avant);
    const fs::path chemin = dossierEleves() / "Lucas";
    for (const auto& c : {dossier.chemin(), dossier.chemin() / "Eleves", dossierEleves()}) {
        ASSERT_EQ(::chmod(c.c_str(), 0755), 0) << std::strerror(errno);
    }
    if (::geteuid() == 0) {
        for (const auto& c : {dossierEleves(), chemin}) {
            ASSERT_EQ(::chown(c.c_str(), personne, personne), 0) << std::strerror(errno);
        }
    }
    ASSERT_EQ(::chmod(chemin.c_str(), 0444), 0) << std::strerror(errno);
    demarrer();
    choisir("Lucas");

    const auto rapport = sansPrivileges([this] {
        jouerSerieAvec(12);
        Lignes vu{form1->Label4.caption(), std::to_string(form1->etat.points)};
        vu.insert(vu.end(), app.errors().begin(), app.errors().end());
        return vu;
    });
    ASSERT_TRUE(rapport.has_value()) << "the child failed or could not become nobody";
    ASSERT_EQ(rapport->size(), 3u) << ::testing::PrintToString(*rapport);
    EXPECT_EQ((*rapport)[0], "Bravo !\rTu passes au niveau 3.");
    EXPECT_EQ((*rapport)[1], "0");
    EXPECT_NE((*rapport)[2].find("« Lucas »"), std::string::npos) << (*rapport)[2];
    EXPECT_NE((*rapport)[2].find("la permission est refusée"), std::string::npos) << (*rapport)[2];
    EXPECT_EQ(contenuFichier(chemin), avant);
    EXPECT_EQ(etatDe(chemin).st_mode & 07777, 0444u);
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
}

}  // namespace
