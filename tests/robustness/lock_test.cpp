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
#include "progression/dossier.h"
#include "pupil_files.h"
#include "pupil_folder.h"
#include "recorded_game.h"
#include "unit1/form1.h"
#include "unit1/pupils/system_calls.h"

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
    EXPECT_LT(fini - *lache, 1s) << "the waiting game was served late";
}

INSTANTIATE_TEST_SUITE_P(Fins, AutreJeuQuiLache,
                         ::testing::Values(Relache{"letsItGo", Fin::Relache},
                                           Relache{"isKilled", Fin::Tue}),
                         [](const ::testing::TestParamInfo<Relache>& info) {
                             return std::string(info.param.nom);
                         });

// Ten seconds at most: then the error box names the pupil and nothing is written, the points
// kept.
TEST_F(AttenteDuVerrou, aLockNotGrantedInTenSecondsIsAnErrorAndNothingIsWritten) {
    AutrePoste autre(eleves, 0ms, Fin::Jamais);
    ASSERT_TRUE(autre.tient());
    const auto debut = Horloge::now();
    partie.finirSerie();
    const auto attente = Horloge::now() - debut;

    EXPECT_GE(attente, 10s);
    EXPECT_LT(attente, 15s);
    ASSERT_EQ(partie.app.errors().size(), 1u);
    EXPECT_NE(partie.app.errors()[0].find("« Lucas »"), std::string::npos)
        << partie.app.errors()[0];
    EXPECT_EQ(contenuFichier(eleves / "Lucas"), ancienFichier);
    EXPECT_EQ(entrees(eleves), (std::vector<std::string>{progression::nomVerrou, "Lucas"}));
    EXPECT_EQ(partie.form1.etat.points, 4);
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
