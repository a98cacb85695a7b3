#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "suivi/courbe.h"
#include "suivi/synthese.h"

class QFont;
class QPaintDevice;
class QPainter;

namespace suivi {

// One bar of the class chart: a level in the teacher's words and how many pupils stand there.
struct LigneNiveaux {
    QString libelle;
    int eleves = 0;
};

// Every level from the lowest to the highest that a pupil stands at, empty ones included so
// that the gaps show; then the levels outside the table, and the pupils whose level is unknown.
std::vector<LigneNiveaux> lignesNiveaux(const Synthese& synthese);

// The rows as horizontal bars, each named "17 : lire2, 2 à 6, boulier 2" with its count.
void dessinerNiveauxClasse(QPainter& peintre, const QRectF& cadre,
                           const std::vector<LigneNiveaux>& lignes, const StyleCourbe& style);

// The height that shows every row at the style's size.
qreal hauteurNiveauxClasse(const QFont& police, QPaintDevice* appareil, std::size_t lignes,
                           const StyleCourbe& style);

}  // namespace suivi
