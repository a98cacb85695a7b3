#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "suivi/lecture/synthese.h"

class QPagedPaintDevice;

namespace suivi {

struct Rapport {
    std::shared_ptr<const Synthese> synthese;
    std::vector<std::size_t> ordre;  // the pupils, in the order of the table on screen
};

// A4 pages in landscape: the class table, its header repeated on every page it takes, the
// class chart of levels, then six small charts a page, one per pupil. Black and greys only, so that
// it reads the same printed in black and white. Returns the number of pages, 0 when the device
// cannot be painted on.
int dessinerRapport(QPagedPaintDevice& appareil, const Rapport& rapport);

// The report as a PDF document; empty when it could not be drawn.
QByteArray pdfRapport(const Rapport& rapport);

// False, with the reason in French, when the file cannot be written.
bool exporterPdf(const QString& fichier, const Rapport& rapport, QString* erreur);

}  // namespace suivi
