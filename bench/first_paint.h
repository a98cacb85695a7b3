#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

// Ends the event loop once the first window has been painted: the paint pass in progress
// finishes first, since the quit is queued behind it. The moment it ends goes to standard
// output, in milliseconds of the system clock, so that the bench can stop its clock there
// rather than once the program has taken its windows down.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && qobject_cast<QWidget*>(watched)) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("painted %.3f\n",
                            std::chrono::duration<double, std::milli>(now).count());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};
