#include <QMenuBar>
#include <QVBoxLayout>

#include "first_paint.h"

// The yardstick: a bare frameless window of the game's size with a one-item menu bar.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QuitAfterFirstPaint quit;
    application.installEventFilter(&quit);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(&window);
    menu->addMenu("Fichier")->addAction("Quitter");
    layout->setMenuBar(menu);
    window.resize(1010, 641);
    window.show();
    return application.exec();
}
