#include "toolkit/qt/qt_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <optional>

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
    // A control asks for the substitute itself when the face is missing (installedFace).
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

// Qt turns to a missing face's substitutes only after it has asked fontconfig for that face's
// whole list of fallbacks, which it keeps: a tenth of a megabyte of the start-up's memory for
// the layout's three missing faces. The substitute is asked for at once instead. The font
// database is read by the first font used anyway; its families are listed once, by the names
// Qt itself matches a face against.
QString installedFace(const QString& face) {
    static const QStringList families = QFontDatabase::families();
    // Qt keeps its substitutes in lower case: the family goes by the database's own name.
    const auto installed = [](const QString& family) -> std::optional<QString> {
        for (const QString& known : families) {
            if (known.compare(family, Qt::CaseInsensitive) == 0) {
                return known;
            }
        }
        return std::nullopt;
    };
    if (installed(face)) {
        return face;
    }
    for (const QString& substitute : QFont::substitutes(face)) {
        if (const auto known = installed(substitute)) {
            return *known;
        }
    }
    return face;
}

}  // namespace tk::qt
