#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <array>
#include <csignal>
#include <functional>
#include <memory>

#include "toolkit/controls.h"
#include "widget_support.h"

using namespace widget_support;

namespace {

enum class Ending { Signal, SignalTwice, SignalDuringAMessage, SessionManagerQuit, ProgramsOwnEnd };

}  // namespace

Q_DECLARE_METATYPE(Ending)

// How the event loop ends: what reaches the main window's close handler, and how often.
class SessionEndTest : public WidgetTest {
    Q_OBJECT

public:
    using WidgetTest::WidgetTest;

private slots:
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
                end = [] {
                    std::raise(SIGTERM);
                    std::raise(SIGHUP);
                };
                break;
            case Ending::SignalDuringAMessage:
                end = [this] {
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
        QCOMPARE(runUntilTheLoopEnds(end), true);
        QCOMPARE(seen, closes);
        QCOMPARE(main_->window().visible(), closes == 0);
    }

    // Outside the event loop nothing would act on the signal's byte, so the actions from
    // before it stay: by default, ending the program at once.
    void theSignalsGetTheirFormerActionsBackWhenTheLoopEnds() {
        const std::array sessionSignals{SIGTERM, SIGHUP, SIGINT};
        std::array<struct sigaction, sessionSignals.size()> before{};
        for (std::size_t i = 0; i < sessionSignals.size(); ++i) {
            sigaction(sessionSignals[i], nullptr, &before[i]);
        }
        QCOMPARE(runUntilTheLoopEnds([this] { application_.terminate(); }), true);
        for (std::size_t i = 0; i < sessionSignals.size(); ++i) {
            struct sigaction after {};
            sigaction(sessionSignals[i], nullptr, &after);
            QCOMPARE(reinterpret_cast<quintptr>(after.sa_handler),
                     reinterpret_cast<quintptr>(before[i].sa_handler));
        }
    }

private:
    // Runs the event loop, doing `end` once it runs; false if it had to be stopped after 5 s.
    bool runUntilTheLoopEnds(const std::function<void()>& end) {
        bool timedOut = false;
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        safety.start(5000);
        QTimer::singleShot(0, end);
        application_.run();
        return !timedOut;
    }

    std::unique_ptr<tk::Form> main_;
    std::unique_ptr<tk::Form> backdrop_;
};

int main(int argc, char** argv) {
    return runWidgetTests<SessionEndTest>(argc, argv);
}

#include "session_end_test.moc"
