#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fichiers/system_calls.h"
#include "progression/dossier.h"
#include "pupil_fixture.h"
#include "system_calls_restored.h"

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string ancienne = "04/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 11 point(s).";
const std::string ligne = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 4 point(s).";

std::string ceDemarrage() {
    std::ifstream fichier("/proc/sys/kernel/random/boot_id");
    std::string demarrage;
    std::getline(fichier, demarrage);
    return demarrage;
}

// The number of a process that has ended.
pid_t processusFini() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A process that has ended but that its parent has not yet heard of, as a game killed while
// the program that started it is busy; ended with the object.
class ProcessusSansParent {
public:
    ProcessusSansParent() : pid_(::fork()) {
        if (pid_ == 0) {
            ::_exit(0);
        }
    }
    ~ProcessusSansParent() { ::waitpid(pid_, nullptr, 0); }
    ProcessusSansParent(const ProcessusSansParent&) = delete;
    ProcessusSansParent& operator=(const ProcessusSansParent&) = delete;
    pid_t pid() const { return pid_; }
    // Its start time, as the system still gives it until it is waited for.
    std::string debut() const {
        const auto limite = std::chrono::steady_clock::now() + 10s;
        for (;;) {
            std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
            std::string ligne;
            std::getline(stat, ligne);
            std::istringstream champs(ligne.substr(ligne.rfind(')') + 1));
            std::vector<std::string> liste{std::istream_iterator<std::string>(champs), {}};
            if ((liste.size() > 19 && liste[0] == "Z") ||
                std::chrono::steady_clock::now() > limite) {
                return liste.size() > 19 ? liste[19] : "";
            }
            std::this_thread::yield();
        }
    }

private:
    pid_t pid_;
};

// The file layer's clock, made to pass at once: every wait the game makes moves it on.
class HorlogeImmediate {
public:
    HorlogeImmediate() {
        fichier::Systeme& s = fichier::systeme();
        s.maintenant = [this] { return maintenant_; };
        s.patienter = [this](std::chrono::microseconds duree) {
            maintenant_ += duree;
            if (pendantLAttente) {
                pendantLAttente();
            }
        };
    }
    void avancer(std::chrono::seconds duree) { maintenant_ += duree; }
    std::function<void()> pendantLAttente;

private:
    const SystemeRetabli retabli_;
    std::chrono::steady_clock::time_point maintenant_{};
};

// Lucas, at level 2 with one result, is loaded and plays a series of 4 points, while the
// pupil folder holds a reservation another game left there.
class ReservationLaissee : public Eleves {
protected:
    void SetUp() override {
        deposerEleve("Lucas", "2", {ancienne});
        creer();
        choisir("Lucas");
        commencerSerie();
    }
    fs::path reservation() const { return dossierEleves() / progression::nomReservation; }
    void laisser(const std::string& demarrage, pid_t pid, const std::string& jeton) {
        ecrireOctets(reservation(), "poste salle-2\ndemarrage " + demarrage + "\nprocessus " +
                                        std::to_string(pid) + " 4242\njeton " + jeton + "\n");
    }
};

// A game that died on this computer is known by its process, gone: its reservation is taken
// over at once.
TEST_F(ReservationLaissee, oneLeftByAGameGoneFromThisComputerIsTakenOverAtOnce) {
    HorlogeImmediate horloge;
    laisser(ceDemarrage(), processusFini(), "mort");
    finirSerie(4);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, ligne}));
    EXPECT_FALSE(fs::exists(reservation()));
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
}

// A game killed on this computer may stay a while among its processes, ended, until the program
// that started it hears of it: it is gone as well.
TEST_F(ReservationLaissee, oneLeftByAGameEndedButNotYetWaitedForIsTakenOverAtOnce) {
    HorlogeImmediate horloge;
    const ProcessusSansParent fini;
    const std::string debut = fini.debut();
    ASSERT_FALSE(debut.empty()) << "the ended process never showed as such";
    ecrireOctets(reservation(), "poste salle-2\ndemarrage " + ceDemarrage() + "\nprocessus " +
                                    std::to_string(fini.pid()) + " " + debut + "\njeton fini\n");
    finirSerie(4);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, ligne}));
    EXPECT_FALSE(fs::exists(reservation()));
}

