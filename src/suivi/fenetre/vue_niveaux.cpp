/*
 * Draws the class chart of levels and sets the widget's minimum height from its number of rows.
 */
#include "suivi/fenetre/vue_niveaux.h"

#include <QPainter>
#include <cmath>

namespace suivi {

VueNiveaux::VueNiveaux(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);
}

void VueNiveaux::montrer(std::vector<LigneNiveaux> lignes) {
    lignes_ = std::move(lignes);
    // The 16 is the top and bottom margin of 8 each in paintEvent; change them together. Rounding
    // up keeps the last fraction of a pixel.
    setMinimumHeight(static_cast<int>(
        std::ceil(hauteurNiveauxClasse(font(), this, lignes_.size(), StyleCourbe{}) + 16)));
    update();
}

void VueNiveaux::paintEvent(QPaintEvent*) {
    QPainter p(this);
    dessinerNiveauxClasse(p, QRectF(rect()).adjusted(10, 8, -10, -8), lignes_, StyleCourbe{});
}

}  // namespace suivi
