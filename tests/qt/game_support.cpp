/*
 * Gives a widget test a running game in a temporary directory, and takes both away again. Starting
 * writes the pupils' files, builds the game on that directory and waits for its window; a failure
 * at any step returns false.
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

bool GameTest::startGame(const QStringList& pupils) {
    // A game from an earlier start must end before its directory is deleted by the next
    // assignment.
    jeu_.reset();
    dossier_ = std::make_unique<QTemporaryDir>();
    if (!dossier_->isValid()) {
        qWarning("no working directory: %s", qPrintable(dossier_->errorString()));
        return false;
    }
    // The files are written before the game is built, so they are in place when it starts.
    for (const QString& name : pupils) {
        if (!writeNewPupil(name)) {
            return false;
        }
    }
    jeu_ = std::make_unique<Jeu>(application_, dossier_->path().toStdString());
    jeu_->montrer();
    return QTest::qWaitForWindowExposed(&tk::qt::widgetOf(*jeu_->fenetre1));
}

void GameTest::stopGame() {
    jeu_.reset();
    dossier_.reset();
}

bool GameTest::writeNewPupil(const QString& name) {
    deposerEleve(dossier_->path().toStdString(), name.toStdString(), "1");
    // This checks that the file is there, not what it holds.
    if (!QFileInfo::exists(pupilFile(name))) {
        qWarning("cannot write %s", qPrintable(pupilFile(name)));
        return false;
    }
    return true;
}

QString GameTest::pupilFile(const QString& name) const {
    return QDir(dossier_->filePath(progression::dossierDesEleves)).filePath(name);
}

}  // namespace widget_support
