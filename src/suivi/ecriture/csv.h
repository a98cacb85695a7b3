#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "suivi/lecture/synthese.h"

// UTF-8 with a byte-order mark, which spreadsheets need to take accented names as UTF-8;
// fields separated by semicolons, as French spreadsheets expect; rows ended by CR LF.
namespace suivi {

// One field: quoted when it holds a separator, a quote or a line end; a text that a
// spreadsheet would take for a formula (=, +, -, @, tab or carriage return first) starts with
// an apostrophe, as spreadsheets' own exports do.
QByteArray champCsv(const QString& texte);

// One row per series of the period, pupils in the order given and their series in the order
// played: pupil, ISO 8601 date, level, lower and upper bound as the file writes them, points,
// the numbers proposed ("1 à 5").
QByteArray csvSeries(const Synthese& synthese, const std::vector<std::size_t>& ordre);

// The class table, one row per pupil in the order given, the cells as on screen.
QByteArray csvTableau(const Synthese& synthese, const std::vector<std::size_t>& ordre);

}  // namespace suivi
