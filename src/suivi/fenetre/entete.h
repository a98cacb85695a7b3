#pragma once

#include <QString>

#include "suivi/lecture/synthese.h"

// The line above the table: the class at a glance, or why there is no class to show.
namespace suivi {

// `erreurDossier`: why the folder could not be listed; `existe`: whether it is there at all.
QString texteEntete(const Synthese& synthese, const QString& erreurDossier, bool existe);

}  // namespace suivi
