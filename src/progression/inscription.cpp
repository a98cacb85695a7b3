#include "progression/inscription.h"

#include "progression/dossier.h"
#include "progression/format.h"

namespace progression {

// A name holding a control character is refused here only, so that a pupil whose file already
// has such a name still loads and plays.
std::optional<RefusDuNom> refusDuNom(std::string_view nom) {
    if (nom.empty()) {
        return RefusDuNom::vide;
    }
    if (nom == " ") {
        return RefusDuNom::unBlanc;
    }
    if (nom == texteInscription) {
        return RefusDuNom::texteDuChamp;
    }
    if (!nomFichierSimple(nom)) {
        return RefusDuNom::pasUnNomDeFichier;
    }
    if (contientControle(nom)) {
        return RefusDuNom::caractereDeControle;
    }
    if (fichierDuJeu(nom)) {
        return RefusDuNom::fichierDuJeu;
    }
    return std::nullopt;
}

}  // namespace progression
