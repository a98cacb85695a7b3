#pragma once

#include "suivi/papier/rapport.h"

class QPagedPaintDevice;

namespace suivi {

// One A4 page per pupil of the order, for the family or the school report: the pupil's
// figures over the period, the chart and the levels played. Returns the number of pages, 0
// when the device cannot be painted on.
int dessinerFiches(QPagedPaintDevice& appareil, const Rapport& rapport);

}  // namespace suivi
