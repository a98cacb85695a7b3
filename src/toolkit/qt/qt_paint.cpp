/*
 * Paints a rectangle as solid fills, the brush first and the four pen bands over its edges.
 */
#include "toolkit/qt/qt_paint.h"

#include <QPainter>
#include <QRect>

namespace tk::qt {

void paintRectangle(QPainter& painter, const QRect& area, int penWidth, const QColor& pen,
                    const std::optional<QColor>& brush) {
    if (area.isEmpty()) {
        return;
    }
    if (brush) {
        painter.fillRect(area, *brush);
    }
    if (penWidth < 1) {
        return;
    }
    // An even pen puts its extra pixel inside: width 4 gives 2 inside, 1 outside and the border
    // pixel itself.
    const int inside = penWidth / 2;
    const int outside = penWidth - 1 - inside;
    const QRect outer = area.adjusted(-outside, -outside, outside, outside);
    const int band = penWidth;
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), band), pen);
    // QRect's bottom() is the last row within, hence the +1: bottom 9 and band 3 start at row 7.
    painter.fillRect(QRect(outer.left(), outer.bottom() - band + 1, outer.width(), band), pen);
    painter.fillRect(QRect(outer.left(), outer.top(), band, outer.height()), pen);
    painter.fillRect(QRect(outer.right() - band + 1, outer.top(), band, outer.height()), pen);
}

}  // namespace tk::qt
