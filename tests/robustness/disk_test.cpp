#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "pupil_files.h"
#include "pupil_folder.h"
#include "recorded_game.h"
#include "small_disk.h"
#include "unit1/form1.h"

namespace {

using Noms = std::vector<std::string>;

// Lucas's series at level 3 (numbers from 0 to 6) with `points` right answers, played to the
// end of its clock from "Jouer" or "Continuer".
void serie(Partie& partie, int points) {
    partie.commencer();
    for (int i = 0; i < points; ++i) {
        partie.repondre(true);
    }
    partie.finirSerie();
}

// Lucas chosen and "Jouer", then a series played on `date`.
void lucasJoue(Partie& partie, const std::string& date, int points) {
    partie.app.setToday(date);
    partie.choisir("Lucas");
    partie.app.click(partie.form1.BitBtn1);
    serie(partie, points);
}

// Lucas's file once the fault is gone: the pass of 6 March at level 3, then a series of 2 points
// at level 4 (numbers 0 to 6) the same day, both kept while the disk refused them, then one of
// 7 March at level 4; the level line the level the decisions reached.
std::string apresReprise(int series) {
    std::vector<std::string> resultats(static_cast<std::size_t>(series),
                                       "05/03/2013 -> Niveau 3. Nombres 0 à 6 : 4 point(s).");
    resultats.push_back("06/03/2013 -> Niveau 3. Nombres 0 à 6 : 12 point(s).");
    resultats.push_back("06/03/2013 -> Niveau 4. Nombres 0 à 6 : 2 point(s).");
    resultats.push_back("07/03/2013 -> Niveau 4. Nombres 0 à 6 : 2 point(s).");
    return progression::fichierEleve("4", resultats);
}

struct DisquePlein {
    const char* nom;
    const char* options;  // of the small disk
    Manque manque;
    std::uintmax_t laisser;  // bytes left free
    int series;              // in Lucas's file beforehand
};

void PrintTo(const DisquePlein& d, std::ostream* out) {
    *out << d.nom;
}

class SurUnDisquePlein : public ::testing::TestWithParam<DisquePlein> {};

// Played on a real full file system; where this machine lets no test mount one, the test is
// skipped: a failure made up by the test would prove nothing about a full disk.
TEST_P(SurUnDisquePlein, theOldFileStaysByteForByteTheErrorBoxShowsAndTheGameGoesOn) {
    const DisquePlein& d = GetParam();
    DossierJetable dossier;
    const auto disque = dossier.chemin() / "disque";
    const PetitDisque petit(disque, d.options);
    if (!petit.monte()) {
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(petit.erreur())
                     << "): no disk can be filled for this test";
    }
    const auto eleves = dossierEleves(disque);
    const std::string avant = fichierDeLucas(d.series);
    deposer(disque, "Lucas", avant);
    ASSERT_EQ(contenuFichier(eleves / "Lucas"), avant);
    Remplissage remplissage(petit, disque / "autre", d.manque, d.laisser);
    ASSERT_TRUE(remplissage.plein());

    // A passed series that cannot be recorded: its decision stands, and it waits.
    Partie partie(disque);
    lucasJoue(partie, "06/03/2013", 12);
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), avant);
    ASSERT_EQ(partie.app.errors().size(), 1u);
    EXPECT_NE(partie.app.errors()[0].find("« Lucas »"), std::string::npos)
        << partie.app.errors()[0];
    EXPECT_NE(partie.app.errors()[0].find("il n'y a plus de place sur le disque"),
              std::string::npos)
        << partie.app.errors()[0];
    EXPECT_TRUE(partie.finAffichee());
    EXPECT_EQ(partie.form1.Label4.caption(), "Bravo !\rTu passes au niveau 4.");
    EXPECT_EQ(partie.form1.etat.niveau, 4);
    EXPECT_EQ(entreesHorsVerrou(eleves), Noms{"Lucas"});

    // Still full: "Continuer" tries again and says so; the next series is played all the same,
    // at the level reached, and fails the same way.
    partie.app.click(partie.form1.BitBtn2);
    EXPECT_EQ(partie.app.errors().size(), 2u);
    serie(partie, 2);
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), avant);
    EXPECT_EQ(partie.app.errors().size(), 3u);

    // Room again: "Continuer" writes both series, the next one follows.
    remplissage.liberer();
    partie.app.setToday("07/03/2013");
    partie.app.click(partie.form1.BitBtn2);
    serie(partie, 2);
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), apresReprise(d.series));
    EXPECT_EQ(partie.app.errors().size(), 3u);
    EXPECT_EQ(entreesHorsVerrou(eleves), Noms{"Lucas"});
}

