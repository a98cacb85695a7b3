#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <optional>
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

QFont fontOf(const FontSpec& entry, QFont base);
void setTextColour(QWidget& widget, TColor colour);
// Sets one colour of the widget's palette, for every state of the widget.
void setPaletteColour(QWidget& widget, QPalette::ColorRole role, TColor colour);
// Paints the widget's whole ground: in `colour` where one is given, else in its parent's.
void fillBackground(QWidget& widget, const std::optional<TColor>& colour);

}  // namespace tk::qt
