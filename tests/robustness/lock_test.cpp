#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "fichiers/files.h"
#include "fichiers/system_calls.h"
#include "progression/dossier.h"
#include "pupil_files.h"
#include "pupil_folder.h"
#include "recorded_game.h"
#include "unit1/form1.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

const std::string nouveauFichier =
    ancienFichier + "06/03/2013 -> Niveau 3. Nombres 0 à 6 : 4 point(s).\r\n";

// How another game lets the folder's lock go.
enum class Fin { Relache, Tue, Jamais };

// Another game holding the folder's lock, in a process of its own, as another computer would:
// it takes the lock the way the game does, holds it for `duree`, then lets it go or dies.
// The steady clock is the system's monotonic clock, the same in both processes.
class AutrePoste {
public:
    AutrePoste(const fs::path& dossier, std::chrono::milliseconds duree, Fin fin) {
        int tube[2];
        if (::pipe(tube) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(tube[0]);
            const int d = ::open((dossier / progression::nomVerrou).c_str(),
                                 O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            struct flock zone {};
            zone.l_type = F_WRLCK;
            if (d < 0 || ::fcntl(d, F_OFD_SETLK, &zone) != 0) {
                ::_exit(3);
            }
            std::int64_t instant = 0;
            [[maybe_unused]] ssize_t n = ::write(tube[1], &instant, sizeof instant);
            if (fin == Fin::Jamais) {
                for (;;) {
                    ::pause();
                }
            }
            std::this_thread::sleep_for(duree);
            instant = Horloge::now().time_since_epoch().count();
            n = ::write(tube[1], &instant, sizeof instant);
            if (fin == Fin::Tue) {
                ::raise(SIGKILL);
            }
            ::close(d);
            ::_exit(0);
        }
        ::close(tube[1]);
        tube_ = tube[0];
    }
    ~AutrePoste() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (tube_ >= 0) {
            ::close(tube_);
        }
    }
    AutrePoste(const AutrePoste&) = delete;
    AutrePoste& operator=(const AutrePoste&) = delete;

    // True once the other game holds the lock; false if it could not take it in 10 s.
    bool tient() { return lire().has_value(); }
    // When it let the lock go.
    std::optional<Horloge::time_point> lache() {
        const auto instant = lire();
        if (!instant) {
            return std::nullopt;
        }
        return Horloge::time_point(Horloge::duration(*instant));
    }

private:
    std::optional<std::int64_t> lire() {
        pollfd attente{tube_, POLLIN, 0};
        std::int64_t instant = 0;
        if (tube_ < 0 || ::poll(&attente, 1, 10000) != 1 ||
            ::read(tube_, &instant, sizeof instant) != sizeof instant) {
            return std::nullopt;
        }
        return instant;
    }

    pid_t pid_ = -1;
    int tube_ = -1;
};

// Lucas, at level 3 with one result, plays a series of 4 points on 6 March 2013; it ends
// while another game holds the folder's lock.
class AttenteDuVerrou : public ::testing::Test {
protected:
    void SetUp() override {
        deposer(dossier.chemin(), "Lucas", ancienFichier);
        partie.app.setToday("06/03/2013");
        partie.choisir("Lucas");
        ASSERT_TRUE(partie.jouer());
        for (int i = 0; i < 4; ++i) {
            partie.repondre(true);
        }
    }

    DossierJetable dossier;
    const fs::path eleves = dossierEleves(dossier.chemin());
    Partie partie{dossier.chemin()};
};

struct Relache {
    const char* nom;
    Fin fin;

    friend void PrintTo(const Relache& r, std::ostream* os) { *os << r.nom; }
};

class AutreJeuQuiLache : public AttenteDuVerrou, public ::testing::WithParamInterface<Relache> {};

// The recording waits for the other game and goes on as soon as the lock is free, whether the
// other game let it go or the system took it from a game that died.
TEST_P(AutreJeuQuiLache, theRecordingWaitsForTheLockThenWritesEveryLine) {
    AutrePoste autre(eleves, 300ms, GetParam().fin);
    ASSERT_TRUE(autre.tient());
    partie.finirSerie();
    const auto fini = Horloge::now();
    const auto lache = autre.lache();

    ASSERT_TRUE(lache.has_value());
    EXPECT_EQ(partie.app.errors(), std::vector<std::string>{});
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), nouveauFichier);
    EXPECT_GE(fini, *lache) << "the file was written while the other game held the lock";
    // A bound that a loaded machine keeps: the waiter must not hang. How soon it is served is
    // measured by `make bench` (bench/sharing).
    EXPECT_LT(fini - *lache, 5s) << "the waiting game was served late";
}

