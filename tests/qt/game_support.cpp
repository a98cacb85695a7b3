#include "game_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtGlobal>

#include "progression/dossier.h"
#include "progression/format.h"
#include "toolkit/qt/qt_widgets.h"

namespace widget_support {

bool GameTest::startGame(const QStringList& pupils) {
    jeu_.reset();
    dossier_ = std::make_unique<QTemporaryDir>();
    if (!dossier_->isValid()) {
        qWarning("no working directory: %s", qPrintable(dossier_->errorString()));
        return false;
    }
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
    const QByteArray text = QByteArray::fromStdString(progression::fichierEleve("1"));
    QFile file(pupilFile(name));
    if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly) ||
        file.write(text) != text.size()) {
        qWarning("cannot write %s: %s", qPrintable(file.fileName()),
                 qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QString GameTest::pupilFile(const QString& name) const {
    return QDir(dossier_->filePath(progression::dossierDesEleves)).filePath(name);
}

}  // namespace widget_support
