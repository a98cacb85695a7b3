#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dossier_eleves.h"
#include "enfant.h"
#include "partie.h"
#include "unit1/form1.h"

namespace {

// A series of Lucas at level 3 (numbers from 0 to 6) with `points` right answers, played to
// the end of its clock from "Jouer" or "Continuer".
void serie(Partie& partie, int points) {
    partie.commencer();
    for (int i = 0; i < points; ++i) {
        partie.repondre(true);
    }
    partie.finirSerie();
}

// A small file system of its own, unmounted (lazily, so nothing can keep it busy) at the end.
class PetitDisque {
public:
    PetitDisque(const std::filesystem::path& point, const std::string& options) : point_(point) {
        std::filesystem::create_directories(point);
        monte_ = ::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) == 0;
        erreur_ = monte_ ? 0 : errno;
    }
    ~PetitDisque() {
        if (monte_) {
            ::umount2(point_.c_str(), MNT_DETACH);
        }
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    bool monte() const { return monte_; }
    int erreur() const { return erreur_; }

private:
    std::filesystem::path point_;
    bool monte_ = false;
    int erreur_ = 0;
};

// Takes the last free byte or the last free inode of the small disk, outside the pupil folder.
// Only ever on that disk: on the machine's own it would fill the disk of every user.
class Remplissage {
public:
    Remplissage(const PetitDisque& disque, const std::filesystem::path& dossier, bool inodes)
        : dossier_(dossier) {
        if (!disque.monte()) {
            return;
        }
        std::filesystem::create_directories(dossier);
        if (inodes) {
            for (int i = 0; i < 100000; ++i) {
                const auto chemin = dossier / std::to_string(i);
                const int d = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (d < 0) {
                    plein_ = errno == ENOSPC;
                    break;
                }
                ::close(d);
            }
            return;
        }
        const int d = ::open((dossier / "bloc").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string bloc(4096, 'x');
        while (d >= 0) {
            if (::write(d, bloc.data(), bloc.size()) < 0) {
                plein_ = errno == ENOSPC;
                break;
            }
        }
        ::close(d);
    }
    void liberer() {
        std::error_code ignore;
        std::filesystem::remove_all(dossier_, ignore);
    }
    bool plein() const { return plein_; }

private:
    std::filesystem::path dossier_;
    bool plein_ = false;
};

struct Manque {
    const char* quoi;
    const char* options;
    bool inodes;
};

// Played on a real full file system; where this machine lets no test mount one, the test is
// skipped: a failure made up by the test would prove nothing about a full disk.
TEST(DisquePlein, theOldFileStaysByteForByteTheErrorBoxShowsAndTheGameGoesOn) {
    for (const Manque& m : {Manque{"no room left for the bytes", "size=256k", false},
                            Manque{"no inode left for the temporary file", "nr_inodes=64", true}}) {
        SCOPED_TRACE(m.quoi);
        DossierJetable dossier;
        const auto disque = dossier.chemin() / "disque";
        const PetitDisque petit(disque, m.options);
        const auto eleves = disque / "Eleves" / "BoulesKOVA1";
        mettreFichier(eleves / "Lucas", ancienFichier);
        Remplissage remplissage(petit, disque / "autre", m.inodes);
        if (!petit.monte()) {
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(petit.erreur())
                         << "): no disk can be filled for this test";
        }
        ASSERT_TRUE(remplissage.plein());

        Partie partie(disque);
        partie.app.setToday("06/03/2013");
        partie.choisir("Lucas");
        partie.app.click(partie.form1.BitBtn1);
        serie(partie, 4);
        EXPECT_EQ(contenuFichier(eleves / "Lucas"), ancienFichier);
        ASSERT_EQ(partie.app.errors().size(), 1u);
        EXPECT_NE(partie.app.errors()[0].find("« Lucas »"), std::string::npos)
            << partie.app.errors()[0];
        EXPECT_TRUE(partie.finAffichee());
        EXPECT_EQ(entreesHorsVerrou(eleves), std::vector<std::string>{"Lucas"});

        // Still full: the next series is played all the same, and fails the same way.
        partie.app.click(partie.form1.BitBtn2);
        serie(partie, 2);
        EXPECT_EQ(contenuFichier(eleves / "Lucas"), ancienFichier);
        EXPECT_EQ(partie.app.errors().size(), 2u);

        // Room again: the next series is recorded after the lines the file had.
        remplissage.liberer();
        partie.app.setToday("07/03/2013");
        partie.app.click(partie.form1.BitBtn2);
        serie(partie, 2);
        EXPECT_EQ(contenuFichier(eleves / "Lucas"),
                  ancienFichier + "07/03/2013 -> Niveau 3. Nombres 0 à 6 : 2 point(s).\r\n");
        EXPECT_EQ(partie.app.errors().size(), 2u);
        EXPECT_EQ(entreesHorsVerrou(eleves), std::vector<std::string>{"Lucas"});
    }
}

// Root writes anywhere, so the child becomes nobody before it plays.
TEST(DossierEnLectureSeule, theOldFileStaysByteForByteTheErrorBoxShowsAndTheGameGoesOn) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to become another user";
    }
    DossierJetable dossier;
    std::filesystem::permissions(dossier.chemin(), std::filesystem::perms(0755));
    const auto eleves = dossier.chemin() / "Eleves" / "BoulesKOVA1";
    mettreFichier(eleves / "Lucas", ancienFichier);
    std::filesystem::permissions(dossier.chemin() / "Eleves", std::filesystem::perms(0755));
    std::filesystem::permissions(eleves / "Lucas", std::filesystem::perms(0644));
    std::filesystem::permissions(eleves, std::filesystem::perms(0555));

