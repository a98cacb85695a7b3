/*
 * Draws one pupil's results as a chart, or a centred message in its place. montrer and effacer
 * only store what to show and ask for a repaint; paintEvent then picks the message whenever it is
 * not empty.
 */
#include "suivi/fenetre/vue_courbe.h"

#include <QPainter>

#include "suivi/papier/courbe.h"

namespace suivi {

VueCourbe::VueCourbe(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 160);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);
}

void VueCourbe::montrer(std::vector<progression::Resultat> resultats, const QString& vide) {
    resultats_ = std::move(resultats);
    vide_ = vide;
    // Needed because a message left by effacer would keep hiding the chart.
    message_.clear();
    update();
}

void VueCourbe::effacer(const QString& message) {
    resultats_.clear();
    message_ = message;
    update();
}

void VueCourbe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!message_.isEmpty()) {
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    // At the minimum size of 320 by 160, the margins leave 300 by 146 for the chart.
    StyleCourbe style;
    style.messageVide = vide_;
    dessinerCourbe(p, QRectF(rect()).adjusted(10, 8, -10, -6), resultats_, style);
}

}  // namespace suivi
