#pragma once

#include <QStringList>
#include <vector>

#include "suivi/papier/rapport.h"

class QPagedPaintDevice;

namespace suivi {

// One A4 page per pupil of the order, for the family or the school report: the pupil's
// figures over the period, the chart and the levels played. Returns the number of pages, 0
// when the device cannot be painted on.
int dessinerFiches(QPagedPaintDevice& appareil, const Rapport& rapport);

// The sheets of the pupils of the order as one PDF document; empty when it could not be drawn.
QByteArray pdfFiches(const Rapport& rapport);

// The files of the pupils' sheets, "Fiche d'Adèle.pdf", in the order of `noms`: what a FAT
// memory stick refuses in a name becomes "_", and two names it would take for one (it ignores
// case) are told apart by a number, "Fiche de léo (2).pdf".
QStringList fichiersDesFiches(const QStringList& noms);

// One PDF a pupil of the order, into `dossier`, which is made when it does not exist; never
// in the pupil folder or below it. A file already there is replaced only when it is a plain
// file. `ecrits`: the files written; `erreurs`: what failed, one a line, in French. False
// when anything failed.
bool ecrireFiches(const Rapport& rapport, const QString& dossier, const QString& dossierEleves,
                  QStringList* ecrits, QString* erreurs);

}  // namespace suivi
