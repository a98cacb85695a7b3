/*
 * Sorts the entries of the pupil folder by name, taking the caller's word on which are folders.
 */
#include "progression/dossier.h"

namespace progression {

bool fichierDuJeu(std::string_view nom) {
    return nom.starts_with(debutFichierDuJeu) && nom.ends_with(finFichierDuJeu);
}

bool estUnEleve(std::string_view nom, bool estUnDossier) {
    return !estUnDossier && nom != "." && nom != ".." && !fichierDuJeu(nom);
}

}  // namespace progression
