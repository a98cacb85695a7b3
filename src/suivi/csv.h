#pragma once

#include <QByteArray>
#include <vector>

#include "suivi/classe.h"

namespace suivi {

// One row per readable result line, pupils in the order given and their series oldest first:
// pupil, ISO 8601 date, level, lowest number, highest number, points. UTF-8 with a byte-order
// mark, which spreadsheets need to take accented names as UTF-8; fields separated by
// semicolons, as French spreadsheets expect; rows ended by CR LF.
QByteArray csvClasse(const std::vector<Eleve>& eleves);

}  // namespace suivi
