#include <QApplication>

#include "first_paint.h"
#include "game.h"
#include "toolkit/qt/qt_application.h"

// The game's start-up as main() makes it with the voice off, ended once its first window has
// been painted, so that a test can start it many times over.
int main(int argc, char** argv) {
    tk::qt::QtApplication application(argc, argv);
    QuitAfterFirstPaint quit;
    qApp->installEventFilter(&quit);
    application.setIcon("logo");
    Jeu jeu(application);
    jeu.montrer();
    application.run();
    return 0;
}