INSTANTIATE_TEST_SUITE_P(Fins, AutreJeuQuiLache,
                         ::testing::Values(Relache{"letsItGo", Fin::Relache},
                                           Relache{"isKilled", Fin::Tue}),
                         [](const ::testing::TestParamInfo<Relache>& info) {
                             return std::string(info.param.nom);
                         });

// Ten seconds at most: then the error box names the pupil and nothing is written; the series
// waits for the next try.
TEST_F(AttenteDuVerrou, aLockNotGrantedInTenSecondsIsAnErrorAndNothingIsWritten) {
    AutrePoste autre(eleves, 0ms, Fin::Jamais);
    ASSERT_TRUE(autre.tient());
    const auto debut = Horloge::now();
    partie.finirSerie();
    const auto attente = Horloge::now() - debut;

    EXPECT_GE(attente, 10s);
    EXPECT_LT(attente, 30s) << "the waiting game hung past its ten seconds";
    ASSERT_EQ(partie.app.errors().size(), 1u);
    EXPECT_NE(partie.app.errors()[0].find("« Lucas »"), std::string::npos)
        << partie.app.errors()[0];
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), ancienFichier);
    EXPECT_EQ(entrees(eleves), (std::vector<std::string>{progression::nomVerrou, "Lucas"}));
    EXPECT_NE(partie.app.errors()[0].find(
                  "La série de Lucas n'est pas encore enregistrée : 06/03/2013 -> Niveau 3. "
                  "Nombres 0 à 6 : 4 point(s)."),
              std::string::npos)
        << partie.app.errors()[0];
}

// Someone removed the lock file while this game waited on it, and another game locked the new
// one: a lock on the old file keeps no one out, so the game locks the new file, and waits.
TEST_F(AttenteDuVerrou, aLockFileReplacedWhileWaitingIsLockedAgainAtItsPlace) {
    const fichier::Systeme avant = fichier::systeme();
    struct Retablir {
        const fichier::Systeme& avant;
        ~Retablir() { fichier::systeme() = avant; }
    } retablir{avant};
    std::optional<AutrePoste> autre;
    fichier::systeme().verrouiller = [&, reel = avant.verrouiller](int d, int commande,
                                                                   struct flock* zone) {
        if (!autre) {
            fs::remove(eleves / progression::nomVerrou);
            autre.emplace(eleves, 300ms, Fin::Relache);
            if (!autre->tient()) {
                ADD_FAILURE() << "the other game did not take the new lock file";
            }
        }
        return reel(d, commande, zone);
    };
    partie.finirSerie();
    const auto fini = Horloge::now();
    ASSERT_TRUE(autre.has_value());
    const auto lache = autre->lache();

    ASSERT_TRUE(lache.has_value());
    EXPECT_EQ(partie.app.errors(), std::vector<std::string>{});
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), nouveauFichier);
    EXPECT_GE(fini, *lache) << "the file was written while the other game held the new lock file";
}

