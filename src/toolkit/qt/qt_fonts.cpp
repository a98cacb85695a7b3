#include "toolkit/qt/qt_fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace tk::qt {
namespace {

// Open Sans is already open for the player box on the entry screen, so it costs no font file
// more. At 11 pixels its line fits the window's 20-pixel menu bar, where the desktop's
// default may not (Nimbus Sans at 12 pixels pushes the menus out behind a "»" button).
constexpr const char* controlFace = "Open Sans";
constexpr int controlPixels = 11;

}  // namespace

void installFonts() {
    // Liberation Serif and Sans have the advance widths of Times New Roman and Arial; Open
    // Sans has the proportions closest to Ubuntu among the faces Debian's main archive ships.
    // Qt turns to a substitute only when the face itself is missing, so no lookup is needed
    // here: asking the font database would cost a fifth of the start-up.
    const struct {
        const char* face;
        QStringList substitutes;
    } table[] = {
        {"Times New Roman", {"Liberation Serif"}},
        {"Arial", {"Liberation Sans"}},
        {"Ubuntu", {"Open Sans", "DejaVu Sans"}},
    };
    for (const auto& row : table) {
        QFont::insertSubstitutions(row.face, row.substitutes);
    }

    // The application's font also replaces the fonts a desktop theme gives to menus, message
    // boxes and tooltips, so the window looks the same on every desktop.
    QFont font(QString::fromLatin1(controlFace));
    font.setPixelSize(controlPixels);
    QApplication::setFont(font);
}

}  // namespace tk::qt
