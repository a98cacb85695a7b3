/*
 * Runs the event loop with two windows open, ends it by a signal, a Quit event or the program's
 * own terminate, and checks how often the main window's onClose ran and whether that window still
 * shows. Each data row names an ending, which the test turns into a closure that runEventLoop
 * starts inside the loop. In a second table onClose throws, and the lost series must then be found
 * on standard error, redirected to a file around the run. The last test compares the signal
 * handlers before and after a run.
 */
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <array>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/file_error.h"
#include "toolkit/qt/qt_widgets.h"
#include "widget_support.h"

using namespace widget_support;

namespace {

// The first three raise real signals, SessionManagerQuit sends a Quit event to the application
// object, and ProgramsOwnEnd is the one ending for which no close is expected.
enum class Ending { Signal, SignalTwice, SignalDuringAMessage, SessionManagerQuit, ProgramsOwnEnd };
enum class Unanswered { Signal, SessionManagerQuit, SignalDuringTheClosesErrorBox };

// The \r parts the two lines of the message; on standard error the test expects \n in its place
// and one more \n at the end.
const std::string lost =
    "La série de Lucas n'a pas été enregistrée : 05/03/2013 -> Niveau 1. Nombres 0 à 5 : 4 "
    "point(s).\rImpossible d'écrire le fichier « Lucas ».";

// Standard error goes to a file while it lives.
class StandardErrorCapture {
public:
    // The copy of the descriptor is taken before dup2 replaces it, as it is the way back to the
    // former standard error.
    StandardErrorCapture() : saved_(::dup(STDERR_FILENO)) {
        file_.open();
        // Text still waiting in the buffer belongs to the former standard error; unflushed, it
        // would end up in the file.
        std::fflush(stderr);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }

    // Can be called while the capture is on: it ends the redirection first, which also flushes the
    // last text into the file. The redirected descriptor shares its offset with file_, so after
    // the writes the offset is at the end and reading needs the seek to 0.
    QByteArray text() {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    // Called by text() and again by the destructor; saved_ at -1 makes the second call do nothing.
    // The flush comes before dup2, while the descriptor still leads to the file.
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

    QTemporaryFile file_;
    int saved_;
};

}  // namespace

// The enums travel through QVariant in addColumn and QFETCH, which needs them declared as
// metatypes, at global scope and before their first use there.
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Unanswered)

// How the event loop ends: what reaches the main window's close handler, and how often.
class SessionEndTest : public WidgetTest {
    Q_OBJECT

public:
    using WidgetTest::WidgetTest;

private slots:
    // QtTest calls this before every data row. With backdrop_ visible, closing main_ does not
    // close the last window, so Qt's own quit on the last closed window cannot be what ends the
    // loop.
    void init() {
        main_ = application_.createForm(windowLayout(200, 100, tk::clWhite, {}));
        backdrop_ = application_.createForm(windowLayout(300, 200, 0x8A0080, {}));
        showWindow(*main_);
        showWindow(*backdrop_);
    }
    void cleanup() {
        backdrop_.reset();
        main_.reset();
    }