// Several games may judge one reservation abandoned at once, and one of them may already have
// removed it and made its own while this game was judging. Here the dead game's reservation is
// replaced by a live one right after this game read it: this game never moves nor removes the
// live one, and waits for it as for any other.
TEST_F(ReservationLaissee, oneMadeAfterTheAbandonedOneWasJudgedIsNeitherMovedNorRemoved) {
    HorlogeImmediate horloge;
    laisser(ceDemarrage(), processusFini(), "mort");
    const std::string vivante = "poste salle-3\ndemarrage autre\nprocessus 7 7\njeton vif\n";
    const auto laReservation = [](const char* c) {
        return fs::path(c).filename() == progression::nomReservation;
    };
    const auto vivanteEnPlace = [&] {
        return fs::exists(reservation()) && contenuFichier(reservation()) == vivante;
    };
    bool remplacee = false;
    Lignes touchees;
    fichier::Systeme& s = fichier::systeme();
    s.ouvrir = [&, reel = s.ouvrir](const char* c, int drapeaux, mode_t mode) {
        const int d = reel(c, drapeaux, mode);
        if (!remplacee && d >= 0 && laReservation(c) && (drapeaux & O_CREAT) == 0) {
            remplacee = true;
            ecrireOctets(dossierEleves() / "vivante", vivante);
            fs::rename(dossierEleves() / "vivante", reservation());
        }
        return d;
    };
    s.renommer = [&, reel = s.renommer](const char* ancien, const char* nouveau) {
        if (laReservation(ancien) && vivanteEnPlace()) {
            touchees.push_back("moved");
        }
        return reel(ancien, nouveau);
    };
    s.supprimer = [&, reel = s.supprimer](const char* c) {
        if (laReservation(c) && vivanteEnPlace()) {
            touchees.push_back("removed");
        }
        return reel(c);
    };
    finirSerie(4);
    EXPECT_TRUE(remplacee);
    EXPECT_EQ(touchees, Lignes{});
    EXPECT_TRUE(vivanteEnPlace());
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_TRUE(app.errors()[0].starts_with(
        "Le fichier « Lucas » est en cours d'écriture sur un autre poste depuis 10 secondes"))
        << app.errors()[0];
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne}));
    EXPECT_FALSE(fs::exists(dossierEleves() / progression::nomReprise));
}

// A game that died while taking over leaves its takeover file: it is cleared as a reservation
// is, and the takeover goes on.
TEST_F(ReservationLaissee, aTakeoverLeftByAGameGoneIsClearedAndTheReservationTakenOver) {
    HorlogeImmediate horloge;
    laisser(ceDemarrage(), processusFini(), "mort");
    ecrireOctets(dossierEleves() / progression::nomReprise,
                 "poste salle-2\ndemarrage " + ceDemarrage() + "\nprocessus " +
                     std::to_string(processusFini()) + " 4242\njeton reprise\n");
    finirSerie(4);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, ligne}));
    EXPECT_FALSE(fs::exists(reservation()));
    EXPECT_FALSE(fs::exists(dossierEleves() / progression::nomReprise));
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
}

// Another computer's may be a slow write: ten seconds, then the box names the pupil and the
// series waits; left the same for a minute, it is taken over by the next try.
TEST_F(ReservationLaissee, oneOfAnotherComputerHoldsTheFolderUntilItHasStayedAMinute) {
    HorlogeImmediate horloge;
    laisser("autre-ordinateur", 4242, "plante");
    const std::string laissee = contenuFichier(reservation());
    finirSerie(4);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_TRUE(app.errors()[0].starts_with(
        "Le fichier « Lucas » est en cours d'écriture sur un autre poste depuis 10 secondes : "
        "rien n'y a été écrit.\rLa série de Lucas n'est pas encore enregistrée : " +
        ligne))
        << app.errors()[0];
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne}));
    EXPECT_EQ(contenuFichier(reservation()), laissee);

    // Seen the same for 40 to 50 seconds by the next try: still held.
    horloge.avancer(30s);
    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_EQ(app.errors().size(), 2u);
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne}));

    horloge.avancer(20s);
    ASSERT_TRUE(app.click(form1->MenuItem6));
    EXPECT_EQ(app.errors().size(), 2u) << app.errors().back();
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, ligne}));
    EXPECT_FALSE(fs::exists(reservation()));
}

