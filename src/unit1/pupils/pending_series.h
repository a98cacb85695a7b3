#pragma once

#include <cstdint>
#include <string>

#include "progression/format.h"

// A series played but not yet in its pupil's file: kept as it was played until it is written,
// never taken again from the player or the level on screen now, so that no change of screen
// or player can give it to another pupil.
struct SerieEnAttente {
    std::string eleve;
    std::string date;
    std::int32_t niveau = 0;  // the level played
    std::int32_t nombreMin = 0;
    std::int32_t nombreMax = 0;
    std::int32_t points = 0;
    std::int32_t niveauAtteint = 0;  // the level the series' decision gives the file

    std::string ligne() const {
        return progression::ligneResultat(date, niveau, nombreMin, nombreMax, points);
    }
};
