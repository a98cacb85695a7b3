#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "progression/lecture.h"

class QPainter;

namespace suivi {

// On paper the lines are told apart by their dashes and marks, not by colour alone.
struct StyleCourbe {
    bool couleurs = true;
    qreal taillePolice = 9;  // points
    QString messageVide = QStringLiteral("Aucune série enregistrée");
};

// A pupil's history: the points of every series in order with the pass line, under them the
// level played as a step line named by what the level asks, the dates below. A history too
// long for a mark per series shows the spread of the points and their mean instead.
void dessinerCourbe(QPainter& peintre, const QRectF& cadre,
                    const std::vector<progression::Resultat>& resultats, const StyleCourbe& style);

}  // namespace suivi