    const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
        if (!devenirPersonne()) {
            rapport = "could not become nobody";
            return;
        }
        const int essai = ::open((eleves / "essai").c_str(), O_WRONLY | O_CREAT, 0644);
        if (essai >= 0 || errno != EACCES) {
            rapport = "the folder is writable";
            return;
        }
        Partie partie(dossier.chemin());
        partie.app.setToday("06/03/2013");
        partie.choisir("Lucas");
        partie.app.click(partie.form1.BitBtn1);
        const auto etat = [&](const char* quand) {
            rapport += std::string(quand) + ": erreurs " +
                       std::to_string(partie.app.errors().size()) + ", fin " +
                       (partie.finAffichee() ? "affichée" : "cachée") + "\n";
        };
        serie(partie, 4);
        etat("première série");
        partie.app.click(partie.form1.BitBtn2);
        serie(partie, 2);
        etat("deuxième série");
        partie.app.click(partie.form1.BitBtn3);
        partie.inscrire("Zoé");
        rapport += "inscription: erreurs " + std::to_string(partie.app.errors().size()) +
                   ", joueurs " + std::to_string(partie.form1.ComboBox1.itemCount()) + "\n";
        for (const std::string& erreur : partie.app.errors()) {
            rapport += "message: " + erreur + "\n";
        }
    });
    ASSERT_TRUE(fin.termine);
    ASSERT_EQ(fin.code, 0) << fin.sortie;
    const std::string attendu =
        "première série: erreurs 1, fin affichée\n"
        "deuxième série: erreurs 2, fin affichée\n"
        "inscription: erreurs 3, joueurs 1\n";
    EXPECT_EQ(fin.sortie.substr(0, attendu.size()), attendu) << fin.sortie;
    // Each box names the file that could not be written.
    const auto premier = fin.sortie.find("message: ");
    ASSERT_NE(premier, std::string::npos);
    EXPECT_NE(fin.sortie.find("« Lucas »", premier), std::string::npos) << fin.sortie;
    EXPECT_NE(fin.sortie.find("« Zoé »", premier), std::string::npos) << fin.sortie;
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), ancienFichier);
    EXPECT_EQ(entreesHorsVerrou(eleves), std::vector<std::string>{"Lucas"});
    std::filesystem::permissions(eleves, std::filesystem::perms(0755));
}

}  // namespace
