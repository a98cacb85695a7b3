#pragma once

#include <QString>
#include <string>

#include "suivi/lecture/classe.h"

// A pupil as reading the folder makes one, from the text of a file that need not exist.
inline suivi::Eleve eleve(const QString& nom, const std::string& contenu) {
    suivi::Eleve e;
    e.nom = nom;
    e.fichier = nom.toUtf8();
    suivi::lireContenu(e, contenu);
    e.taille = static_cast<qint64>(contenu.size());
    return e;
}
