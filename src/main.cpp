#include "game.h"
#include "toolkit/qt/qt_application.h"

int main(int argc, char** argv) {
    tk::qt::QtApplication application(argc, argv);
    application.setIcon("logo");
    Jeu jeu(application);
    jeu.montrer();
    application.run();
    return 0;
}
