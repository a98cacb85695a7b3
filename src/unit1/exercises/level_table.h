#pragma once

#include "progression/niveaux.h"

// The level table lives with the progress file's rules, which the teachers' view shares; the
// game reads it under its own names.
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