    // "closes" is the number of onClose calls expected. "signal" is read for Ending::Signal alone:
    // the other signal rows raise fixed signals, and 0 stands where none is raised.
    void theEndOfTheSessionClosesTheMainWindowOnceAndEndsTheLoop_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("closes");
        QTest::newRow("SIGTERM") << Ending::Signal << SIGTERM << 1;
        QTest::newRow("SIGHUP") << Ending::Signal << SIGHUP << 1;
        QTest::newRow("SIGINT") << Ending::Signal << SIGINT << 1;
        QTest::newRow("SIGTERM then SIGHUP") << Ending::SignalTwice << SIGTERM << 1;
        QTest::newRow("SIGTERM while a message box is open")
            << Ending::SignalDuringAMessage << SIGTERM << 1;
        QTest::newRow("the session manager's quit") << Ending::SessionManagerQuit << 0 << 1;
        QTest::newRow("Quitter in the program") << Ending::ProgramsOwnEnd << 0 << 0;
    }
    void theEndOfTheSessionClosesTheMainWindowOnceAndEndsTheLoop() {
        QFETCH(Ending, ending);
        QFETCH(int, signal);
        QFETCH(int, closes);
        int seen = 0;
        main_->window().onClose = [&] { ++seen; };

        std::function<void()> end;
        switch (ending) {
            case Ending::Signal:
                end = [signal] { std::raise(signal); };
                break;
            case Ending::SignalTwice:
                // Both signals are raised before control returns to the event loop, so the second
                // comes while the first is still to be acted on; one close is expected for the
                // two.
                end = [] {
                    std::raise(SIGTERM);
                    std::raise(SIGHUP);
                };
                break;
            case Ending::SignalDuringAMessage:
                end = [this] {
                    // Set before showMessage, so that it can fire while the box is open.
                    QTimer::singleShot(100, [] { std::raise(SIGTERM); });
                    application_.showMessage("Tu n'as rien écrit");
                };
                break;
            case Ending::SessionManagerQuit:
                // What Qt's session management does when the session manager says to die.
                end = [] {
                    QEvent quit(QEvent::Quit);
                    QCoreApplication::sendEvent(qApp, &quit);
                };
                break;
            case Ending::ProgramsOwnEnd:
                end = [this] { application_.terminate(); };
                break;
        }
        // False would mean that the loop was still running after 5000 ms and had to be stopped.
        QCOMPARE(runEventLoop(application_, end), true);
        QCOMPARE(seen, closes);
        // A close hides the window; after terminate, with closes at 0, it must still be visible.
        QCOMPARE(main_->window().visible(), closes == 0);
    }

    // No one is there to answer a box: the close goes on, and standard error says what was
    // lost. A box the user opened by closing the window is closed unanswered.
    void aCloseThatFailsWithNoOneToAnswerEndsTheLoopAndWritesOnStandardError_data() {
        // "boxes" is 1 if a message box is expected to be seen and 0 if not; it is a flag, not a
        // count.
        QTest::addColumn<Unanswered>("ending");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("boxes");
        QTest::newRow("SIGTERM") << Unanswered::Signal << SIGTERM << 0;
        QTest::newRow("SIGHUP") << Unanswered::Signal << SIGHUP << 0;
        QTest::newRow("the session manager's quit") << Unanswered::SessionManagerQuit << 0 << 0;
        QTest::newRow("SIGTERM while the close's error box is open")
            << Unanswered::SignalDuringTheClosesErrorBox << SIGTERM << 1;
    }
    void aCloseThatFailsWithNoOneToAnswerEndsTheLoopAndWritesOnStandardError() {
        QFETCH(Unanswered, ending);
        QFETCH(int, signal);
        QFETCH(int, boxes);
        main_->window().onClose = [] { throw tk::FileError(lost); };
        int seen = 0;
        QTimer watch;
        // Looks for a modal message box every 10 ms, also while the box runs its own loop. Once
        // set, seen stays 1, so it still tells after the run that a box was there.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = 1;
            }
        });
        watch.start(10);

        std::function<void()> end;
        switch (ending) {
            case Unanswered::Signal:
                end = [signal] { std::raise(signal); };
                break;
            case Unanswered::SessionManagerQuit:
                end = [] {
                    QEvent quit(QEvent::Quit);
                    QCoreApplication::sendEvent(qApp, &quit);
                };
                break;
            case Unanswered::SignalDuringTheClosesErrorBox:
                end = [this, &seen] {
                    // The wait is queued before close(), which opens the error box. It processes
                    // events until the watch timer has set seen, for at most 5 seconds, and raises
                    // SIGTERM only if a box did appear.
                    QTimer::singleShot(10, [&seen] {
                        if (QTest::qWaitFor([&seen] { return seen != 0; }, 5000)) {
                            std::raise(SIGTERM);
                        }
                    });
                    tk::qt::widgetOf(*main_).close();
                };
                break;
        }
        // Created just before the run and read just after it. The whole text is compared, so any
        // other output on standard error meanwhile fails the test.
        StandardErrorCapture standardError;
        QCOMPARE(runEventLoop(application_, end), true);
        QCOMPARE(QString::fromUtf8(standardError.text()),
                 QString::fromStdString(lost).replace('\r', '\n') + "\n");
        QCOMPARE(seen, boxes);
        QCOMPARE(main_->window().visible(), false);
    }

    // Outside the event loop nothing would act on the signal's byte, so the actions from
    // before it stay: by default, ending the program at once.
    void theSignalsGetTheirFormerActionsBackWhenTheLoopEnds() {
        const std::array sessionSignals{SIGTERM, SIGHUP, SIGINT};
        std::array<struct sigaction, sessionSignals.size()> before{};
        for (std::size_t i = 0; i < sessionSignals.size(); ++i) {
            // With a null new action, sigaction changes nothing and only reports the current one.
            sigaction(sessionSignals[i], nullptr, &before[i]);
        }
        QCOMPARE(runEventLoop(application_, [this] { application_.terminate(); }), true);
        for (std::size_t i = 0; i < sessionSignals.size(); ++i) {
            struct sigaction after {};
            sigaction(sessionSignals[i], nullptr, &after);
            // Only the handler's address is compared, not the signal mask or the flags.
            QCOMPARE(reinterpret_cast<quintptr>(after.sa_handler),
                     reinterpret_cast<quintptr>(before[i].sa_handler));
        }
    }

private:
    // init creates both forms anew and cleanup destroys them, so no window or close handler passes
    // from one row to the next.
    std::unique_ptr<tk::Form> main_;
    std::unique_ptr<tk::Form> backdrop_;
};

int main(int argc, char** argv) {
    return runWidgetTests<SessionEndTest>(argc, argv);
}

#include "session_end_test.moc"
