#pragma once

#include <QRectF>
#include <vector>

#include "progression/lecture.h"

class QPainter;

namespace suivi {

// Ten points in a series pass the pupil to the next level.
inline constexpr int seuilPassage = 10;

// On paper the lines are told apart by their dashes and marks, not by colour alone.
struct StyleCourbe {
    bool couleurs = true;
    qreal taillePolice = 9;  // points
};

// A pupil's history: the points of every series in order with the pass line, under them the
// level played as a step line, the dates below.
void dessinerCourbe(QPainter& peintre, const QRectF& cadre,
                    const std::vector<progression::Resultat>& resultats, const StyleCourbe& style);

}  // namespace suivi
