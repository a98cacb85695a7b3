#include "first_paint.h"
#include "game.h"
#include "toolkit/qt/qt_application.h"

// The game's own start-up, stopped after its first paint.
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
