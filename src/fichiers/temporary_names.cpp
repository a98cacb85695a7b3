/*
 * Joins prefix, `sorte`, process number, clock reading and count into a name, without touching the
 * disk.
 */
#include "fichiers/temporary_names.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <sstream>

#include "progression/dossier.h"

namespace fichier {

std::string nomTemporaire(std::string_view sorte) {
    // Atomic, so that threads reading the same instant still get different names.
    static std::atomic<unsigned> compteur{0};
    const auto instant = std::chrono::steady_clock::now().time_since_epoch().count();
    std::ostringstream nom;
    nom << progression::debutFichierDuJeu << sorte << ::getpid() << '-' << instant << '-'
        << compteur++ << progression::finFichierDuJeu;
    return nom.str();
}

}  // namespace fichier
