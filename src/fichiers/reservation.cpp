#include "fichiers/reservation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "fichiers/error.h"
#include "fichiers/files.h"
#include "fichiers/lock.h"
#include "fichiers/system_calls.h"
#include "fichiers/temporary_names.h"
#include "progression/dossier.h"
#include "progression/raisons.h"

namespace fichier {
namespace {

using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

// A waiting game asks the server again this often at most: soon after the release, without
// flooding a network share with requests.
constexpr auto premierePause = 500us;
constexpr auto pauseMaximale = 10ms;

std::string premiereLigne(const std::string& chemin) {
    std::ifstream fichier(chemin);
    std::string ligne;
    std::getline(fichier, ligne);
    return ligne;
}

// Tells this computer, as it runs since it last started, from every other one: host names are
// often the same on every computer of a school.
const std::string& ceDemarrage() {
    static const std::string demarrage = premiereLigne("/proc/sys/kernel/random/boot_id");
    return demarrage;
}

// When a process started, in clock ticks since the computer did: with its number, it tells it
// from a later process given the same number. Empty for a process that is gone, or that has
// ended and waits only for its parent to hear of it.
std::string debutDe(long pid) {
    const std::string etat = premiereLigne("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t finDuNom = etat.rfind(')');
    if (finDuNom == std::string::npos) {
        return "";
    }
    // The state is the first field after the command's name, the start time the twentieth.
    std::istringstream champs(etat.substr(finDuNom + 1));
    std::string champ;
    for (int i = 0; i < 20; ++i) {
        if (!(champs >> champ) || (i == 0 && (champ == "Z" || champ == "X"))) {
            return "";
        }
    }
    return champ;
}

std::string contenuPourCeJeu() {
    char poste[256] = {};
    ::gethostname(poste, sizeof poste - 1);
    std::random_device hasard;
    std::ostringstream contenu;
    contenu << "poste " << poste << "\ndemarrage " << ceDemarrage() << "\nprocessus " << ::getpid()
            << ' ' << debutDe(::getpid()) << "\njeton " << std::hex << hasard() << hasard() << '\n';
    return contenu.str();
}

struct Detenteur {
    std::string poste;
    std::string demarrage;
    long pid = 0;
    std::string debut;
};

Detenteur lireDetenteur(const std::string& contenu) {
    Detenteur d;
    std::istringstream lignes(contenu);
    std::string cle;
    while (lignes >> cle) {
        if (cle == "poste") {
            lignes >> d.poste;
        } else if (cle == "demarrage") {
            lignes >> d.demarrage;
        } else if (cle == "processus") {
            lignes >> d.pid >> d.debut;
        }
        lignes.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return d;
}

enum class Etat { Libre, Tenue, Abandonnee };

// A reservation as this game found it: what it says, and when the server wrote it, which tells
// two reservations apart even before their games have written what they say.
struct Vue {
    std::string contenu;
    struct timespec ecrite {};
    bool operator==(const Vue& autre) const {
        return contenu == autre.contenu && ecrite.tv_sec == autre.ecrite.tv_sec &&
               ecrite.tv_nsec == autre.ecrite.tv_nsec;
    }
};

// What this game last saw of a file that holds the folder, and since when it has seen it so.
struct Suivi {
    Vue vu;
    Horloge::time_point depuis;
};

Suivi suiviReservation;
Suivi suiviReprise;

// A file that holds the folder is abandoned when its game is gone from this computer, or this
// very game left it; one of another computer, or not yet written, when it has stayed the same
// for long.
Etat etatDe(const Vue& vue, Suivi& suivi) {
    const Detenteur d = lireDetenteur(vue.contenu);
    if (!ceDemarrage().empty() && d.demarrage == ceDemarrage() && d.pid > 0 && !d.debut.empty()) {
        if (d.pid == ::getpid() || debutDe(d.pid) != d.debut) {
            return Etat::Abandonnee;
        }
    }
    const auto maintenant = systeme().maintenant();
    if (!(vue == suivi.vu)) {
        suivi.vu = vue;
        suivi.depuis = maintenant;
        return Etat::Tenue;
    }
    return maintenant - suivi.depuis >= Reservation::abandonApres ? Etat::Abandonnee : Etat::Tenue;
}

// What holds the folder, as the server has it. One being written or removed as it is read is
// held, for all this game can tell.
struct Constat {
    Etat etat;
    std::optional<Vue> vue;
};

Constat constater(const std::filesystem::path& chemin, Suivi& suivi, const std::string& eleve) {
    Vue vue;
    try {
        std::optional<std::string> contenu = lireSiPresent(chemin, &vue.ecrite, nullptr, true);
        if (!contenu) {
            return {Etat::Libre, std::nullopt};
        }
        vue.contenu = std::move(*contenu);
    } catch (const PasUnFichier& autreChose) {
        // No game makes anything but a file there: it is no game's, and holds the folder
        // until someone removes it. An empty folder may go.
        if (systeme().supprimerDossier(chemin.c_str()) == 0) {
            return {Etat::Libre, std::nullopt};
        }
        autreChoseALaPlace(eleve, chemin, autreChose.nature());
    } catch (const Erreur&) {
        return {Etat::Tenue, std::nullopt};
    }
    return {etatDe(vue, suivi), vue};
}

// The file made only if it is not there, with `contenu` in it: 0, or why not. It appears
// whole, for a game that finds it is judged by what it says: written under a name of the
// game's own first, then linked to its name, which the server does at once for all its
// clients. A share that refuses links has it made in place, seen empty while it is written.
int creerSeul(const std::filesystem::path& chemin, const std::string& contenu, mode_t mode,
              const std::string& eleve) {
    {
        Temporaire temporaire(chemin.parent_path());
        if (temporaire.descripteur() < 0) {
            return temporaire.erreur();
        }
        passerEtape(Etape::ReservationCreee);
        systeme().changerMode(temporaire.descripteur(), mode);
        if (const int erreur = ecrireTout(temporaire.descripteur(), contenu)) {
            refusDuDossier(eleve, erreur);
        }
        if (const int erreur = temporaire.fermer()) {
            refusDuDossier(eleve, erreur);
        }
        passerEtape(Etape::ReservationEcrite);
        if (systeme().lier(temporaire.chemin().c_str(), chemin.c_str()) == 0) {
            passerEtape(Etape::ReservationLiee);
            return 0;
        }
        if (errno == EEXIST) {
            return EEXIST;
        }
    }
    const int d = systeme().ouvrir(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (d < 0) {
        return errno;
    }
    systeme().changerMode(d, mode);
    const int erreur = ecrireTout(d, contenu);
    systeme().fermer(d);
    if (erreur != 0) {
        systeme().supprimer(chemin.c_str());
        refusDuDossier(eleve, erreur);
    }
    return 0;
}

// A takeover file left by a game that died taking over. Moved aside first, so that of several
// games that judge it abandoned only one removes it; if what was moved is not what was judged,
// a game took over meanwhile: it is put back.
void ecarter(const std::filesystem::path& chemin, const std::string& jugee) {
    const std::filesystem::path ecartee = chemin.parent_path() / nomTemporaire("abandon-");
    if (systeme().renommer(chemin.c_str(), ecartee.c_str()) != 0) {
        return;
    }
    std::optional<std::string> contenuEcarte;
    try {
        contenuEcarte = lireSiPresent(ecartee, nullptr, nullptr, true);
    } catch (const Erreur&) {
    }
    if (contenuEcarte == jugee) {
        systeme().supprimer(ecartee.c_str());
        return;
    }
    if (systeme().renommer(ecartee.c_str(), chemin.c_str()) != 0) {
        systeme().supprimer(ecartee.c_str());
    }
}

// Only the game that makes the takeover file removes an abandoned reservation, once it has
// read it again as it judged it: while it is there no game can make a new one, and no other
// game removes it meanwhile. True when it was removed.
bool reprendre(const std::filesystem::path& chemin, const Vue& jugee, mode_t mode,
               const std::string& contenu, const std::string& eleve) {
    const std::filesystem::path reprise = chemin.parent_path() / progression::nomReprise;
    if (creerSeul(reprise, contenu, mode, eleve) != 0) {
        const Constat autre = constater(reprise, suiviReprise, eleve);
        if (autre.etat == Etat::Abandonnee) {
            ecarter(reprise, autre.vue->contenu);
        }
        return false;
    }
    Vue relue;
    bool abandonnee = false;
    try {
        if (std::optional<std::string> contenuRelu =
                lireSiPresent(chemin, &relue.ecrite, nullptr, true)) {
            relue.contenu = std::move(*contenuRelu);
            abandonnee = relue == jugee;
        }
    } catch (const Erreur&) {
    }
    if (abandonnee) {
        systeme().supprimer(chemin.c_str());
        const Detenteur d = lireDetenteur(jugee.contenu);
        std::fprintf(stderr,
                     "boulier : la réservation du dossier laissée par le poste « %s » "
                     "(processus %ld) est abandonnée ; le jeu la retire.\n",
                     d.poste.c_str(), d.pid);
    }
    systeme().supprimer(reprise.c_str());
    return abandonnee;
}

}  // namespace

[[noreturn]] void refusDuDossier(const std::string& eleve, int erreur) {
    throw Erreur("Impossible de réserver le fichier « " + eleve +
                 " » : " + progression::raisonSysteme(erreur) + ".");
}

[[noreturn]] void autreChoseALaPlace(const std::string& eleve, const std::filesystem::path& chemin,
                                     const std::string& nature) {
    throw Erreur("Impossible de réserver le fichier « " + eleve + " » : à la place de « " +
                 chemin.filename().string() +
                 " », un fichier du jeu, le dossier des élèves contient " + nature +
                 ". Il faut l'enlever.");
}

[[noreturn]] void dossierOccupe(const std::string& eleve) {
    throw Erreur("Le fichier « " + eleve + " » est en cours d'écriture sur un autre poste depuis " +
                 std::to_string(Verrou::attenteMaximale.count()) +
                 " secondes : rien n'y a été écrit.");
}

Reservation::Reservation(const std::filesystem::path& dossier, const std::string& eleve,
                         Horloge::time_point limite)
    : chemin_(dossier / progression::nomReservation), eleve_(eleve), contenu_(contenuPourCeJeu()) {
    // Readable by every account of the class, as the folder is.
    const mode_t mode = modeDesFichiersDuJeu(dossier);
    std::chrono::microseconds pause = premierePause;
    bool libreDejaVu = false;
    bool refusDejaVu = false;
    for (;;) {
        const int erreur = creerSeul(chemin_, contenu_, mode, eleve);
        if (erreur == 0) {
            return;
        }
        // sshfs may say a file that exists is refused, rather than that it exists: only a
        // refusal where no reservation is found, twice, is one. sshfs's "refused" (EPERM, the
        // server's plain failure) is also what it says of a reservation that another game
        // removed right after: among busy games that may happen at every try, so it is one
        // only once the wait is over.
        if (erreur != EEXIST && erreur != EPERM && erreur != EACCES) {
            refusDuDossier(eleve, erreur);
        }
        const Constat constat = constater(chemin_, suiviReservation, eleve);
        if (constat.etat == Etat::Libre && erreur == EACCES) {
            if (refusDejaVu) {
                refusDuDossier(eleve, erreur);
            }
            refusDejaVu = true;
            continue;
        }
        refusDejaVu = false;
        const auto maintenant = systeme().maintenant();
        if (maintenant >= limite) {
            if (constat.etat == Etat::Libre && erreur == EPERM) {
                refusDuDossier(eleve, erreur);
            }
            dossierOccupe(eleve);
        }
        // Gone at the server while the client's cache still shows it: the failed read has
        // made the client forget it, so the next try reaches the server.
        if (constat.etat == Etat::Libre && !libreDejaVu) {
            libreDejaVu = true;
            continue;
        }
        libreDejaVu = constat.etat == Etat::Libre;
        if (constat.etat == Etat::Abandonnee &&
            reprendre(chemin_, *constat.vue, mode, contenu_, eleve)) {
            continue;
        }
        systeme().patienter(std::min<std::chrono::microseconds>(
            pause, std::chrono::duration_cast<std::chrono::microseconds>(limite - maintenant)));
        pause = std::min<std::chrono::microseconds>(pause * 2, pauseMaximale);
    }
}

Reservation::~Reservation() {
    try {
        if (lireSiPresent(chemin_, nullptr, nullptr, true) == contenu_) {
            systeme().supprimer(chemin_.c_str());
        }
    } catch (const Erreur&) {
    }
}

bool Reservation::tenue() const {
    try {
        return lireSiPresent(chemin_) == contenu_;
    } catch (const Erreur&) {
        return false;
    }
}

void Reservation::verifier() const {
    if (!tenue()) {
        throw Erreur("La réservation du dossier a été retirée pendant l'écriture du fichier « " +
                     eleve_ + " » : rien n'y a été écrit.");
    }
}

}  // namespace fichier
