/*
 * Holds one shared, modifiable table of system calls: an entry replaced through the reference
 * serves later callers too.
 */
#include "unit1/pupils/system_calls.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace fichier {

Systeme& systeme() {
    // open and fcntl are variadic, so lambdas give them fixed parameters.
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
        [](int descripteur, int commande, struct flock* zone) {
            return ::fcntl(descripteur, commande, zone);
        },
    };
    return appels;
}

}  // namespace fichier
