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
    // A fresh working directory holding a new pupil's file for each of `eleves`, then the game
    // started there, its main window shown and on the screen. False, with a warning, on a
    // failure.
    bool demarrer(const QStringList& eleves = {});
    void arreter();

    // A pupil's file as the game writes it, at `niveau`, with no result yet; the driver's
    // verb. False, with a warning, when it is not there afterwards.
    bool deposerEleve(const QString& nom, const char* niveau = "1");
    QString cheminEleve(const QString& nom) const;

    // In this order, so that the game ends before its working directory goes.
    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<Jeu> jeu_;
};

}  // namespace widget_support
