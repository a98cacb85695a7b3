#pragma once

#include "progression/niveaux.h"

// The three activities (lire, lire2, représenter) as the exercises play them: the levels'
// parameters, which live with the progress file's rules that the teachers' view shares, under
// the game's own names, and the instruction each activity shows.
using progression::lire;
using progression::lire2;
using progression::niveauJoue;
using progression::niveauxDisponibles;
using progression::ParametresNiveau;
using progression::parametresNiveau;
using progression::plusPetitNombreLire2;
using progression::representer;
using progression::tableNiveaux;
using progression::ticksParSerie;

// The instruction of Label1 for each activity.
inline constexpr char consigneLire[] =
    "Indique le nombre de boules actives de ce boulier.\rElles sont du côté de la butée violette.";
inline constexpr char consigneRepresenter[] =
    "Place les boules pour représenter le nombre proposé.";
