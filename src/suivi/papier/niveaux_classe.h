#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "suivi/lecture/niveaux_atteints.h"
#include "suivi/papier/courbe.h"

class QFont;
class QPaintDevice;
class QPainter;

namespace suivi {

// The rows as horizontal bars, each named "17 : lire2, 2 à 6, boulier 2" with its count.
void dessinerNiveauxClasse(QPainter& peintre, const QRectF& cadre,
                           const std::vector<LigneNiveaux>& lignes, const StyleCourbe& style);

// The height that shows every row at the style's size.
qreal hauteurNiveauxClasse(const QFont& police, QPaintDevice* appareil, std::size_t lignes,
                           const StyleCourbe& style);

}  // namespace suivi