// Lucas's series fails on the full disk; "Autre joueur", Zoé chosen, room again, the window
// closed: the series goes to Lucas's file with his level and numbers, never to Zoé's.
TEST(SurUnDisquePleinPuisUnAutreEleve, theSeriesGoesToItsOwnPupilsFileOnceThereIsRoom) {
    DossierJetable dossier;
    const auto disque = dossier.chemin() / "disque";
    const PetitDisque petit(disque, "size=256k");
    if (!petit.monte()) {
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(petit.erreur())
                     << "): no disk can be filled for this test";
    }
    const auto eleves = dossierEleves(disque);
    deposer(disque, "Lucas", ancienFichier);
    deposerEleve(disque, "Zoé", "7");
    const std::string zoe = contenuFichier(eleves / "Zoé");
    Remplissage remplissage(petit, disque / "autre", Manque::Octets);
    ASSERT_TRUE(remplissage.plein());

    Partie partie(disque);
    lucasJoue(partie, "16/12/2026", 1);
    ASSERT_EQ(partie.app.errors().size(), 1u);
    EXPECT_EQ(partie.form1.Label4.caption(), "Pas assez de points.\rTu restes au niveau 3.");
    partie.app.click(partie.form1.BitBtn3);
    partie.choisir("Zoé");
    remplissage.liberer();
    EXPECT_TRUE(partie.app.closeWindow(partie.form1.Form1));

    EXPECT_EQ(contenuFichier(eleves / "Zoé"), zoe);
    EXPECT_EQ(contenuFichier(eleves / "Lucas"),
              ancienFichier + "16/12/2026 -> Niveau 3. Nombres 0 à 6 : 1 point(s).\r\n");
    EXPECT_TRUE(partie.app.terminated());
}

// Each row: name, the small disk's options, what the filling takes, the bytes it leaves, the
// results in Lucas's file.
INSTANTIATE_TEST_SUITE_P(
    EveryShortage, SurUnDisquePlein,
    ::testing::Values(
        DisquePlein{"noRoomLeftForTheBytes", "size=256k", Manque::Octets, 0, 1},
        DisquePlein{"noInodeLeftForTheTemporaryFile", "nr_inodes=64", Manque::Inodes, 0, 1},
        // 400 results make a file of 20 KiB: its first part goes out before the disk is full.
        DisquePlein{"roomForAPartOfTheNewFileOnly", "size=64k", Manque::Octets, 8192, 400}),
    [](const auto& info) { return std::string(info.param.nom); });

enum class Ecriture { Serie, Inscription };

struct LectureSeule {
    const char* nom;
    Ecriture ecriture;
    const char* fichier;  // the file the refused write is for
    const char* attendu;  // what the child saw, without the boxes' texts
};

void PrintTo(const LectureSeule& l, std::ostream* out) {
    *out << l.nom;
}

class DansUnDossierEnLectureSeule : public ::testing::TestWithParam<LectureSeule> {};

// In the child, as the folder's owner: the refused write, what the game then shows, and the
// same write once the folder is writable again.
void ecrireEnLectureSeule(const std::filesystem::path& racine, Ecriture ecriture,
                          std::string& rapport) {
    const auto eleves = dossierEleves(racine);
    if (!devenirPersonne()) {
        rapport = "could not become nobody";
        return;
    }
    const int essai = ::open((eleves / "essai").c_str(), O_WRONLY | O_CREAT, 0644);
    if (essai >= 0 || errno != EACCES) {
        rapport = "the folder is writable";
        return;
    }
    Partie partie(racine);
    partie.app.setToday("06/03/2013");
    const auto etat = [&](const char* quand) {
        rapport += std::string(quand) + ": erreurs " + std::to_string(partie.app.errors().size()) +
                   ", fin " + (partie.finAffichee() ? "affichée" : "cachée") + ", joueurs " +
                   std::to_string(partie.form1.ComboBox1.itemCount()) + ", fichiers";
        for (const std::string& nom : entreesHorsVerrou(eleves)) {
            rapport += " " + nom;
        }
        rapport += contenuFichier(eleves / "Lucas") == ancienFichier ? ", Lucas inchangé\n"
                                                                     : ", Lucas changé\n";
    };
    if (ecriture == Ecriture::Serie) {
        partie.choisir("Lucas");
        partie.app.click(partie.form1.BitBtn1);
        serie(partie, 12);
        etat("série réussie");
        rapport += partie.form1.Label4.caption() + ", " + std::to_string(partie.form1.etat.points) +
                   " points\n";
        partie.app.click(partie.form1.BitBtn2);
        serie(partie, 2);
        etat("deuxième série");
    } else {
        partie.inscrire("Zoé");
        etat("inscription");
    }
    // The folder is writable again: the same write goes through.
    ::chmod(eleves.c_str(), 0755);
    partie.app.setToday("07/03/2013");
    if (ecriture == Ecriture::Serie) {
        partie.app.click(partie.form1.BitBtn2);
        serie(partie, 2);
    } else {
        partie.inscrire("Zoé");
    }
    etat("dossier rétabli");
    for (const std::string& erreur : partie.app.errors()) {
        rapport += "message: " + erreur + "\n";
    }
}

