#pragma once

#include <QByteArray>
#include <QString>

// Qt ends the program with an abort and an English message when the window has no screen to
// open on: the teacher is told in French instead, and that the exports need no screen.
namespace suivi {

// The French reason, from the variables that name the screen; two lines, no final line end.
QString messageSansEcran(const QByteArray& display, const QByteArray& waylandDisplay);

// From the first to the second call, Qt's notes are held back and a fatal one, which can only be
// the screen failing, ends the program with the French reason and the exit code of a failure.
void garderDemarrage();
void finirDemarrage();

}  // namespace suivi
