#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>

namespace fichier {

// The system calls of the pupils' file layer, in one table, with the clock it waits by, so that
// a test can watch their order, make one fail as a machine would, or let time pass at once.
// The game never changes it.
struct Systeme {
    std::function<int(const char* chemin, int drapeaux, mode_t mode)> ouvrir;
    std::function<ssize_t(int descripteur, void* tampon, std::size_t taille)> lire;
    std::function<ssize_t(int descripteur, const void* octets, std::size_t taille)> ecrire;
    std::function<int(int descripteur, mode_t mode)> changerMode;
    std::function<int(int descripteur)> synchroniser;
    std::function<int(int descripteur)> fermer;
    std::function<int(const char* ancien, const char* nouveau)> renommer;
    std::function<int(const char* chemin)> supprimer;
    std::function<int(const char* existant, const char* nouveau)> lier;  // a hard link
    std::function<int(const char* chemin)> supprimerDossier;             // only an empty one
    std::function<int(int descripteur, int commande, struct flock* zone)> verrouiller;  // fcntl
    // The open file's size and time of writing as the server has them now, not as a cache
    // remembers them.
    std::function<int(int descripteur, struct statx* etat)> etatFrais;
    std::function<std::chrono::steady_clock::time_point()> maintenant;
    std::function<void(std::chrono::microseconds)> patienter;
};

// The table in use. A test that changes it puts the one it found back.
Systeme& systeme();

}  // namespace fichier
