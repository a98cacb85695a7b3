/*
 * Checks what happens when a handler throws: the error becomes a box, and the answer set
 * beforehand in app.errorBoxContinues decides whether the program goes on or ends at once. A
 * typical test puts a throwing handler on the small form, triggers it by a simulated click, key,
 * tick or close, then compares the application's log, errors and flags. The ErrorBox tests run
 * once per answer, the EveryError tests once per kind of exception. The last tests end the program
 * from inside a message box, end the session, and dispatch a handler directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "small_layout.h"
#include "toolkit/file_error.h"
#include "toolkit/recording/recording.h"

using namespace std::chrono_literals;
namespace rec = tk::recording;
using Lines = std::vector<std::string>;

namespace {

// The double quotes are part of the text: errors() and standardError() return it as it stands,
// while the log wraps it in single quotes.
const std::string message = "\"abc\" is an invalid integer";

void failToRead() {
    throw tk::FileError(message);
}

struct Answer {
    std::string name;
    bool continues;

    friend void PrintTo(const Answer& row, std::ostream* out) { *out << row.name; }
};

class ErrorBox : public toolkit_test::ShownForm, public testing::WithParamInterface<Answer> {
protected:
    ErrorBox() { app.errorBoxContinues = GetParam().continues; }
    // What ending the program from the box adds to the log: the message left on standard
    // error, the one trace of what was not saved, then the end.
    Lines halt() const {
        // Empty when the user goes on, so appending it with concat leaves the expected log as it
        // is.
        return GetParam().continues ? Lines{}
                                    : Lines{"StdErr('\"abc\" is an invalid integer')", "Halt"};
    }
    Lines concat(Lines a, const Lines& b) const {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_P(ErrorBox, AFileErrorEndsItsHandlerWhoseEarlierChangesStayAndTheUserChoosesWhatFollows) {
    auto& label = get<tk::Label>("Label6");
    auto& button = get<tk::Button>("Button5");
    button.onClick = [&] {
        label.setCaption("avant");
        failToRead();
        label.setCaption("après");
    };

    EXPECT_EQ(app.click(button), true);
    EXPECT_EQ(label.caption(), "avant");
    EXPECT_EQ(app.errors(), Lines{message});
    EXPECT_EQ(app.endedAtOnce(), !GetParam().continues);
    EXPECT_EQ(
        app.log(),
        concat({"Label6.Caption := 'avant'", "ErrorBox('\"abc\" is an invalid integer')"}, halt()));

    // A second click shows whether the program still lives: after going on it runs the new
    // handler, after an end it returns false and the caption stays 'avant'.
    button.onClick = [&] { label.setCaption("encore"); };
    EXPECT_EQ(app.click(button), GetParam().continues);
    EXPECT_EQ(label.caption(), GetParam().continues ? "encore" : "avant");
}

TEST_P(ErrorBox, AnErrorInAChangeEventEndsOnlyThatHandlerUnlessTheUserEndsTheProgram) {
    auto& edit = get<tk::Edit>("Edit1");
    auto& label = get<tk::Label>("Label6");
    // setText runs this handler inside the click handler. After going on, setText returns normally
    // and 'suite' is set; an end has to abandon the click handler too. Either way the text '7',
    // set before the event, is kept.
    edit.onChange = failToRead;
    get<tk::Button>("Button5").onClick = [&] {
        edit.setText("7");
        label.setCaption("suite");
    };

    app.click(get<tk::Button>("Button5"));
    const Lines rest = GetParam().continues ? Lines{"Label6.Caption := 'suite'"} : halt();
    EXPECT_EQ(app.log(),
              concat({"Edit1.Text := '7'", "ErrorBox('\"abc\" is an invalid integer')"}, rest));
    EXPECT_EQ(edit.text(), "7");
}

TEST_P(ErrorBox, AnErrorInATickLeavesTheClockGoingAndEndingStopsTheTicks) {
    int ticks = 0;
    get<tk::Timer>("Timer1").onTimer = [&] {
        ++ticks;
        failToRead();
    };

    // form_test.cpp reads Timer1's interval as 456 ms, so 1000 ms hold ticks at 456 and 912: both
    // run if the user goes on, only the first if not. The clock reaches 1000 ms either way.
    app.advance(1000ms);
    EXPECT_EQ(ticks, GetParam().continues ? 2 : 1);
    EXPECT_EQ(app.errors().size(), GetParam().continues ? 2u : 1u);
    EXPECT_EQ(app.now(), 1000ms);
}

TEST_P(ErrorBox, AnErrorInAKeyEventDiscardsTheKey) {
    auto& edit = get<tk::Edit>("Edit1");
    // onKeyPress passes the key by reference, so failToRead needs this wrapper. Edit1 starts at
    // '0'; had the key been kept, the text would read '04'.
    edit.onKeyPress = [](char32_t&) { failToRead(); };
    app.pressKey(edit, U'4');
    EXPECT_EQ(edit.text(), "0");
}

// "Go on" keeps the window open, so that closing it again retries; ending the program ends it
// there.
TEST_P(ErrorBox, AFailedCloseKeepsTheWindowOpenOnlyIfTheUserGoesOn) {
    auto& window = form->window();
    window.onClose = failToRead;

    EXPECT_EQ(app.closeWindow(window), true);
    EXPECT_EQ(app.log(), concat({"ErrorBox('\"abc\" is an invalid integer')"}, halt()));
    EXPECT_EQ(window.visible(), GetParam().continues);
    EXPECT_EQ(app.terminated() || app.endedAtOnce(), !GetParam().continues);
    EXPECT_EQ(app.endedAtOnce(), !GetParam().continues);
    EXPECT_EQ(app.standardError(), GetParam().continues ? Lines{} : Lines{message});

    int closes = 0;
    window.onClose = [&] { ++closes; };
    // When the program has ended, the window is already hidden, so the close is refused and
    // onClose does not run; otherwise this retry succeeds.
    EXPECT_EQ(app.closeWindow(window), GetParam().continues);
    EXPECT_EQ(closes, GetParam().continues ? 1 : 0);
    EXPECT_EQ(window.visible(), false);
}

// message is the text the box must show for fail, which is not the exception's own text when that
// is empty or absent.
struct Failure {
    std::string name;
    std::function<void()> fail;
    std::string message;

    friend void PrintTo(const Failure& row, std::ostream* out) { *out << row.name; }
};

const std::string unexpected = "Une erreur inattendue est survenue.";

// Unlike ErrorBox, sets no answer: its first test relies on the recording application going on by
// default, the second asks for the end itself.
class EveryError : public toolkit_test::ShownForm, public testing::WithParamInterface<Failure> {};

TEST_P(EveryError, ReachesTheErrorBoxWithItsMessageAndTheProgramGoesOn) {
    auto& label = get<tk::Label>("Label6");
    auto& button = get<tk::Button>("Button5");
    button.onClick = [&] {
        label.setCaption("avant");
        GetParam().fail();
        label.setCaption("après");
    };

    EXPECT_EQ(app.click(button), true);
    EXPECT_EQ(app.log(), (Lines{"Label6.Caption := 'avant'",
                                "ErrorBox(" + rec::quoted(GetParam().message) + ")"}));
    EXPECT_EQ(app.endedAtOnce(), false);
    button.onClick = [&] { label.setCaption("encore"); };
    EXPECT_EQ(app.click(button), true);
    EXPECT_EQ(label.caption(), "encore");
}

TEST_P(EveryError, InAChangeEventUnderAClickLetsTheUserEndTheWholeProgram) {
    app.errorBoxContinues = false;
    auto& edit = get<tk::Edit>("Edit1");
    edit.onChange = GetParam().fail;
    // The exception starts in onChange, nested in this click handler. If each level reported it,
    // errors() would hold two entries; 'suite' must not appear, since the end leaves this handler
    // as well.
    get<tk::Button>("Button5").onClick = [&] {
        edit.setText("7");
        get<tk::Label>("Label6").setCaption("suite");
    };

    app.click(get<tk::Button>("Button5"));
    const std::string texte = rec::quoted(GetParam().message);
    EXPECT_EQ(app.log(), (Lines{"Edit1.Text := '7'", "ErrorBox(" + texte + ")",
                                "StdErr(" + texte + ")", "Halt"}));
    EXPECT_EQ(app.errors(), Lines{GetParam().message}) << "one box, not one per handler";
    EXPECT_EQ(app.standardError(), Lines{GetParam().message});
    EXPECT_EQ(app.endedAtOnce(), true);
}

// The texts for stoi and the filesystem error are what() as libstdc++ words them; another standard
// library may differ. An empty what() and a thrown int both lead to the general text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryError,
    testing::Values(
        Failure{"AFileError", failToRead, message},
        Failure{"AFailedConversion", [] { static_cast<void>(std::stoi("abc")); }, "stoi"},
        Failure{"AFilesystemError",
                [] {
                    throw std::filesystem::filesystem_error(
                        "cannot rename", "Eleves/Zoé.tmp", "Eleves/Zoé",
                        std::make_error_code(std::errc::permission_denied));
                },
                "filesystem error: cannot rename: Permission denied [Eleves/Zoé.tmp] "
                "[Eleves/Zoé]"},
        Failure{"AStandardErrorWithoutMessage", [] { throw std::runtime_error(""); }, unexpected},
        Failure{"SomethingNotAStandardError", [] { throw 42; }, unexpected}),
    [](const auto& info) { return info.param.name; });

using ErrorBoxDuringAMessageBox = toolkit_test::ShownForm;

INSTANTIATE_TEST_SUITE_P(Answers, ErrorBox,
                         testing::Values(Answer{"Continue", true}, Answer{"EndAtOnce", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ErrorBoxDuringAMessageBox,
       EndingFromAnErrorBoxDuringAMessageBoxAlsoStopsTheHandlerThatOpenedIt) {
    app.errorBoxContinues = false;
    Lines notes;
    auto& timer3 = get<tk::Timer>("Timer3");
    timer3.onTimer = [&] {
        notes.push_back("tick");
        failToRead();
    };
    get<tk::Button>("Button5").onClick = [&] {
        timer3.setEnabled(true);
        app.showMessage("Tu n'as rien écrit");
        notes.push_back("box closed");
    };
    // Runs while showMessage is still waiting: the clock moves, Timer3 ticks and its handler
    // fails. The end must then pass out through showMessage, which is why 'box closed' is missing
    // from notes.
    app.whileMessageShown = [&](const std::string&) { app.advance(1000ms); };

    EXPECT_EQ(app.click(get<tk::Button>("Button5")), true);
    EXPECT_EQ(notes, Lines{"tick"});
    EXPECT_EQ(app.endedAtOnce(), true);
    EXPECT_EQ(app.log().back(), "Halt");
}

// SIGTERM, SIGHUP or a logout: no one is there to answer, so no box waits for an answer.
using EndOfTheSession = toolkit_test::ShownForm;

TEST_F(EndOfTheSession, AFailedCloseGoesToStandardErrorAndTheWindowCloses) {
    auto& window = form->window();
    window.onClose = failToRead;

    // No box appears, so errors() stays empty and the failure goes straight to standard error.
    // terminated() without endedAtOnce() tells this ordinary stop from the halt chosen in a box.
    EXPECT_EQ(app.endSession(), true);
    EXPECT_EQ(app.log(), Lines{"StdErr('\"abc\" is an invalid integer')"});
    EXPECT_EQ(app.standardError(), Lines{message});
    EXPECT_EQ(app.errors(), Lines{});
    EXPECT_EQ(window.visible(), false);
    EXPECT_EQ(app.terminated(), true);
    EXPECT_EQ(app.endedAtOnce(), false);
    EXPECT_EQ(app.endSession(), false) << "the session ends once";
}

TEST(ErrorBoxOutsideAnyAction, EndingFromAHandlerRunByTheProgramItselfMarksTheEndWithoutThrowing) {
    tk::recording::RecordingApplication app;
    app.errorBoxContinues = false;
    // No click or other user action surrounds this call, so an exception let out of dispatch would
    // fail the test; the end shows only in the flag and the log.
    app.dispatch(failToRead);
    EXPECT_EQ(app.endedAtOnce(), true);
    EXPECT_EQ(app.log(), (Lines{"ErrorBox('\"abc\" is an invalid integer')",
                                "StdErr('\"abc\" is an invalid integer')", "Halt"}));
}

}  // namespace
