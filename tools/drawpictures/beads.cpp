/*
 * Paints the abacus beads in code: single blue and red ones, and a block of five blue ones. Every
 * ball goes through drawBall, which lays down the body, a soft light near the lower rim and a
 * white glint in that order, with distances scaled by the radius.
 */
#include <QPainter>
#include <QRadialGradient>

#include "pictures.h"

namespace drawpictures {

namespace {

constexpr int beadWidth = 49;
constexpr int beadHeight = 50;
// Around x 24.5 and y 25 the ball covers 1 to 48 across and 1.5 to 48.5 down, so its edge stays
// inside the picture.
constexpr qreal beadDiameter = 47.0;
// The bead control's top is 25 px above the rod's centre line.
constexpr QPointF beadCentre(beadWidth / 2.0, 25.0);

constexpr int blockSize = 100;
constexpr qreal blockBallDiameter = 32.5;
// Centres 33 apart with a diameter of 32.5 leave a gap of 0.5, and the outer balls stop 50 - 33 -
// 16.25 = 0.75 from the picture's edge.
constexpr qreal blockSpacing = 33.0;

QImage bead(const Shades& shades) {
    QImage image = blankPicture(beadWidth, beadHeight, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBall(painter, beadCentre, beadDiameter, shades);
    return image;
}

}  // namespace

void drawBall(QPainter& painter, QPointF centre, qreal diameter, const Shades& shades) {
    const qreal r = diameter / 2.0;
    // The pen and brush change below; saving them lets the caller draw on with its own.
    painter.save();

    drawShadedEllipse(painter, centre, r, r, centre + QPointF(-0.38 * r, -0.42 * r), shades,
                      {.bodyEnd = 0.45, .rimStart = 0.85, .darkerBy = 135});

    // Light bounced back from below keeps the lower rim from looking flat.
    QRadialGradient bounce(centre + QPointF(0.3 * r, 0.55 * r), 0.5 * r);
    QColor bounceLight = shades.light;
    bounceLight.setAlpha(90);
    bounce.setColorAt(0.0, bounceLight);
    bounce.setColorAt(1.0, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bounce);
    painter.drawEllipse(centre + QPointF(0.3 * r, 0.55 * r), 0.45 * r, 0.3 * r);

    const QPointF glintCentre = centre + QPointF(-0.36 * r, -0.42 * r);
    QRadialGradient glint(glintCentre, 0.3 * r);
    glint.setColorAt(0.0, QColor(255, 255, 255, 235));
    glint.setColorAt(0.5, QColor(255, 255, 255, 110));
    glint.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(glint);
    // Flatter than its round gradient, the ellipse ends above and below at 0.8 of the fade.
    painter.drawEllipse(glintCentre, 0.3 * r, 0.24 * r);

    painter.restore();
}

QImage blueBead() {
    return bead(blueShades());
}

QImage redBead() {
    return bead(redShades());
}

QImage fiveBeadBlock() {
    QImage image = blankPicture(blockSize, blockSize, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF middle(blockSize / 2.0, blockSize / 2.0);
    const QPointF cross[] = {
        middle + QPointF(0, -blockSpacing), middle + QPointF(-blockSpacing, 0), middle,
        middle + QPointF(blockSpacing, 0),  middle + QPointF(0, blockSpacing),
    };
    for (const QPointF& centre : cross) {
        drawBall(painter, centre, blockBallDiameter, blueShades());
    }
    return image;
}

}  // namespace drawpictures
