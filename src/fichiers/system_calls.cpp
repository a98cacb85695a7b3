/*
 * Fills, on the first call, one table of the real system calls and the steady clock, shared by
 * reference with every caller.
 */
#include "fichiers/system_calls.h"

#include <unistd.h>

#include <thread>

namespace fichier {

Systeme& systeme() {
    // Filled by position: the order must follow the fields of Systeme, and since `renommer` and
    // `lier` share a signature, swapping them would still compile.
    static Systeme appels{
        [](const char* chemin, int drapeaux, mode_t mode) {
            return ::open(chemin, drapeaux, mode);
        },
        ::read,
        ::write,
        ::fchmod,
        ::fsync,
        ::close,
        ::rename,
        ::unlink,
        ::link,
        ::rmdir,
        [](int descripteur, int commande, struct flock* zone) {
            return ::fcntl(descripteur, commande, zone);
        },
        [](int descripteur, struct statx* etat) {
            // The empty path makes statx describe the open descriptor itself.
            return ::statx(descripteur, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC,
                           STATX_SIZE | STATX_MTIME, etat);
        },
        [] { return std::chrono::steady_clock::now(); },
        [](std::chrono::microseconds duree) { std::this_thread::sleep_for(duree); },
    };
    return appels;
}

}  // namespace fichier
