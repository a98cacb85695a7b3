/*
 * Paints an abacus on a glossy rounded tile, in coordinates of a 126-unit grid that a painter
 * scale maps to the wanted pixel size. logoAtSize works from back to front: the tile with its
 * shadow, the wooden frame, then three rods with their beads. The tile and frame helpers leave
 * their pen and brush set on the painter, so each sets its own before drawing.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "pictures.h"

namespace drawpictures {

namespace {

// Both the default pixel size and the length of the coordinate grid, so raising it alone would
// shrink the drawing within the picture.
constexpr int logoSize = 126;
// The control that shows the logo is 124 x 122: keep the right and bottom edges for the shadow.
const QRectF tile(2, 2, 116, 116);
constexpr qreal tileRadius = 24;

const QColor tileTop(0xFF, 0xE0, 0xFB);
const QColor tileBottom(0xC9, 0x8B, 0xF0);
const QColor tileEdge(0x7B, 0x2F, 0xA8);
const QColor woodLight(0xE8, 0xA8, 0x62);
const QColor woodDark(0x8B, 0x4A, 0x16);

void drawTile(QPainter& painter) {
    // Four faint layers build a soft shadow: about 9 % opaque in the outermost ring, about 30 %
    // where they all overlap. At i = 4 the layer spans x 2 to 124 and y 3 to 125, just inside the
    // grid.
    for (int i = 4; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 0, 80, 22));
        painter.drawRoundedRect(tile.translated(2, 3).adjusted(-i * 0.5, -i * 0.5, i, i),
                                tileRadius, tileRadius);
    }
    QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
    shade.setColorAt(0.0, tileTop);
    shade.setColorAt(1.0, tileBottom);
    painter.setPen(QPen(tileEdge, 2.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), tileRadius, tileRadius);

    const QRectF gloss = tile.adjusted(6, 4, -6, -tile.height() * 0.62);
    QLinearGradient glossShade(gloss.topLeft(), gloss.bottomLeft());
    glossShade.setColorAt(0.0, QColor(255, 255, 255, 190));
    glossShade.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glossShade);
    painter.drawRoundedRect(gloss, tileRadius - 4, tileRadius - 6);
}

void drawFrame(QPainter& painter, const QRectF& frame) {
    QLinearGradient wood(frame.topLeft(), frame.bottomRight());
    wood.setColorAt(0.0, woodLight);
    wood.setColorAt(1.0, woodDark);
    QPainterPath outer;
    outer.addRoundedRect(frame, 8, 8);
    QPainterPath inner;
    inner.addRoundedRect(frame.adjusted(7, 7, -7, -7), 3, 3);
    painter.setPen(QPen(woodDark.darker(140), 1.5));
    painter.setBrush(wood);
    // Subtracting the opening leaves a ring 7 units wide, so the tile still shows through the
    // translucent white laid there afterwards.
    painter.drawPath(outer.subtracted(inner));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawRoundedRect(frame.adjusted(7, 7, -7, -7), 3, 3);
}

}  // namespace

QImage logo() {
    return logoAtSize(logoSize);
}

QImage logoAtSize(int size) {
    QImage image = blankPicture(size, size, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One drawing on the grid of the game's own logo, so the icons of every size match it.
    painter.scale(qreal(size) / logoSize, qreal(size) / logoSize);
    drawTile(painter);

    const QRectF frame(16, 20, 88, 80);
    drawFrame(painter, frame);

    const qreal rows[] = {40, 60, 80};
    const int active[] = {3, 5, 2};
    const qreal ballDiameter = 12.5;
    const Shades& yellow = yellowShades();
    for (int row = 0; row < 3; ++row) {
        const qreal y = rows[row];
        QLinearGradient rod(0, y - 1.5, 0, y + 1.5);
        rod.setColorAt(0.0, yellow.light);
        rod.setColorAt(1.0, yellow.dark);
        painter.fillRect(QRectF(frame.left() + 7, y - 1.5, frame.width() - 14, 3), rod);
        for (int bead = 0; bead < 5; ++bead) {
            const bool pushed = bead < active[row];
            // Pushed beads pack to the left and the rest shift by 12: the first row has centres at
            // 30, 42.5 and 55, then 79.5 and 92.
            const qreal x = frame.left() + 14 + bead * ballDiameter + (pushed ? 0 : 12);
            drawBall(painter, QPointF(x, y), ballDiameter, bead < 3 ? blueShades() : redShades());
        }
    }
    return image;
}

}  // namespace drawpictures
