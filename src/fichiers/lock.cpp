#include "fichiers/lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "fichiers/files.h"
#include "fichiers/system_calls.h"
#include "progression/dossier.h"

namespace fichier {
namespace {

using namespace std::chrono_literals;

// A waiting game asks again this often at most: soon enough after the release to feel
// immediate, and no flood of requests on a network share.
constexpr auto premierePause = 500us;
constexpr auto pauseMaximale = 5ms;

int ouvrirFichierVerrou(const std::filesystem::path& dossier, const std::string& eleve) {
    const std::filesystem::path chemin = dossier / progression::nomVerrou;
    const mode_t mode = modeDesFichiersDuJeu(dossier);
    for (bool dossierRetire = false;;) {
        const int cree = systeme().ouvrir(
            chemin.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
        if (cree >= 0) {
            systeme().changerMode(cree, mode);
            return cree;
        }
        // sshfs may say a file that exists is refused, rather than that it exists; a refusal
        // where no file is keeps its own reason.
        const int erreur = errno;
        if (erreur != EEXIST && erreur != EPERM && erreur != EACCES) {
            return -1;
        }
        std::string nature;
        const int existant = ouvrirFichierOrdinaire(chemin, O_RDWR, 0, true, nature);
        if (!nature.empty()) {
            // No game makes anything but a file there. An empty folder may go.
            if (!dossierRetire && systeme().supprimerDossier(chemin.c_str()) == 0) {
                dossierRetire = true;
                continue;
            }
            autreChoseALaPlace(eleve, chemin, nature);
        }
        if (existant < 0 && errno == ENOENT && erreur != EEXIST) {
            errno = erreur;
        }
        return existant;
    }
}

// Someone may have removed the lock file, or put another in its place, while this game waited
// on it: a lock on a file that is no longer the folder's keeps no other game out.
bool toujoursEnPlace(int descripteur, const std::filesystem::path& dossier) {
    struct stat ouvert {};
    struct stat present {};
    return ::fstat(descripteur, &ouvert) == 0 &&
           ::stat((dossier / progression::nomVerrou).c_str(), &present) == 0 &&
           ouvert.st_dev == present.st_dev && ouvert.st_ino == present.st_ino;
}

void direSansVerrou(const std::filesystem::path& dossier) {
    static std::atomic<bool> dit{false};
    if (!dit.exchange(true)) {
        std::fprintf(stderr,
                     "boulier : le dossier « %s » n'offre pas de verrou du système (ENOLCK) ; "
                     "le jeu s'y réserve les écritures par son seul fichier de réservation.\n",
                     dossier.lexically_normal().c_str());
    }
}

}  // namespace

mode_t modeDesFichiersDuJeu(const std::filesystem::path& dossier) {
    struct stat etat {};
    return ::stat(dossier.c_str(), &etat) == 0 ? etat.st_mode & 0666 : 0644;
}

Verrou::Verrou(const std::filesystem::path& dossier, const std::string& eleve) {
    const auto limite = systeme().maintenant() + attenteMaximale;
    // Locks owned by the open file, not by the process, where the kernel has them (3.15).
    int commande = F_OFD_SETLK;
    std::chrono::microseconds pause = premierePause;
    for (;;) {
        if (descripteur_ < 0) {
            descripteur_ = ouvrirFichierVerrou(dossier, eleve);
            if (descripteur_ < 0) {
                refusDuDossier(eleve, errno);
            }
        }
        struct flock zone {};
        zone.l_type = F_WRLCK;
        zone.l_whence = SEEK_SET;
        const int resultat = systeme().verrouiller(descripteur_, commande, &zone);
        const int erreur = resultat == 0 ? 0 : errno;
        if (erreur == EINVAL && commande == F_OFD_SETLK) {
            commande = F_SETLK;
            continue;
        }
        if (erreur == ENOLCK) {
            direSansVerrou(dossier);
            break;
        }
        if (erreur == 0) {
            if (toujoursEnPlace(descripteur_, dossier)) {
                break;
            }
            systeme().fermer(descripteur_);
            descripteur_ = -1;
            continue;
        }
        if (erreur != EAGAIN && erreur != EACCES && erreur != EINTR) {
            systeme().fermer(descripteur_);
            refusDuDossier(eleve, erreur);
        }
        const auto maintenant = systeme().maintenant();
        if (maintenant >= limite) {
            systeme().fermer(descripteur_);
            dossierOccupe(eleve);
        }
        systeme().patienter(std::min<std::chrono::microseconds>(
            pause, std::chrono::duration_cast<std::chrono::microseconds>(limite - maintenant)));
        pause = std::min<std::chrono::microseconds>(pause * 2, pauseMaximale);
    }
    try {
        reservation_.emplace(dossier, eleve, limite);
    } catch (...) {
        systeme().fermer(descripteur_);
        throw;
    }
}

// The reservation goes first; closing the only descriptor of the open file then releases the
// lock.
Verrou::~Verrou() {
    reservation_.reset();
    systeme().fermer(descripteur_);
}

void Verrou::verifier() const {
    reservation_->verifier();
}

bool Verrou::tenu() const {
    return reservation_->tenue();
}

}  // namespace fichier
