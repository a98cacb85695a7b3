#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "suivi/lecture/comparaison.h"

class QPagedPaintDevice;

namespace suivi {

struct RapportDeuxPeriodes {
    QString classe;
    QDate aujourdhui;
    QStringList noms;  // in the order of the comparison's pupils
    Comparaison comparaison;
};

// A4 pages in landscape: the two periods' dates, then their table, the class's row first and
// the header repeated on every page. Black and greys only. Returns the number of pages, 0 when
// the device cannot be painted on.
int dessinerDeuxPeriodes(QPagedPaintDevice& appareil, const RapportDeuxPeriodes& rapport);

// The same as a PDF document; empty when it could not be drawn.
QByteArray pdfDeuxPeriodes(const RapportDeuxPeriodes& rapport);

}  // namespace suivi
