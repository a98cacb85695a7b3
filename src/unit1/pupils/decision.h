#pragma once

#include <string>

// The end panel's decision after a series, in the words the pupil reads and hears.
inline std::string textePassage(int niveauAtteint) {
    return "Bravo !\rTu passes au niveau " + std::to_string(niveauAtteint) + ".";
}

inline std::string texteReste(int niveau) {
    return "Pas assez de points.\rTu restes au niveau " + std::to_string(niveau) + ".";
}
