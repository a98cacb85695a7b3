#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "toolkit/colours.h"

class QWidget;

namespace tk {
struct FontSpec;
}

namespace tk::qt {

inline QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string toStdString(const QString& text) {
    return text.toStdString();
}
inline QColor toQColor(TColor colour) {
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

// A carriage return in a caption or a message starts a new line.
QString captionText(const std::string& caption);

QString pictureResource(const std::string& picture);

// Faces the layout names but a Debian desktop may lack are mapped to metric-compatible or
// look-alike faces that its packages provide.
void installFontSubstitutes();

QFont fontOf(const FontSpec& entry, QFont base);
void setTextColour(QWidget& widget, TColor colour);
void setBackgroundColour(QWidget& widget, TColor colour);

}  // namespace tk::qt