// The folder and Lucas's file belong to the player's account, but the folder is read-only:
// no temporary file can be made beside the old one. Root writes anywhere, so the child becomes
// nobody, the owner, before it plays; as the owner it makes the folder writable again.
TEST_P(DansUnDossierEnLectureSeule, theOldFileStaysTheErrorBoxShowsAndTheNextWriteGoesThrough) {
    const LectureSeule& l = GetParam();
    DossierJetable dossier;
    const auto eleves = dossierEleves(dossier.chemin());
    deposer(dossier.chemin(), "Lucas", ancienFichier);
    for (const auto& chemin : {dossier.chemin(), dossier.chemin() / "Eleves", eleves}) {
        ASSERT_EQ(::chmod(chemin.c_str(), 0755), 0) << std::strerror(errno);
    }
    if (::geteuid() == 0) {
        for (const auto& chemin : {eleves, eleves / "Lucas"}) {
            ASSERT_EQ(::chown(chemin.c_str(), personne, personne), 0) << std::strerror(errno);
        }
    }
    ASSERT_EQ(::chmod(eleves.c_str(), 0555), 0) << std::strerror(errno);

    const FinEnfant fin = dansUnEnfant(
        [&](std::string& rapport) { ecrireEnLectureSeule(dossier.chemin(), l.ecriture, rapport); });
    ::chmod(eleves.c_str(), 0755);
    ASSERT_TRUE(fin.termine);
    ASSERT_EQ(fin.code, 0) << fin.sortie;
    EXPECT_EQ(fin.sortie.substr(0, std::strlen(l.attendu)), l.attendu) << fin.sortie;
    // Each box names the file that could not be written, and why.
    const auto premier = fin.sortie.find("message: ");
    ASSERT_NE(premier, std::string::npos) << fin.sortie;
    EXPECT_NE(fin.sortie.find(std::string("« ") + l.fichier + " »", premier), std::string::npos)
        << fin.sortie;
    EXPECT_NE(fin.sortie.find("la permission est refusée", premier), std::string::npos)
        << fin.sortie;
    if (l.ecriture == Ecriture::Serie) {
        EXPECT_EQ(contenuFichier(eleves / "Lucas"), apresReprise(1));
        EXPECT_EQ(entreesHorsVerrou(eleves), Noms{"Lucas"});
    } else {
        EXPECT_EQ(contenuFichier(eleves / "Lucas"), ancienFichier);
        EXPECT_EQ(contenuFichier(eleves / "Zoé"), "Ton niveau :\r\n1\r\nTes résultats :\r\n");
        EXPECT_EQ(entreesHorsVerrou(eleves), (Noms{"Lucas", "Zoé"}));
    }
}

// Each row: name, the refused write, the file it is for; then what the child saw: the boxes
// shown so far, the end panel, the players in the list, then the same once it is writable.
INSTANTIATE_TEST_SUITE_P(
    EveryWrite, DansUnDossierEnLectureSeule,
    ::testing::Values(
        LectureSeule{"seriesRecord", Ecriture::Serie, "Lucas",
                     "série réussie: erreurs 1, fin affichée, joueurs 1, fichiers Lucas, "
                     "Lucas inchangé\n"
                     "Bravo !\rTu passes au niveau 4., 0 points\n"
                     "deuxième série: erreurs 3, fin affichée, joueurs 1, fichiers Lucas, "
                     "Lucas inchangé\n"
                     "dossier rétabli: erreurs 3, fin affichée, joueurs 1, fichiers Lucas, "
                     "Lucas changé\n"},
        LectureSeule{"registration", Ecriture::Inscription, "Zoé",
                     "inscription: erreurs 1, fin cachée, joueurs 1, fichiers Lucas, "
                     "Lucas inchangé\n"
                     "dossier rétabli: erreurs 1, fin cachée, joueurs 2, fichiers Lucas Zoé, "
                     "Lucas inchangé\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
