#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <string>

#include "jeu.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_widgets.h"

// Writes the entry screen and the play area at rest on each abacus kind, as the window
// paints them, into the folder given: entree.png, boulier1.png, boulier2.png, boulier3.png.
int main(int argc, char** argv) {
    tk::qt::QtApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <output folder>\n");
        return 2;
    }
    const QDir sortie(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dossier;
    Jeu jeu(application, dossier.path().toStdString());
    jeu.montrer();
    QWidget& fenetre = tk::qt::widgetOf(*jeu.fenetre1);

    const auto ecrire = [&](const QString& nom) {
        QApplication::processEvents();
        const QString chemin = sortie.filePath(nom);
        if (!fenetre.grab().toImage().save(chemin)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
            return false;
        }
        return true;
    };

    bool ok = ecrire("entree.png");
    jeu.form1.Entree.hide();
    for (int type = 1; type <= 3; ++type) {
        jeu.form1.etat.typeBoulier = type;
        jeu.form1.PositionInitialeBoulier();
        ok = ecrire(QString("boulier%1.png").arg(type)) && ok;
    }
    return ok ? 0 : 1;
}