// A second game, in a process of its own as on another computer, plays a series of 2 points for
// Lucas on 7 March and records it when told to; it reports its error boxes, if any.
class SecondJeu {
public:
    explicit SecondJeu(const fs::path& racine) {
        int depart[2];
        int fin[2];
        if (::pipe(depart) != 0 || ::pipe(fin) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(depart[1]);
            ::close(fin[0]);
            Partie partie(racine, 1);
            partie.app.setToday("07/03/2013");
            partie.choisir("Lucas");
            partie.jouer();
            partie.repondre(true);
            partie.repondre(true);
            char octet = 0;
            [[maybe_unused]] ssize_t n = ::read(depart[0], &octet, 1);
            partie.finirSerie();
            std::string rapport = "fini";
            for (const std::string& erreur : partie.app.errors()) {
                rapport += "\n" + erreur;
            }
            n = ::write(fin[1], rapport.data(), rapport.size());
            ::_exit(0);
        }
        ::close(depart[0]);
        ::close(fin[1]);
        depart_ = depart[1];
        fin_ = fin[0];
    }
    ~SecondJeu() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(depart_);
        ::close(fin_);
    }
    SecondJeu(const SecondJeu&) = delete;
    SecondJeu& operator=(const SecondJeu&) = delete;

    void enregistrer() { [[maybe_unused]] const ssize_t n = ::write(depart_, "x", 1); }
    // What it reported, or nothing if it had not finished within `delai`.
    std::optional<std::string> rapport(std::chrono::milliseconds delai) {
        pollfd attente{fin_, POLLIN, 0};
        if (::poll(&attente, 1, static_cast<int>(delai.count())) != 1) {
            return std::nullopt;
        }
        char texte[4096];
        const ssize_t n = ::read(fin_, texte, sizeof texte);
        return std::string(texte, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }

private:
    pid_t pid_ = -1;
    int depart_ = -1;
    int fin_ = -1;
};

// The lock file removed while this game writes: the second game makes a new one and locks it,
// but the folder is still reserved for this game, so the second one writes only after it,
// behind its line.
TEST_F(AttenteDuVerrou, aLockFileRemovedDuringAWriteLetsNoOtherGameWriteBeforeIt) {
    SecondJeu second(dossier.chemin());
    std::optional<std::string> pendant;
    fichier::observerEtapes([&](fichier::Etape e) {
        if (e != fichier::Etape::AvantRenommage || pendant) {
            return;
        }
        fs::remove(eleves / progression::nomVerrou);
        second.enregistrer();
        // Time enough for the second game to write, were it let in.
        pendant = second.rapport(2s).value_or("");
    });
    partie.finirSerie();
    fichier::observerEtapes(nullptr);

    EXPECT_EQ(pendant, "") << "the second game recorded while this one was writing";
    EXPECT_EQ(second.rapport(20s), "fini");
    EXPECT_EQ(partie.app.errors(), std::vector<std::string>{});
    EXPECT_EQ(contenuFichier(eleves / "Lucas"),
              nouveauFichier + "07/03/2013 -> Niveau 3. Nombres 0 à 6 : 2 point(s).\r\n");
}

// A share without a lock service answers ENOLCK: here the answer is given at the file layer's
// table of system calls, as such a share would give it. The series are recorded as before the
// lock, and standard error says so once.
TEST(PartageSansVerrou, theSeriesAreRecordedAndStandardErrorSaysSoOnce) {
    DossierJetable dossier;
    const fs::path eleves = dossierEleves(dossier.chemin());
    deposer(dossier.chemin(), "Lucas", ancienFichier);
    const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
        fichier::systeme().verrouiller = [](int, int, struct flock*) {
            errno = ENOLCK;
            return -1;
        };
        ::testing::internal::CaptureStderr();
        Partie partie(dossier.chemin());
        partie.app.setToday("06/03/2013");
        partie.choisir("Lucas");
        partie.jouer();
        for (int i = 0; i < 4; ++i) {
            partie.repondre(true);
        }
        partie.finirSerie();
        partie.app.setToday("07/03/2013");
        partie.app.click(partie.form1.BitBtn2);
        partie.commencer();
        partie.repondre(true);
        partie.finirSerie();
        rapport = ::testing::internal::GetCapturedStderr();
        for (const std::string& erreur : partie.app.errors()) {
            rapport += "boîte : " + erreur + "\n";
        }
    });
    ASSERT_TRUE(fin.termine);
    ASSERT_EQ(fin.code, 0) << fin.sortie;
    EXPECT_EQ(contenuFichier(eleves / "Lucas"),
              nouveauFichier + "07/03/2013 -> Niveau 3. Nombres 0 à 6 : 1 point(s).\r\n");
    EXPECT_EQ(fin.sortie.find("boîte"), std::string::npos) << fin.sortie;
    const auto premier = fin.sortie.find("ENOLCK");
    ASSERT_NE(premier, std::string::npos) << fin.sortie;
    EXPECT_EQ(fin.sortie.find("ENOLCK", premier + 1), std::string::npos) << fin.sortie;
    EXPECT_NE(fin.sortie.find(eleves.string()), std::string::npos) << fin.sortie;
}

}  // namespace