// A reservation that changes is a game at work, however long it takes.
TEST_F(ReservationLaissee, oneThatKeepsChangingIsNeverTakenOver) {
    HorlogeImmediate horloge;
    int tour = 0;
    const auto changer = [&] { laisser("autre-ordinateur", 4242, std::to_string(++tour)); };
    horloge.pendantLAttente = changer;
    changer();
    finirSerie(4);
    horloge.avancer(2min);
    changer();
    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_EQ(app.errors().size(), 2u);
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne}));
    EXPECT_TRUE(fs::exists(reservation()));
}

// An empty reservation may be a live game's being made in place, where the share refuses links;
// one of garbage names no game of this computer. Both are held as another computer's: the box
// at ten seconds, taken over once they stayed the same for a minute.
class ReservationIllisible : public ReservationLaissee,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(ReservationIllisible, isHeldAsAnotherComputersUntilItHasStayedAMinute) {
    HorlogeImmediate horloge;
    ecrireOctets(reservation(), GetParam());
    finirSerie(4);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_TRUE(
        app.errors()[0].starts_with("Le fichier \xC2\xAB Lucas \xC2\xBB est en cours d'\xC3\xA9"
                                    "criture sur un autre poste depuis 10 secondes"))
        << app.errors()[0];
    EXPECT_EQ(contenuFichier(reservation()), GetParam());
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne}));

    horloge.avancer(1min);
    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_EQ(app.errors().size(), 1u) << app.errors().back();
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, ligne}));
    EXPECT_FALSE(fs::exists(reservation()));
}

INSTANTIATE_TEST_SUITE_P(Contenus, ReservationIllisible,
                         ::testing::Values(std::string(),
                                           std::string("\x01\xFFpas une r\xC3\xA9servation\n")),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "empty" : "garbage");
                         });

// A network share's client may serve an older, shorter copy of a file another computer
// replaced, and a plain read then ends cleanly at the old end. Here the first read of the file
// under the lock stops there, while the server's size is the new one: the game reads again.
TEST_F(Eleves, aReadShortOfTheServersSizeIsReadAgainAndNoLineOfAnotherComputerIsLost) {
    deposerEleve("Lucas", "2", {ancienne});
    creer();
    choisir("Lucas");
    commencerSerie();
    const std::string autre = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 3 point(s).";
    const std::string ancienContenu = octets("Lucas");
    deposerEleve("Lucas", "2", {ancienne, autre});

    const SystemeRetabli retabli;
    fichier::Systeme& s = fichier::systeme();
    std::map<int, std::size_t> servis;
    bool coupe = false;
    s.ouvrir = [&, reel = retabli.avant().ouvrir](const char* chemin, int drapeaux, mode_t mode) {
        const int d = reel(chemin, drapeaux, mode);
        if (d >= 0 && fs::path(chemin).filename() == "Lucas" && !coupe) {
            coupe = true;
            servis[d] = 0;
        }
        return d;
    };
    s.lire = [&, reel = retabli.avant().lire](int d, void* tampon, std::size_t taille) {
        const auto copie = servis.find(d);
        if (copie == servis.end()) {
            return reel(d, tampon, taille);
        }
        const std::size_t reste =
            ancienContenu.size() - std::min(copie->second, ancienContenu.size());
        if (reste == 0) {
            servis.erase(copie);
            return ssize_t{0};
        }
        const ssize_t n = reel(d, tampon, std::min(taille, reste));
        copie->second += static_cast<std::size_t>(std::max<ssize_t>(n, 0));
        return n;
    };
    finirSerie(4);
    EXPECT_TRUE(coupe);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, autre, ligne}));
}

