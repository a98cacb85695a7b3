#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "progression/lecture.h"

// What a level asks of the pupil, in the teacher's words.
namespace suivi {

// The numbers proposed, short where a header names them ("2 à 6"), or named ("nombres
// proposés de 2 à 6") where nothing else does, as on a page for the family.
enum class Forme { courte, nommee };

// "lire deux groupes, 2 à 6, boulier 2": the activity, the numbers proposed and the abacus
// kind. Above the last level, that every level was passed; below the first, that the level is
// none of the game.
QString contenuNiveau(std::int32_t niveau, Forme forme = Forme::courte);

// "17 : lire deux groupes, 2 à 6, boulier 2".
QString sensNiveau(std::int32_t niveau, Forme forme = Forme::courte);

// "1 à 5" for a series the file writes "Nombres 0 à 5": its lower bound is never proposed.
QString nombresProposes(const progression::Resultat& serie);

// The level a pupil stands at, as every view says it. Whoever passed level 32 has passed all
// 32, whatever level the game has them replay since: above the last level, it replays 29.
inline constexpr char tousLesNiveaux[] = "les 32 niveaux réussis";
std::int32_t niveauRejoue(std::int32_t niveau);
// The table's cells: "17" or "tous réussis"; "lire deux groupes, 2 à 6, boulier 2" or
// "rejoue le 30 : lire, 3 à 10, boulier 3".
QString celluleNiveau(const std::optional<std::int32_t>& niveau, bool tousReussis);
QString celluleContenu(const std::optional<std::int32_t>& niveau, bool tousReussis);
// In full: "niveau 17 : lire deux groupes, 2 à 6, boulier 2" or "les 32 niveaux réussis,
// rejoue le niveau 30 : lire, 3 à 10, boulier 3"; "niveau inconnu".
QString niveauAtteint(const std::optional<std::int32_t>& niveau, bool tousReussis,
                      Forme forme = Forme::courte);

}  // namespace suivi
