#pragma once

#include <QString>
#include <vector>

#include "suivi/lecture/synthese.h"

// The line above the table: the class at a glance, or why there is no class to show.
namespace suivi {

// `erreurDossier`: why the folder could not be listed; `existe`: whether it is there at all;
// `horsClasse`: the entries that are no pupil's, left out.
QString texteEntete(const Synthese& synthese, const QString& erreurDossier, bool existe,
                    const std::vector<Eleve>& horsClasse = {});

// What the line above says of each entry left out, and why: for its tooltip.
QString detailHorsClasse(const std::vector<Eleve>& horsClasse);

}  // namespace suivi
