#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

namespace drawpictures {

// Three tones of one hue: the lit side, the body and the shadowed rim.
struct Shades {
    QColor light;
    QColor body;
    QColor dark;
};

const Shades& blueShades();
const Shades& redShades();
const Shades& yellowShades();
const Shades& violetShades();

// An ellipse of `rx` by `ry` shaded from the lit spot at `focal` through the body, darkened by
// `darkerBy` per cent at `rimStart`, to the dark rim, with a one-pixel dark outline.
struct Shading {
    qreal bodyEnd;
    qreal rimStart;
    int darkerBy;
};
void drawShadedEllipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, QPointF focal,
                       const Shades& shades, Shading shading);

// A shaded ball lit from the upper left, antialiased, exactly `diameter` across.
void drawBall(QPainter& painter, QPointF centre, qreal diameter, const Shades& shades);

// An empty picture ready to paint on: transparent, or opaque white when `transparent` is false.
QImage blankPicture(int width, int height, bool transparent);

QImage rodWithStop();
QImage rodWithMiddleBar();
QImage blueBead();
QImage redBead();
QImage fiveBeadBlock();
QImage thumbsUp();
QImage logo();
// The logo drawn at `size` x `size` pixels: the application icon at each size of the theme.
QImage logoAtSize(int size);

struct Picture {
    QString fileName;
    QImage (*draw)();
};

// Every picture of the game under the file name the game loads it by.
const std::vector<Picture>& allPictures();

}  // namespace drawpictures
