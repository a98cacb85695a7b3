#pragma once

#include <QString>
#include <vector>

#include "suivi/lecture/synthese.h"

namespace suivi {

// One bar of the class chart: a level in the teacher's words and how many pupils stand there.
struct LigneNiveaux {
    QString libelle;
    int eleves = 0;
};

// Every level from the lowest to the highest that a pupil stands at, empty ones included so
// that the gaps show; then the levels outside the table, and the pupils whose level is unknown.
std::vector<LigneNiveaux> lignesNiveaux(const Synthese& synthese);

}  // namespace suivi
