/*
 * Renders the pictures one at a time and prints each path once its PNG is written. The first
 * failure ends the run with 1 and leaves the earlier pictures in place; a wrong argument count
 * gives 2.
 */
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "pictures.h"

// Draws every picture of the game into the folder given on the command line.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates missing parent folders too, and succeeds when the folder already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const drawpictures::Picture& picture : drawpictures::allPictures()) {
        const QString path = folder.filePath(picture.fileName);
        if (!picture.draw().save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
