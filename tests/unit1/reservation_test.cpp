#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "progression/dossier.h"
#include "pupil_fixture.h"
#include "system_calls_restored.h"
#include "unit1/pupils/system_calls.h"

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

}  // namespace
