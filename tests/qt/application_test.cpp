/*
 * Runs the toolkit's application on real Qt widgets: errors thrown in handlers, message boxes,
 * disabled windows, fonts and the end of the event loop. Two forms are created once and shared by
 * every test. Where a box is expected, a BoxAnswerer is set up before the call that opens it,
 * because that call does not return until the box is answered. Qt Test runs the slots in the order
 * they are declared, which matters here: the last test closes the main window for good.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/file_error.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_widgets.h"
#include "widget_support.h"

using namespace widget_support;

namespace {

// Plain ints stand for these in the data rows, so that the test column needs no registered
// metatype.
enum Failure { fileError, standardError, somethingElse };

void fail(int failure) {
    switch (failure) {
        case fileError:
            throw tk::FileError("\"abc\" is an invalid integer");
        case standardError:
            // The call throws std::invalid_argument before it returns; the cast only drops a
            // result that is never produced. The message expected for it, "stoi", is the what()
            // text of libstdc++.
            static_cast<void>(std::stoi("abc"));
            break;
        default:
            // An int has no what(), so the box can only show a fixed sentence.
            throw 42;
    }
}

}  // namespace

// The class is declared in a source file, so its moc output has to be included at the end of it.
// Each slot ending in _data fills the rows of the slot with the same name.
class ApplicationTest : public WidgetTest {
    Q_OBJECT

public:
    using WidgetTest::WidgetTest;

private slots:
    // The main form is created before the backdrop, and the last test expects closing it to end
    // the program.
    void initTestCase() {
        auto button = control("commence", tk::Kind::Button, 10, 10, 100, 40);
        auto timer = control("Timer2", tk::Kind::Timer, 0, 0, 0, 0);
        // The timer starts stopped, so that it cannot tick before a test has given it a handler.
        timer.enabled = false;
        main_ = application_.createForm(windowLayout(200, 100, tk::clWhite, {button, timer}));

        auto clic = control("Button1", tk::Kind::Button, 120, 153, 121, 25, windowName);
        clic.caption = "Clic !";
        auto backdrop = windowLayout(400, 300, 0x8A0080, {clic});
        // Disabled in the layout itself, so that the focus test first sees the state set at
        // creation, not one set by a later call.
        backdrop.window.enabled = false;
        backdrop_ = application_.createForm(backdrop);
    }

    void everyErrorInAHandlerOpensTheErrorBoxAndTheProgramGoesOn_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("a file error") << int(fileError) << "\"abc\" is an invalid integer";
        QTest::newRow("a failed conversion") << int(standardError) << "stoi";
        QTest::newRow("something not a standard error")
            << int(somethingElse) << "Une erreur inattendue est survenue.";
    }
    void everyErrorInAHandlerOpensTheErrorBoxAndTheProgramGoesOn() {
        QFETCH(int, failure);
        QFETCH(QString, message);
        auto& button = main_->get<tk::Button>("commence");
        auto* widget = static_cast<QAbstractButton*>(tk::qt::widgetOf(button));
        button.show();
        QStringList steps;
        // The list records the order of events. "after the click" must come after "error box",
        // which shows that the click returns normally once the box is answered and that the
        // exception does not escape through Qt.
        button.onClick = [&] {
            steps << "handler";
            fail(failure);
        };
        BoxAnswerer box("Continuer");
        box.whenAnswered = [&](QMessageBox&) { steps << "error box"; };

        widget->click();
        steps << "after the click";
        // A second click with a harmless handler shows that the button still works after the
        // error.
        button.onClick = [&] { steps << "next click"; };
        widget->click();

        QCOMPARE(box.seen(), QStringList{message});
        QCOMPARE(box.boxes()[0].buttons, (QStringList{"Continuer", "Quitter le programme"}));
        QCOMPARE(steps, (QStringList{"handler", "error box", "after the click", "next click"}));
    }

    void timersKeepTickingWhileAMessageIsShown() {
        auto& timer = main_->get<tk::Timer>("Timer2");
        int ticks = 0;
        timer.onTimer = [&] { ++ticks; };
        timer.setInterval(5);
        timer.setEnabled(true);
        QGuiApplication::setApplicationDisplayName("Boulier");
        // The answer waits for two ticks, and these can only come while the box is open, since the
        // timer is started just before it.
        BoxAnswerer box("OK", [&] { return ticks >= 2; });
        application_.showMessage("C'est fini\rpour cette fois.");
        timer.setEnabled(false);
        // The CR of the message reaches the box as a line feed.
        QCOMPARE(box.seen(), QStringList{"C'est fini\npour cette fois."});
        QCOMPARE(box.boxes()[0].title, QString("Boulier"));
        QCOMPARE(box.boxes()[0].buttons, QStringList{"OK"});
        QVERIFY2(ticks >= 2, "the timer ticked while the box was open");
    }

    void aDisabledWindowTakesNoFocusYetItsButtonIsStillClicked() {
        QCOMPARE(backdrop_->window().enabled(), false);
        showWindow(*backdrop_);
        QWidget& window = tk::qt::widgetOf(*backdrop_);
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus), true);
        auto& button = backdrop_->get<tk::Button>("Button1");
        int clicks = 0;
        button.onClick = [&] { ++clicks; };
        // Qt drops mouse events for a disabled widget, and disabling a parent widget disables its
        // children. The click therefore gets through only if the toolkit's disabled window leaves
        // the Qt widgets enabled and merely refuses the focus.
        QTest::mouseClick(tk::qt::widgetOf(button), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        backdrop_->window().setEnabled(true);
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus), false);
        // Qt hides a window when its flags are changed with setWindowFlags, so being visible after
        // the switch is worth its own check.
        QCOMPARE(window.isVisible(), true);
        // Puts the shared form back as the layout made it, for the tests that follow.
        backdrop_->window().setEnabled(false);
    }

    void theLayoutsFacesResolveToThemselvesOrTheirLookAlikes_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("lookAlike");
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Ubuntu") << "Ubuntu"
                                << "Open Sans";
        QTest::newRow("UnBatang") << "UnBatang"
                                  << "UnBatang";
    }
    void theLayoutsFacesResolveToThemselvesOrTheirLookAlikes() {
        QFETCH(QString, face);
        QFETCH(QString, lookAlike);
        QFont font(face);
        font.setPixelSize(32);
        // QFontInfo names the family really used, whereas QFont::family() would only repeat the
        // one asked for.
        const QString family = QFontInfo(font).family();
        QVERIFY2(family == face || family == lookAlike, qPrintable(family));
    }

    // A control asks Qt for the stand-in itself where the face is missing, so that Qt never
    // looks the missing face up in fontconfig's fallbacks.
    void aControlAsksForTheStandInOfAMissingFace_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("asked");
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Ubuntu") << "Ubuntu"
                                << "Open Sans";
        QTest::newRow("a face present") << "UnBatang"
                                        << "UnBatang";
        QTest::newRow("no stand-in") << "Boulier Sans Pareil"
                                     << "Boulier Sans Pareil";
    }
    void aControlAsksForTheStandInOfAMissingFace() {
        QFETCH(QString, face);
        QFETCH(QString, asked);
        if (face != asked && QFontDatabase::hasFamily(face)) {
            QSKIP("this system has the face itself");
        }
        QCOMPARE(tk::qt::installedFace(face), asked);
    }

    // Last, as it ends the event loop with the main window closed.
    void closingTheFirstWindowEndsTheProgramWhileASecondWindowIsStillShown() {
        showWindow(*main_);
        showWindow(*backdrop_);
        int closes = 0;
        main_->window().onClose = [&] { ++closes; };
        // By default Qt ends its loop when the last window closes. With the backdrop still shown,
        // the loop can end only because the toolkit treats the first window as the program's main
        // one.
        QCOMPARE(runEventLoop(application_, [this] { tk::qt::widgetOf(*main_).close(); }), true);
        QCOMPARE(closes, 1);
        QCOMPARE(main_->window().visible(), false);
    }

    void cleanupTestCase() {
        // The forms are destroyed in the reverse order of their creation.
        backdrop_.reset();
        main_.reset();
    }

private:
    std::unique_ptr<tk::Form> main_;
    std::unique_ptr<tk::Form> backdrop_;
};

int main(int argc, char** argv) {
    return runWidgetTests<ApplicationTest>(argc, argv);
}

#include "application_test.moc"
