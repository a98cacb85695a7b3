#include "unit1/pupils/lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "progression/dossier.h"
#include "progression/raisons.h"
#include "toolkit/file_error.h"
#include "unit1/pupils/system_calls.h"

namespace fichier {
namespace {

using namespace std::chrono_literals;

// A waiting game asks again this often at most: soon enough after the release to feel
// immediate, and no flood of requests on a network share.
constexpr auto premierePause = 500us;
constexpr auto pauseMaximale = 5ms;

[[noreturn]] void refus(const std::string& eleve, const std::string& raison) {
    throw tk::FileError("Impossible de réserver le fichier « " + eleve + " » : " + raison + ".");
}

// Any account that may write in the folder must be able to open its lock file for writing,
// whatever the umask of the account that made it.
int ouvrirFichierVerrou(const std::filesystem::path& dossier) {
    const std::filesystem::path chemin = dossier / progression::nomVerrou;
    struct stat etatDossier {};
    const mode_t mode =
        ::stat(dossier.c_str(), &etatDossier) == 0 ? etatDossier.st_mode & 0666 : 0644;
    const int cree = systeme().ouvrir(chemin.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (cree >= 0) {
        systeme().changerMode(cree, mode);
        return cree;
    }
    if (errno != EEXIST) {
        return -1;
    }
    return systeme().ouvrir(chemin.c_str(), O_RDWR | O_CLOEXEC, 0);
}

void direSansVerrou(const std::filesystem::path& dossier) {
    static std::atomic<bool> dit{false};
    if (!dit.exchange(true)) {
        std::fprintf(stderr,
                     "boulier : le dossier « %s » n'offre pas de verrou (ENOLCK) ; les séries y "
                     "sont enregistrées sans verrou, et deux postes qui enregistrent en même "
                     "temps peuvent perdre une série.\n",
                     dossier.lexically_normal().c_str());
    }
}

}  // namespace

Verrou::Verrou(const std::filesystem::path& dossier, const std::string& eleve) {
    descripteur_ = ouvrirFichierVerrou(dossier);
    if (descripteur_ < 0) {
        refus(eleve, progression::raisonSysteme(errno));
    }
    // Locks owned by the open file, not by the process, where the kernel has them (3.15).
    int commande = F_OFD_SETLK;
    const auto limite = std::chrono::steady_clock::now() + attenteMaximale;
    std::chrono::microseconds pause = premierePause;
    for (;;) {
        struct flock zone {};
        zone.l_type = F_WRLCK;
        zone.l_whence = SEEK_SET;
        if (systeme().verrouiller(descripteur_, commande, &zone) == 0) {
            return;
        }
        const int erreur = errno;
        if (erreur == EINVAL && commande == F_OFD_SETLK) {
            commande = F_SETLK;
            continue;
        }
        if (erreur == ENOLCK) {
            direSansVerrou(dossier);
            return;
        }
        if (erreur != EAGAIN && erreur != EACCES && erreur != EINTR) {
            systeme().fermer(descripteur_);
            refus(eleve, progression::raisonSysteme(erreur));
        }
        const auto maintenant = std::chrono::steady_clock::now();
        if (maintenant >= limite) {
            systeme().fermer(descripteur_);
            throw tk::FileError(
                "Le fichier « " + eleve + " » est en cours d'écriture sur un autre poste depuis " +
                std::to_string(attenteMaximale.count()) + " secondes : rien n'y a été écrit.");
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, limite - maintenant));
        pause = std::min<std::chrono::microseconds>(pause * 2, pauseMaximale);
    }
}

// Closing the only descriptor of the open file releases the lock.
Verrou::~Verrou() {
    systeme().fermer(descripteur_);
}

}  // namespace fichier
