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
    // The legend above the chart; a page of several charts has one for all of them.
    bool legende = true;
};

// A pupil's history: the points of every series in order with the pass line, under them the
// level played as a step line named by what the level asks, the dates below. A history too
// long for a mark per series shows the spread of the points and their mean instead.
void dessinerCourbe(QPainter& peintre, const QRectF& cadre,
                    const std::vector<progression::Resultat>& resultats, const StyleCourbe& style);

// The legend alone, on a line, as the charts of that style draw it.
void dessinerLegendeCourbe(QPainter& peintre, const QRectF& ligne, const StyleCourbe& style);

}  // namespace suivi
