#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTranslator>

#include "suivi/classe.h"
#include "suivi/fenetre.h"

// boulier-suivi [FOLDER]: the class of FOLDER, else of the folder chosen last time, else the
// folder the installed game uses.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("boulier"));
    QApplication::setApplicationName(QStringLiteral("boulier-suivi"));

    // Qt's own dialogs (files, printing) speak French too when the translation is installed.
    QTranslator traduction;
    if (traduction.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&traduction);
    }

    QSettings reglages;
    QString dossier = reglages.value(QStringLiteral("dossier")).toString();
    if (dossier.isEmpty() || !QDir(dossier).exists()) {
        dossier = suivi::dossierParDefaut();
    }
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        dossier = arguments.at(1);
    }

    suivi::FenetreSuivi fenetre(dossier);
    QObject::connect(&fenetre, &suivi::FenetreSuivi::dossierChoisi,
                     [&reglages](const QString& choisi) {
                         reglages.setValue(QStringLiteral("dossier"), choisi);
                     });
    fenetre.show();
    return QApplication::exec();
}
