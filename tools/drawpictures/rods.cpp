/*
 * Paints a horizontal rod between two upright discs on a transparent 800 x 150 picture, with an
 * optional bar across its middle. rodPicture fixes the stacking order: discs first, the rod over
 * their faces, the bar over the rod. The two entry points choose the left disc's colour and
 * whether the bar appears. Vertical positions derive from the rod's centre line at y = 75, so
 * moving the rod moves the discs and bar with it.
 */
#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "pictures.h"

namespace drawpictures {

namespace {

constexpr int rodPictureWidth = 800;
constexpr int rodPictureHeight = 150;
// The beads are centred on the rod, so it must stay on exactly these ten rows.
constexpr int rodTop = 70;
constexpr int rodThickness = 10;
constexpr qreal rodCentreY = rodTop + rodThickness / 2.0;

// The beads cover picture columns 52 to 742; the discs stay clear of them.
constexpr qreal discFaceWidth = 34.0;
constexpr qreal discHeight = 140.0;
constexpr qreal discDepth = 6.0;
// The left face spans x 9 to 43 and its back reaches out to 3; the right disc mirrors this, with
// its face from 757 to 791.
constexpr qreal leftDiscFaceX = 26.0;
constexpr qreal rightDiscFaceX = rodPictureWidth - leftDiscFaceX;

// Centres the bar on the picture: 395 + 10 / 2 is 400, half of 800. A new width needs a new left
// edge.
constexpr int barLeft = 395;
constexpr int barWidth = 10;
constexpr int barHeight = 120;

void drawRod(QPainter& painter) {
    const Shades& yellow = yellowShades();
    QLinearGradient shade(0, rodTop, 0, rodTop + rodThickness);
    shade.setColorAt(0.0, yellow.dark);
    shade.setColorAt(0.25, yellow.light);
    shade.setColorAt(0.5, yellow.body);
    shade.setColorAt(1.0, yellow.dark.darker(120));
    painter.fillRect(QRectF(leftDiscFaceX, rodTop, rightDiscFaceX - leftDiscFaceX, rodThickness),
                     shade);

    // The rod goes into the middle of each disc.
    painter.setPen(Qt::NoPen);
    painter.setBrush(yellow.dark);
    // Small ellipses round off the rod's flat ends, reaching 2.5 pixels beyond them.
    for (qreal x : {leftDiscFaceX, rightDiscFaceX}) {
        painter.drawEllipse(QPointF(x, rodCentreY), 2.5, rodThickness / 2.0);
    }
}

// An upright disc seen slightly from the side: its outer edge shows as a dark band.
// `outward` is -1 for the left disc and +1 for the right one.
void drawDisc(QPainter& painter, qreal faceX, int outward, const Shades& shades) {
    const qreal rx = discFaceWidth / 2.0;
    const qreal ry = discHeight / 2.0;
    const QPointF face(faceX, rodCentreY);
    const QPointF back = face + QPointF(outward * discDepth, 0);

    painter.save();
    painter.setPen(QPen(shades.dark.darker(130), 1.0));
    painter.setBrush(shades.dark);
    painter.drawEllipse(back, rx - 0.5, ry - 0.5);
    painter.setPen(Qt::NoPen);
    // Joins the back ellipse to the face as one solid band. std::min finds the left side for
    // either direction: x 20 to 26 on the left disc, 774 to 780 on the right.
    painter.drawRect(
        QRectF(std::min(face.x(), back.x()), rodCentreY - ry + 0.5, discDepth, discHeight - 1.0));

    drawShadedEllipse(painter, face, rx, ry, face + QPointF(-0.3 * rx, -0.45 * ry), shades,
                      {.bodyEnd = 0.5, .rimStart = 0.9, .darkerBy = 125});

    const QPointF glintCentre = face + QPointF(-0.35 * rx, -0.55 * ry);
    // The gradient radius is 28 but the ellipse reaches only 17.5 upwards, so the glint still has
    // an alpha of about 64 at its tip.
    QRadialGradient glint(glintCentre, 0.4 * ry);
    glint.setColorAt(0.0, QColor(255, 255, 255, 170));
    glint.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glint);
    painter.drawEllipse(glintCentre, 0.3 * rx, 0.25 * ry);
    painter.restore();
}

void drawMiddleBar(QPainter& painter) {
    const Shades& violet = violetShades();
    QLinearGradient shade(barLeft, 0, barLeft + barWidth, 0);
    shade.setColorAt(0.0, violet.dark);
    shade.setColorAt(0.3, violet.light);
    shade.setColorAt(0.6, violet.body);
    shade.setColorAt(1.0, violet.dark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(barLeft, rodCentreY - barHeight / 2.0, barWidth, barHeight),
                            barWidth / 2.0, barWidth / 2.0);
}

QImage rodPicture(const Shades& leftDisc, bool middleBar) {
    QImage image = blankPicture(rodPictureWidth, rodPictureHeight, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawDisc(painter, leftDiscFaceX, -1, leftDisc);
    drawDisc(painter, rightDiscFaceX, +1, yellowShades());
    drawRod(painter);
    if (middleBar) {
        drawMiddleBar(painter);
    }
    return image;
}

}  // namespace

QImage rodWithStop() {
    return rodPicture(violetShades(), false);
}

QImage rodWithMiddleBar() {
    return rodPicture(yellowShades(), true);
}

}  // namespace drawpictures
