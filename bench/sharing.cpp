// A class folder shared by several games: what the lock, the reservation and the second
// reading of the file, its size asked of the server, cost one recording of a pupil with 10,000
// result lines, against the same recording without them (the file rewritten from the lines
// loaded before, as the game did before it locked),
// and how soon a game waiting for the lock is served once another lets it go. Targets: under
// 2 ms more per recording, served within 50 ms of the release.
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fichiers/files.h"
#include "fichiers/lock.h"
#include "fichiers/locked_writes.h"
#include "fichiers/reservation.h"
#include "fichiers/system_calls.h"
#include "progression/format.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int lignesResultat = 10000;
constexpr int essais = 31;
constexpr double cibleSurcoutMs = 2.0;
constexpr double cibleServiceMs = 50.0;
const std::string ligne = "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 7 point(s).";

double ms(Horloge::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double mesurer(const std::function<void()>& f) {
    const auto debut = Horloge::now();
    f();
    return ms(Horloge::now() - debut);
}

struct Cout {
    double avec = 0, sans = 0, surcout = 0, verrou = 0, reservation = 0, taille = 0, relecture = 0;
};

// What asking the server for the file's size costs, the file opened and closed around it.
double mesurerTaille(const fs::path& chemin) {
    return mesurer([&] {
        const int d = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        struct statx etat {};
        if (d < 0 || fichier::systeme().etatFrais(d, &etat) != 0) {
            std::fprintf(stderr, "the server gave no size\n");
            std::exit(1);
        }
        ::close(d);
    });
}

// Both ways in turn on one pupil's file, so that the disk's moods fall on both alike.
Cout mesurerEnregistrement(const fs::path& base) {
    const DossierJetable dossier(base);
    const fs::path chemin = dossier.chemin() / "Lucas";
    std::vector<std::string> chargees{progression::etiquetteNiveau, "1",
                                      progression::etiquetteResultats};
    chargees.insert(chargees.end(), lignesResultat, ligne);
    fichier::remplacer(chemin, progression::contenu(chargees));

    std::vector<double> avec, sans, ecarts, verrou, reservation, taille, relecture;
    for (int i = 0; i < essais; ++i) {
        const double a =
            mesurer([&] { chargees = fichier::ajouterLignes(chemin, chargees, 1, {ligne}); });
        const double s = mesurer([&] {
            std::vector<std::string> lignes{progression::etiquetteNiveau, "1"};
            lignes.insert(lignes.end(), chargees.begin() + 2, chargees.end());
            lignes.push_back(ligne);
            fichier::remplacer(chemin, progression::contenu(lignes));
            chargees = std::move(lignes);
        });
        avec.push_back(a);
        sans.push_back(s);
        ecarts.push_back(a - s);
        verrou.push_back(mesurer([&] {
            const fichier::Verrou v(dossier.chemin(), "Lucas");
            v.verifier();
        }));
        reservation.push_back(mesurer([&] {
            const fichier::Reservation r(dossier.chemin(), "Lucas", Horloge::now() + 10s);
            r.verifier();
        }));
        taille.push_back(mesurerTaille(chemin));
        relecture.push_back(mesurer([&] {
            const bool change = progression::lignes(fichier::lire(chemin)) != chargees;
            if (change) {
                std::fprintf(stderr, "the file is not what was written\n");
                std::exit(1);
            }
        }));
    }
    return {mediane(avec),        mediane(sans),   mediane(ecarts),   mediane(verrou),
            mediane(reservation), mediane(taille), mediane(relecture)};
}

// A second game asks for the lock while a first one holds it for 100 ms: from the release to
// the grant, on the system's monotonic clock, which both processes share. The second game is
// started before the first takes the lock: a process forked from the holder would share its
// open lock file, and so hold the lock with it.
std::vector<double> mesurerAttente(const fs::path& base) {
    const DossierJetable dossier(base);
    std::vector<double> services;
    for (int i = 0; i < essais; ++i) {
        int depart[2], instant[2];
        if (::pipe(depart) != 0 || ::pipe(instant) != 0) {
            std::exit(1);
        }
        const pid_t second = ::fork();
        if (second == 0) {
            ::close(depart[1]);
            ::close(instant[0]);
            char octet = 0;
            if (::read(depart[0], &octet, 1) != 1) {
                ::_exit(1);
            }
            {
                // Released before the process ends, as the game does.
                const fichier::Verrou v(dossier.chemin(), "Lucas");
                const std::int64_t accorde = Horloge::now().time_since_epoch().count();
                [[maybe_unused]] const ssize_t n = ::write(instant[1], &accorde, sizeof accorde);
            }
            ::_exit(0);
        }
        ::close(depart[0]);
        ::close(instant[1]);
        auto premier = std::make_unique<fichier::Verrou>(dossier.chemin(), "Lucas");
        [[maybe_unused]] ssize_t n = ::write(depart[1], "x", 1);
        std::this_thread::sleep_for(100ms);
        const auto lache = Horloge::now();
        premier.reset();
        std::int64_t accorde = 0;
        n = ::read(instant[0], &accorde, sizeof accorde);
        ::waitpid(second, nullptr, 0);
        ::close(depart[1]);
        ::close(instant[0]);
        if (n != sizeof accorde) {
            std::fprintf(stderr, "the second game was never served\n");
            std::exit(1);
        }
        services.push_back(ms(Horloge::time_point(Horloge::duration(accorde)) - lache));
    }
    return services;
}

void afficher(const char* quoi, double valeur) {
    std::printf("%-58s %8.3f ms\n", quoi, valeur);
}

void afficher(const char* quoi, double valeur, const char* cible, bool tenu) {
    std::printf("%-58s %8.3f ms   %-13s %s\n", quoi, valeur, cible, tenu ? "met" : "MISSED");
}

void afficherLieu(const char* lieu, const Cout& c) {
    std::printf("\npupil folder %s, %d result lines, median of %d:\n", lieu, lignesResultat,
                essais);
    afficher("  one recording without the lock, reservation and re-read", c.sans);
    afficher("  one recording with them", c.avec);
    afficher("  extra per recording (median of the paired differences)", c.surcout, "under 2 ms",
             c.surcout < cibleSurcoutMs);
    afficher("    the lock and the reservation: taken, checked, released", c.verrou);
    afficher("    reading the file again, its size from the server, split", c.relecture);
    // What keeps a network share's lines: the reservation, and the size asked of the server.
    afficher("  added for network shares, per recording", c.reservation + c.taille, "under 2 ms",
             c.reservation + c.taille < cibleSurcoutMs);
    afficher("    the reservation: made, checked, removed", c.reservation);
    afficher("    the file's size asked of the server", c.taille);
}

}  // namespace

// Prints the figures with a verdict; a missed target does not stop the other benchmarks.
int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The allocator keeps what it frees: 10,000 lines come and go at every recording, and the
    // system's page faults when it gives memory back and takes it again would blur both ways
    // alike, by several milliseconds on a virtual machine.
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    const Cout disque = mesurerEnregistrement(fs::temp_directory_path());
    afficherLieu(("on disk (" + fs::temp_directory_path().string() + ")").c_str(), disque);
    if (fs::is_directory("/dev/shm")) {
        afficherLieu("in memory (/dev/shm)", mesurerEnregistrement("/dev/shm"));
    }

    std::vector<double> services = mesurerAttente(fs::temp_directory_path());
    std::sort(services.begin(), services.end());
    std::printf("\na second game waiting behind a first that holds the lock 100 ms, %d times:\n",
                essais);
    afficher("  served after the release, median", mediane(services));
    afficher("  served after the release, slowest", services.back(), "within 50 ms",
             services.back() < cibleServiceMs);
    return 0;
}
