#pragma once

#include <QString>
#include <cstdint>

// What a level asks of the pupil, in the teacher's words.
namespace suivi {

// "lire2, 2 à 6, boulier 2": the activity, the numbers proposed and the abacus kind. Above the
// last level, that every level was passed; below the first, that the level is none of the game.
QString contenuNiveau(std::int32_t niveau);

// "17 : lire2, 2 à 6, boulier 2".
QString sensNiveau(std::int32_t niveau);

}  // namespace suivi
