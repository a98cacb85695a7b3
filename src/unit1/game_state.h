#pragma once

#include <cstdint>
#include <string>

#include "progression/dossier.h"
#include "toolkit/colours.h"

// The values that every part of the game shares, with their initial values. One instance
// lives as long as the main window; nothing of it is saved as such.
struct GameState {
    std::int32_t niveau = 1;
    std::string activite = "lire";  // "lire", "representer" or "lire2"
    std::int32_t nombreMin = 0;     // exclusive lower bound of the numbers proposed
    std::int32_t nombreMax = 0;     // inclusive upper bound
    std::int32_t typeBoulier = 1;   // abacus kind on screen: 1, 2 or 3
    std::int32_t typeBoulierApprentissage = 1;
    bool manipulable = false;  // clicks on beads move them
    std::int32_t nombrePropose = 0;
    std::int32_t nombrePrecedent = 0;  // never proposed twice in a row; never reset
    std::int32_t compteurTemps = 0;    // ticks of Timer1 since start-up; never reset
    std::int32_t compteurPause = 0;
    std::int32_t repondu = 0;  // 1 from a right answer until the next proposal
    std::int32_t points = 0;
    std::int32_t temps = 0;  // ticks of the series clock, 0 to 100
    std::int32_t modeApprentissage = 0;
    std::int32_t serieEnregistree = 0;
    std::string nomJoueur;  // "null" from start-up until a player is chosen
    const std::string dossierEleves = progression::dossierDesElevesWindows;
    const tk::TColor couleurJauge = 0xAA10AA;
};
