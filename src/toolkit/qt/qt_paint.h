#pragma once

#include <QColor>
#include <optional>

class QPainter;
class QRect;

namespace tk::qt {

// Fills `area` with the brush (none = no fill) and outlines it with a pen of `penWidth`
// centred on its outermost pixels, so that a 1-pixel pen covers exactly the border pixels
// of `area`. Drawn with whole-pixel fills, free of any anti-aliasing.
void paintRectangle(QPainter& painter, const QRect& area, int penWidth, const QColor& pen,
                    const std::optional<QColor>& brush);

}  // namespace tk::qt
