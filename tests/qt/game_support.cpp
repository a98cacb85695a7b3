/*
 * Starts and stops the game for the widget tests. demarrer makes a temporary directory, writes the
 * pupils' files there, then builds the game on that path and waits for its window to be exposed.
 * arreter drops the game, then the directory. deposerEleve and cheminEleve use that directory, so
 * they need demarrer first.
 */
#include "game_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QtGlobal>

#include "progression/dossier.h"
#include "pupil_files.h"
#include "toolkit/qt/qt_widgets.h"

namespace widget_support {

bool GameTest::demarrer(const QStringList& eleves) {
    // A game left from an earlier start must end before its directory is replaced.
    jeu_.reset();
    dossier_ = std::make_unique<QTemporaryDir>();
    if (!dossier_->isValid()) {
        qWarning("no working directory: %s", qPrintable(dossier_->errorString()));
        return false;
    }
    for (const QString& nom : eleves) {
        if (!deposerEleve(nom)) {
            return false;
        }
    }
    jeu_ = std::make_unique<Jeu>(application_, dossier_->path().toStdString());
    jeu_->montrer();
    return QTest::qWaitForWindowExposed(&tk::qt::widgetOf(*jeu_->fenetre1));
}

void GameTest::arreter() {
    jeu_.reset();
    dossier_.reset();
}

bool GameTest::deposerEleve(const QString& nom, const char* niveau) {
    ::deposerEleve(dossier_->path().toStdString(), nom.toStdString(), niveau);
    if (!QFileInfo::exists(cheminEleve(nom))) {
        qWarning("cannot write %s", qPrintable(cheminEleve(nom)));
        return false;
    }
    return true;
}

QString GameTest::cheminEleve(const QString& nom) const {
    return QDir(dossier_->filePath(progression::dossierDesEleves)).filePath(nom);
}

}  // namespace widget_support
