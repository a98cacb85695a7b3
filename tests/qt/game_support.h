#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "game.h"
#include "widget_support.h"

namespace widget_support {

// What every widget test of the game itself holds: the game on the Qt backend, in a working
// directory of its own.
class GameTest : public WidgetTest {
public:
    using WidgetTest::WidgetTest;

protected:
    // A fresh working directory holding a new file for each of `pupils`, then the game started
    // there, its main window shown and on the screen. False, with a warning, on a failure.
    bool startGame(const QStringList& pupils = {});
    void stopGame();

    // A pupil's file as registering writes it: level 1, no result yet.
    bool writeNewPupil(const QString& name);
    QString pupilFile(const QString& name) const;

    // In this order, so that the game ends before its working directory goes.
    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<Jeu> jeu_;
};

}  // namespace widget_support