// sshfs says "refused" (EPERM), not "exists", of a reservation another game held at the create
// and removed before the read; among busy games that may happen at several tries in a row. The
// game waits as for a held folder and records once the create goes through; a refusal that
// lasts the whole wait is the folder's, and the box says so.
struct RefusDeSshfs {
    const char* nom;
    int refus;  // how many creates of the reservation are refused
    bool enregistree;
    friend void PrintTo(const RefusDeSshfs& r, std::ostream* os) { *os << r.nom; }
};

class ReservationRefusee : public Eleves, public ::testing::WithParamInterface<RefusDeSshfs> {};

TEST_P(ReservationRefusee, isWaitedForAsAHeldOneAndOnlyARefusalThatLastsIsTheFolders) {
    const RefusDeSshfs& r = GetParam();
    deposerEleve("Lucas", "2", {ancienne});
    creer();
    choisir("Lucas");
    commencerSerie();
    HorlogeImmediate horloge;
    fichier::Systeme& s = fichier::systeme();
    int refusees = 0;
    s.ouvrir = [&, reel = s.ouvrir](const char* c, int drapeaux, mode_t mode) {
        if (fs::path(c).filename() == progression::nomReservation && (drapeaux & O_EXCL) != 0 &&
            refusees < r.refus) {
            ++refusees;
            errno = EPERM;
            return -1;
        }
        return reel(c, drapeaux, mode);
    };
    // The reservation is linked to its name first; sshfs refuses that link in the same way.
    s.lier = [&, reel = s.lier](const char* existant, const char* nouveau) {
        if (fs::path(nouveau).filename() == progression::nomReservation && refusees < r.refus) {
            ++refusees;
            errno = EPERM;
            return -1;
        }
        return reel(existant, nouveau);
    };
    finirSerie(4);
    if (r.enregistree) {
        EXPECT_EQ(refusees, r.refus);
        EXPECT_EQ(app.errors(), Lignes{});
        EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, ligne}));
    } else {
        ASSERT_EQ(app.errors().size(), 1u);
        EXPECT_TRUE(app.errors()[0].starts_with(
            "Impossible de réserver le fichier « Lucas » : la permission est refusée."))
            << app.errors()[0];
        EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne}));
    }
}

INSTANTIATE_TEST_SUITE_P(Refus, ReservationRefusee,
                         ::testing::Values(RefusDeSshfs{"fourTimesInARow", 4, true},
                                           RefusDeSshfs{"forTheWholeWait", 1'000'000, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The client may also serve the old copy's end padded with zeros up to the server's new size,
// as a page it kept holds them past the old end. The game never writes a zero: it reads again,
// and neither the zeros nor the loss of the other computer's line reach the file.
TEST_F(Eleves, zerosInPlaceOfAnotherComputersLineAreReadAgainAndNeverWritten) {
    deposerEleve("Lucas", "2", {ancienne});
    creer();
    choisir("Lucas");
    commencerSerie();
    const std::string autre = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 3 point(s).";
    deposerEleve("Lucas", "2", {ancienne, autre});
    const std::size_t debutAutre = octets("Lucas").find(autre);

    const SystemeRetabli retabli;
    fichier::Systeme& s = fichier::systeme();
    int lectureDeLucas = -1;
    bool servi = false;
    s.ouvrir = [&, reel = retabli.avant().ouvrir](const char* chemin, int drapeaux, mode_t mode) {
        const int d = reel(chemin, drapeaux, mode);
        if (d >= 0 && fs::path(chemin).filename() == "Lucas" && !servi) {
            lectureDeLucas = d;
        }
        return d;
    };
    s.lire = [&, reel = retabli.avant().lire](int d, void* tampon, std::size_t taille) {
        const ssize_t n = reel(d, tampon, taille);
        if (d == lectureDeLucas && !servi && n > 0) {
            servi = true;
            auto* octetsLus = static_cast<char*>(tampon);
            std::fill(octetsLus + debutAutre, octetsLus + n, '\0');
        }
        return n;
    };
    finirSerie(4);
    EXPECT_TRUE(servi);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {ancienne, autre, ligne}));
}

}  // namespace
