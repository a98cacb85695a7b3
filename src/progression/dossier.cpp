#include "progression/dossier.h"

namespace progression {

bool fichierDuJeu(std::string_view nom) {
    return nom.starts_with(debutFichierDuJeu) && nom.ends_with(finFichierDuJeu);
}

}  // namespace progression
