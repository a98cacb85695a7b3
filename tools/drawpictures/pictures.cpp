/*
 * Holds what the picture painters share: colour tones, a cleared canvas, a shaded ellipse, and the
 * table pairing output names with drawing functions. Tones and table are function-local statics,
 * built on first call and kept for the rest of the run, so callers can hold the returned
 * references.
 */
#include "pictures.h"

#include <QPainter>
#include <QPen>
#include <QRadialGradient>

namespace drawpictures {

const Shades& blueShades() {
    static const Shades shades{QColor(0xA6, 0xD8, 0xFF), QColor(0x2F, 0x7B, 0xEA),
                               QColor(0x0B, 0x2C, 0x7A)};
    return shades;
}

const Shades& redShades() {
    static const Shades shades{QColor(0xFF, 0xB8, 0xAA), QColor(0xE5, 0x39, 0x35),
                               QColor(0x76, 0x0C, 0x0C)};
    return shades;
}

const Shades& yellowShades() {
    static const Shades shades{QColor(0xFF, 0xFA, 0xCF), QColor(0xFF, 0xD2, 0x1F),
                               QColor(0xB0, 0x78, 0x00)};
    return shades;
}

const Shades& violetShades() {
    static const Shades shades{QColor(0xE6, 0xB8, 0xF7), QColor(0x9C, 0x3F, 0xD0),
                               QColor(0x48, 0x12, 0x70)};
    return shades;
}

QImage blankPicture(int width, int height, bool transparent) {
    QImage image(width, height,
                 transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; without this fill, noise would remain around the
    // shapes.
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

void drawShadedEllipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, QPointF focal,
                       const Shades& shades, Shading shading) {
    // The gradient is a circle of radius ry even when rx is smaller, so a tall narrow ellipse
    // shows the dark rim tones at its top and bottom but hardly at its sides.
    QRadialGradient shade(centre, ry, focal);
    shade.setColorAt(0.0, shades.light);
    shade.setColorAt(shading.bodyEnd, shades.body);
    // QColor::darker divides the brightness: 125 gives 80 % of it, and 100 leaves the body tone
    // unchanged.
    shade.setColorAt(shading.rimStart, shades.body.darker(shading.darkerBy));
    shade.setColorAt(1.0, shades.dark);
    painter.setPen(QPen(shades.dark, 1.0));
    painter.setBrush(shade);
    // Half the pen width comes off each radius, so the outline stays within rx and ry.
    painter.drawEllipse(centre, rx - 0.5, ry - 0.5);
}

const std::vector<Picture>& allPictures() {
    static const std::vector<Picture> pictures{
        {QStringLiteral("tige_butee_gauche.png"), rodWithStop},
        {QStringLiteral("tige_barre_milieu.png"), rodWithMiddleBar},
        {QStringLiteral("bille_bleue.png"), blueBead},
        {QStringLiteral("bille_rouge.png"), redBead},
        {QStringLiteral("quinte.png"), fiveBeadBlock},
        {QStringLiteral("pouce.png"), thumbsUp},
        {QStringLiteral("logo.png"), logo},
    };
    return pictures;
}

}  // namespace drawpictures
