/*
 * Paints a raised thumb on an opaque white 100 x 109 picture. The path functions give the shapes
 * of thumb, palm and fingers, which thumbsUp unites into one silhouette for the base fill and the
 * final outline; thumb and fingers are also shaded singly in between. The cuff comes first so that
 * the palm overlaps its top, and the outline last so that no fill covers it.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include "pictures.h"

namespace drawpictures {

namespace {

constexpr int thumbPictureWidth = 100;
constexpr int thumbPictureHeight = 109;

const QColor handLight(0xFF, 0xF3, 0xB0);
const QColor handBody(0xFF, 0xD4, 0x3B);
const QColor handShadow(0xF0, 0xA8, 0x10);
const QColor outline(0x7A, 0x48, 0x00);
const QColor cuffLight(0xB3, 0xE5, 0xFC);
const QColor cuffBody(0x29, 0x9B, 0xE8);
const QColor cuffDark(0x0D, 0x47, 0xA1);

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The thumb leans a little to the right, turning about its root in the palm.
QTransform thumbLean() {
    QTransform lean;
    // The last call acts on a point first: the root (33, 58) moves to the origin, the turn
    // follows, then the move back. As y points down, 7 degrees is clockwise and carries (33, 4) to
    // about (39.6, 4.4).
    lean.translate(33, 58);
    lean.rotate(7);
    lean.translate(-33, -58);
    return lean;
}

QPainterPath thumbPath() {
    return thumbLean().map(roundedRect(QRectF(20, 4, 25, 56), 12.5));
}

QPainterPath palmPath() {
    return roundedRect(QRectF(13, 42, 52, 54), 16);
}

// The curled fingers, index on top; the lower ones are shorter.
constexpr qreal fingerHeight = 13.5;
// Right edges, not widths: the last finger runs from x = 40 to 77 and is 37 wide. The loops in
// thumbsUp count to 4, so they must change with this array.
constexpr qreal fingerRight[] = {88, 86.5, 83, 77};

QPainterPath fingerPath(int index) {
    // Tops fall at 41, 54, 67 and 80, a step of 13 for a height of 13.5, so neighbours overlap by
    // half a unit and leave no gap.
    const qreal top = 41 + index * (fingerHeight - 0.5);
    return roundedRect(QRectF(40, top, fingerRight[index] - 40, fingerHeight), fingerHeight / 2);
}

void drawCuff(QPainter& painter) {
    const QRectF cuff(15, 90, 46, 17);
    QLinearGradient shade(cuff.topLeft(), cuff.topRight());
    shade.setColorAt(0.0, cuffLight);
    shade.setColorAt(0.35, cuffBody);
    shade.setColorAt(1.0, cuffDark);
    painter.setPen(QPen(cuffDark.darker(130), 2.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(cuff, 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 98.5), QPointF(56, 98.5));
}

void drawFinger(QPainter& painter, int index) {
    const QRectF box = fingerPath(index).boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0.0, handLight);
    shade.setColorAt(0.45, handBody);
    shade.setColorAt(1.0, handShadow);
    painter.setPen(QPen(outline, 1.6));
    painter.setBrush(shade);
    painter.drawPath(fingerPath(index));
}

void drawThumb(QPainter& painter) {
    const QRectF box = thumbPath().boundingRect();
    QLinearGradient shade(box.topLeft(), box.topRight());
    shade.setColorAt(0.0, handLight);
    shade.setColorAt(0.5, handBody);
    shade.setColorAt(1.0, handShadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(thumbPath());

    painter.save();
    // Combining with the current transform lets the nail and highlight use upright thumb
    // coordinates; the restore below keeps the fingers drawn next from leaning too.
    painter.setTransform(thumbLean(), true);
    QLinearGradient nail(QPointF(0, 8), QPointF(0, 21));
    nail.setColorAt(0.0, QColor(0xFF, 0xFE, 0xF2));
    nail.setColorAt(1.0, QColor(0xFF, 0xE4, 0x8C));
    painter.setPen(QPen(outline, 1.3));
    painter.setBrush(nail);
    painter.drawRoundedRect(QRectF(31, 8, 10, 13), 4.5, 4.5);

    painter.setPen(QPen(QColor(255, 255, 255, 170), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24.5, 16), QPointF(24.5, 40));
    painter.restore();
}

}  // namespace

QImage thumbsUp() {
    QImage image = blankPicture(thumbPictureWidth, thumbPictureHeight, false);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    drawCuff(painter);

    QPainterPath hand = palmPath().united(thumbPath());
    for (int i = 0; i < 4; ++i) {
        // Merely adding the paths would leave holes where they overlap, under the default odd-even
        // fill.
        hand = hand.united(fingerPath(i));
    }
    QLinearGradient shade(QPointF(13, 42), QPointF(65, 96));
    shade.setColorAt(0.0, handLight);
    shade.setColorAt(0.5, handBody);
    shade.setColorAt(1.0, handShadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(hand);

    drawThumb(painter);
    for (int i = 0; i < 4; ++i) {
        drawFinger(painter, i);
    }

    // The fold where the thumb leaves the palm.
    QPainterPath crease(QPointF(21, 63));
    crease.quadTo(QPointF(29, 69), QPointF(39, 64));
    painter.setPen(QPen(outline, 1.4, Qt::SolidLine, Qt::RoundCap));
    // The final outline relies on this too: with a finger's gradient still set, drawing the hand
    // would fill over the thumb, nail and fingers.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(crease);

    painter.setPen(QPen(outline, 2.4));
    painter.drawPath(hand.simplified());
    return image;
}

}  // namespace drawpictures
