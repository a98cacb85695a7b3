#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <vector>

#include "suivi/lecture/releve.h"

// Reading the pupils' files themselves, for the class folder's reader.
namespace suivi {

// An entry of the folder that may be a pupil, with its state or why it could not be read.
struct Entree {
    QByteArray fichier;
    bool lisible = false;  // its state could be read
    struct stat infos {};
    int erreur = 0;
};

// What tells a file rewritten or changed since it was read.
void noterEtat(Eleve& eleve, const struct stat& infos);

// Each entry read afresh into the pupil beside it, from the folder open as `dossier`: its
// file's content, or why it could not be read.
struct ALire {
    const Entree* entree;
    Eleve* eleve;
};
void lireEleves(const std::vector<ALire>& travail, int dossier);

}  // namespace suivi
