/*
 * Command-line tool that takes a folder, a name and sizes in pixels, and saves one PNG per size.
 * It exits with 2 for bad arguments and 1 for a failed write, stopping there, so the files of
 * earlier sizes stay.
 */
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "pictures.h"

// Draws the application icon at each size given, where the hicolor icon theme looks for it:
// <folder>/<size>x<size>/apps/<name>.png.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: drawicons <folder> <name> <size>...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text with no leading number, so this one test refuses words, zero and
        // negatives.
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        const QString path =
            folder.filePath(sub + QStringLiteral("/") + name + QStringLiteral(".png"));
        if (!folder.mkpath(sub) || !drawpictures::logoAtSize(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
