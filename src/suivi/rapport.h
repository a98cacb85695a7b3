#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "suivi/classe.h"

class QPagedPaintDevice;

namespace suivi {

struct Rapport {
    QString dossier;
    QDate date;                 // the day of printing, which ends the last 7 days
    std::vector<Eleve> eleves;  // in the order of the table on screen
};

// A4 pages: the class table, its header repeated on every page it takes, then eight small
// charts a page, one per pupil. Black and greys only, so that it reads the same printed in
// black and white. Returns the number of pages, 0 when the device cannot be painted on.
int dessinerRapport(QPagedPaintDevice& appareil, const Rapport& rapport);

// False, with the reason in French, when the file cannot be written.
bool exporterPdf(const QString& fichier, const Rapport& rapport, QString* erreur);

}  // namespace suivi
