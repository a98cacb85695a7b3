#pragma once

#include <optional>
#include <string_view>

// Which names the game registers, the one rule for the game's "Inscrire" button and for the
// teachers' view that registers a whole class from a list.
namespace progression {

// The name field's own text, which a pupil who pressed "Inscrire" at once did not choose.
inline constexpr char texteInscription[] = "Inscrire nouveau joueur ici.";

enum class RefusDuNom {
    vide,
    unBlanc,
    texteDuChamp,
    pasUnNomDeFichier,  // a slash, a backslash, a NUL, "." or ".."
    caractereDeControle,
    fichierDuJeu,  // ".~boulier-….tmp", the game's own files in the folder
};

// Why the name may not be registered, the name taken exactly as typed; nothing when it may.
// Whether a pupil of that name is already there is asked of the folder apart.
std::optional<RefusDuNom> refusDuNom(std::string_view nom);

}  // namespace progression
