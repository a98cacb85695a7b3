/*
 * Turns the layout's captions, picture names, fonts and colours into Qt values and colours widgets
 * through their palettes. Each palette is copied, changed and set back, so the other roles keep
 * their colours.
 */
#include <QPalette>
#include <QWidget>

#include "toolkit/layout.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fonts.h"

namespace tk::qt {

QString captionText(const std::string& caption) {
    QString text = toQString(caption);
    // The pair goes first: were lone returns replaced before it, "a\r\nb" would become "a\n\nb",
    // with an empty line between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString pictureResource(const std::string& picture) {
    return QStringLiteral(":/pictures/") + toQString(picture) + QStringLiteral(".png");
}

QFont fontOf(const FontSpec& entry, QFont base) {
    // An empty face or a height of zero or less keeps the base font's own; bold is overwritten
    // either way.
    if (!entry.face.empty()) {
        base.setFamily(installedFace(toQString(entry.face)));
    }
    if (entry.pixelHeight > 0) {
        base.setPixelSize(entry.pixelHeight);
    }
    base.setBold(entry.bold);
    return base;
}

// Disabled controls keep the toolkit's greyed text, so that a disabled button looks it.
void setTextColour(QWidget& widget, TColor colour) {
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // Labels, entry fields and buttons each draw their text from a different role.
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(group, role, toQColor(colour));
        }
    }
    widget.setPalette(palette);
}

void setPaletteColour(QWidget& widget, QPalette::ColorRole role, TColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, toQColor(colour));
    widget.setPalette(palette);
}

void fillBackground(QWidget& widget, const std::optional<TColor>& colour) {
    if (colour) {
        setPaletteColour(widget, QPalette::Window, *colour);
    }
    // By default Qt leaves a child widget's ground unfilled, even with a Window colour set.
    widget.setAutoFillBackground(true);
}

}  // namespace tk::qt
