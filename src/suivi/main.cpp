#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStringList>
#include <cstdio>
#include <future>
#include <memory>

#include "suivi/commande.h"
#include "suivi/fenetre/fenetre.h"
#include "suivi/fenetre/gestion.h"
#include "suivi/lecture/classe.h"
#include "suivi/lecture/nom_classe.h"
#include "suivi/sans_ecran.h"
#include "suivi/traductions.h"

namespace {

void ecrire(std::FILE* flux, const QByteArray& octets) {
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), flux);
    std::fflush(flux);
}

// Qt's own notes (no runtime folder on a server, say) would only trouble the teacher's scripts.
void notesDeQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        ecrire(stderr, QStringLiteral("boulier-suivi : %1\n").arg(message).toUtf8());
    }
}

// The folder of the command line, else the one chosen last time, else the installed game's.
QString dossierAOuvrir(const suivi::Commande& commande) {
    if (commande.dossier) {
        return *commande.dossier;
    }
    const QString choisi = QSettings().value(QStringLiteral("dossier")).toString();
    return choisi.isEmpty() || !QDir(choisi).exists() ? suivi::dossierParDefaut() : choisi;
}

// The exports, without a window.
int exporterSansFenetre(int& argc, char** argv, suivi::Commande commande, const QString& dossier,
                        const suivi::NomsDesClasses& noms) {
    // A school's files take as long to read as the application to start: both at once.
    auto lecture = std::async(std::launch::async, [dossier] {
        auto lecteur =
            std::make_unique<suivi::LecteurClasse>(QFileInfo(dossier).absoluteFilePath());
        lecteur->relire();
        return lecteur;
    });
    // Fonts and the PDF need a graphical application, not a screen; the CSV files need
    // neither, and start sooner without.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(notesDeQt);
    const std::unique_ptr<QCoreApplication> application =
        commande.pdf.isEmpty() && commande.fiches.isEmpty() && commande.deuxPeriodes.isEmpty()
            ? std::make_unique<QCoreApplication>(argc, argv)
            : std::make_unique<QGuiApplication>(argc, argv);
    if (commande.classe.isEmpty()) {
        commande.classe = noms.nom(dossier);
    }
    QByteArray sortie;
    QString erreurs;
    const int code =
        suivi::exporter(commande, *lecture.get(), QDate::currentDate(), &sortie, &erreurs);
    ecrire(stdout, sortie);
    for (const QString& ligne : erreurs.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        ecrire(stderr, QStringLiteral("boulier-suivi : %1\n").arg(ligne).toUtf8());
    }
    return code;
}

// The teacher's changes to the class, without a window.
int gererSansFenetre(int& argc, char** argv, const suivi::Commande& commande,
                     const QString& dossier) {
    qInstallMessageHandler(notesDeQt);
    const QCoreApplication application(argc, argv);
    QString sortie;
    QString erreurs;
    const int code = suivi::gerer(commande, dossier, QDate::currentDate(), &sortie, &erreurs);
    ecrire(stdout, sortie.toUtf8());
    for (const QString& ligne : erreurs.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        ecrire(stderr, QStringLiteral("boulier-suivi : %1\n").arg(ligne).toUtf8());
    }
    return code;
}

// The window, until the teacher closes it.
int montrer(int& argc, char** argv, const suivi::Commande& commande, const QString& dossier,
            QSettings& reglages) {
    suivi::garderDemarrage();
    QApplication application(argc, argv);
    suivi::finirDemarrage();
    suivi::installerTraductions();
    suivi::FenetreSuivi fenetre(dossier, &QDate::currentDate, commande.periode, &reglages,
                                commande.classe);
    new suivi::GestionDeLaClasse(fenetre);  // the window owns its menu "Élèves"
    QObject::connect(&fenetre, &suivi::FenetreSuivi::dossierChoisi,
                     [&reglages](const QString& choisi) {
                         reglages.setValue(QStringLiteral("dossier"), choisi);
                     });
    fenetre.show();
    return QApplication::exec();
}

// A folder above the pupils' (the "Eleves" folder, the game's own) stands for the pupil folder
// inside it, and standard error says so.
QString dossierDesEleves(const QString& dossier) {
    const QString dessous = suivi::dossierDesElevesDessous(dossier);
    if (dessous.isEmpty()) {
        return dossier;
    }
    ecrire(stderr, QStringLiteral("boulier-suivi : %1\n")
                       .arg(suivi::avisDossierDessous(dossier, dessous))
                       .toUtf8());
    return dessous;
}

}  // namespace

// boulier-suivi [OPTION...] [FOLDER]: see `boulier-suivi --help`.
int main(int argc, char** argv) {
    // Before anything of Qt reads the locale, which it does once.
    suivi::nombresEtDatesEnFrancais();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QFile::decodeName(argv[i]);
    }
    const suivi::Analyse analyse = suivi::analyser(arguments);
    if (!analyse.erreur.isEmpty()) {
        ecrire(stderr, QStringLiteral("boulier-suivi : %1\nL’aide : boulier-suivi --help\n")
                           .arg(analyse.erreur)
                           .toUtf8());
        return suivi::sortieUsage;
    }
    for (const QString& avis : analyse.avis) {
        ecrire(stderr, QStringLiteral("boulier-suivi : %1\n").arg(avis).toUtf8());
    }
    suivi::Commande commande = analyse.commande;
    if (commande.aide) {
        ecrire(stdout, suivi::texteAide().toUtf8());
        return suivi::sortieReussie;
    }
    if (commande.version) {
        ecrire(stdout, suivi::texteVersion().toUtf8());
        return suivi::sortieReussie;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("boulier"));
    QCoreApplication::setApplicationName(QStringLiteral("boulier-suivi"));
    QSettings reglages;
    suivi::NomsDesClasses noms(&reglages);
    const QString dossier = dossierAOuvrir(commande);

    if (commande.gere()) {
        return gererSansFenetre(argc, argv, commande, dossierDesEleves(dossier));
    }
    if (commande.exporte()) {
        return exporterSansFenetre(argc, argv, commande, dossierDesEleves(dossier), noms);
    }
    return montrer(argc, argv, commande, dossier, reglages);
}
