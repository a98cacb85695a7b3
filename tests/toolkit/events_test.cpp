/*
 * Checks which simulated user actions reach a control's handlers and what follows for text, focus
 * and visibility. The tests attach recording or counting handlers to the small form, then act
 * either through app, as the user would, or through the controls, as the program would. The two
 * differ: the program's calls are logged and can raise onChange even on a hidden edit, while the
 * user's actions leave no log entry and are refused where the control cannot be reached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "small_layout.h"
#include "toolkit/recording/recording.h"

using Lines = std::vector<std::string>;

namespace {

using toolkit_test::ShownForm;

// before changes the form just ahead of the click; raised is checked twice, as the return value of
// click and as one run of the handler.
struct Reach {
    std::string name;
    std::function<void(tk::Form&)> before;
    std::string control;
    bool raised;

    friend void PrintTo(const Reach& row, std::ostream* out) { *out << row.name; }
};

class ClickReach : public ShownForm, public testing::WithParamInterface<Reach> {};

TEST_P(ClickReach, AClickRaisesItsEventOnlyWhereTheControlAndItsParentsAreShownAndEnabled) {
    int runs = 0;
    tk::Component* control = form->find(GetParam().control);
    ASSERT_NE(control, nullptr);
    // The handler is attached through the concrete kind, so each is tried in turn. A row naming a
    // control of another kind would get no handler.
    if (auto* button = dynamic_cast<tk::Button*>(control)) {
        button->onClick = [&] { ++runs; };
    } else if (auto* picture = dynamic_cast<tk::Picture*>(control)) {
        picture->onClick = [&] { ++runs; };
    } else if (auto* item = dynamic_cast<tk::MenuItem*>(control)) {
        item->onClick = [&] { ++runs; };
    } else if (auto* label = dynamic_cast<tk::Label*>(control)) {
        label->onClick = [&] { ++runs; };
    }
    // Must come after the handler is attached, because the row ALabelWhichHasNoClick removes it
    // again here. The log is cleared afterwards, since calls such as hide() write to it.
    GetParam().before(*form);
    app.clearLog();

    EXPECT_EQ(app.click(*control), GetParam().raised);
    EXPECT_EQ(runs, GetParam().raised ? 1 : 0);
    EXPECT_EQ(app.log(), Lines{}) << "the user's action is no call of the program";
}

void nothing(tk::Form&) {}

// BitBtn2 lies in the panel Fini, hidden at the start, and MenuItem9 under a disabled item.
// Disabling a panel stops the button inside it, but disabling the window does not: its button
// still answers. A label whose onClick is empty counts as not clicked, even though it is shown.
INSTANTIATE_TEST_SUITE_P(
    Controls, ClickReach,
    testing::Values(
        Reach{"AShownEnabledButton", nothing, "Button5", true},
        Reach{"ADisabledButton", nothing, "BitBtn5", false},
        Reach{"AButtonInAHiddenPanel", nothing, "BitBtn2", false},
        Reach{"AButtonInAPanelShownAgain", [](tk::Form& f) { f.get<tk::Panel>("Fini").show(); },
              "BitBtn2", true},
        Reach{"AButtonInADisabledPanel",
              [](tk::Form& f) { f.get<tk::Panel>("Entree").setEnabled(false); }, "Button5", false},
        Reach{"AHiddenPicture", [](tk::Form& f) { f.get<tk::Picture>("Image1").hide(); }, "Image1",
              false},
        Reach{"AShownPicture", nothing, "Image1", true},
        Reach{"AButtonOfAHiddenWindow", [](tk::Form& f) { f.window().hide(); }, "Button5", false},
        Reach{"AButtonOfADisabledWindow", [](tk::Form& f) { f.window().setEnabled(false); },
              "Button5", true},
        Reach{"AMenuItem", nothing, "MenuItem5", true},
        Reach{"AMenuItemUnderADisabledItem", nothing, "MenuItem9", false},
        Reach{"ALabelWithAClick", nothing, "Label1", true},
        Reach{"ALabelWhichHasNoClick", [](tk::Form& f) { f.get<tk::Label>("Label1").onClick = {}; },
              "Label1", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShownForm, NoUserActionReachesAControlInsideAHiddenPanel) {
    auto& edit = get<tk::Edit>("Edit2");
    auto& box = get<tk::ComboBox>("ComboBox1");
    int events = 0;
    // One handler without arguments serves all three events; onKeyPress needs its own because it
    // takes the key.
    edit.onDblClick = edit.onChange = box.onChange = [&] { ++events; };
    edit.onKeyPress = [&](char32_t&) { ++events; };
    get<tk::Panel>("Entree").hide();
    app.clearLog();

    EXPECT_EQ(app.doubleClick(edit), false);
    EXPECT_EQ(app.pressKey(edit, U'a'), false);
    EXPECT_EQ(app.type(edit, "Zoé"), false);
    EXPECT_EQ(app.chooseOrType(box, "Marc"), false);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(edit.text(), "Inscrire nouveau joueur ici.");
    EXPECT_EQ(box.text(), "Qui joue ?");
    EXPECT_EQ(app.log(), Lines{});
}

TEST_F(ShownForm, SettingADifferentEditTextRaisesOnChangeOnceTheTextIsSetAndTheSameTextNone) {
    auto& edit = get<tk::Edit>("Edit1");
    Lines seen;
    // Reads the text back, so seen proves that it is already set when the event runs. Edit1 starts
    // at '0': the first '5' is a change and the second is not, yet both calls are logged.
    edit.onChange = [&] { seen.push_back(edit.text()); };

    edit.setText("5");
    edit.setText("5");
    EXPECT_EQ(seen, Lines{"5"});
    EXPECT_EQ(app.log(), (Lines{"Edit1.Text := '5'", "Edit1.Text := '5'"}));

    get<tk::Panel>("Entree").hide();
    get<tk::Edit>("Edit2").onChange = [&] { seen.push_back("Edit2"); };
    get<tk::Edit>("Edit2").setText("");
    EXPECT_EQ(seen, (Lines{"5", "Edit2"})) << "the program's change is no user action";
}

// keys is UTF-32, so each element is a whole character; changes counts the onChange events that
// the keys must cause.
struct Typing {
    std::string name;
    std::string start;
    std::u32string keys;
    tk::KeyEvent onKeyPress;
    std::string text;
    int changes;

    friend void PrintTo(const Typing& row, std::ostream* out) { *out << row.name; }
};

class EditTyping : public ShownForm, public testing::WithParamInterface<Typing> {};

TEST_P(EditTyping, AKeyKeptByTheKeyEventChangesTheTextAndRaisesOnChange) {
    auto& edit = get<tk::Edit>("Edit1");
    // Set before the handlers are attached, so this change is not counted with those of the keys.
    edit.setText(GetParam().start);
    int keys = 0;
    int changes = 0;
    edit.onKeyPress = [&](char32_t& key) {
        ++keys;
        // Rows with nullptr have no handler to call. The others get the same reference, so what
        // they write to key is what the application goes on with.
        if (GetParam().onKeyPress) {
            GetParam().onKeyPress(key);
        }
    };
    edit.onChange = [&] { ++changes; };

    for (const char32_t key : GetParam().keys) {
        // True means that the key was delivered, not that it had an effect: it holds for a
        // discarded key and for backspace in an empty edit.
        EXPECT_EQ(app.pressKey(edit, key), true);
    }
    EXPECT_EQ(keys, static_cast<int>(GetParam().keys.size()));
    EXPECT_EQ(edit.text(), GetParam().text);
    EXPECT_EQ(changes, GetParam().changes);
}

// Lets backspace (8), carriage return (13) and the digits through and sets the rest to 0, the
// value that discards a key. For 'a1b' the handler runs three times, but only '1' is typed, so
// onChange runs once.
void digitsOnly(char32_t& key) {
    if (key != 8 && key != 13 && (key < U'0' || key > U'9')) {
        key = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditTyping,
    testing::Values(Typing{"ACharacterIsAppended", "1", U"2", nullptr, "12", 1},
                    Typing{"AnAccentedCharacterIsAppendedWhole", "", U"é", nullptr, "é", 1},
                    Typing{"BackspaceDeletesTheLastCharacterEvenAnAccentedOne", "Zoé", U"\b",
                           nullptr, "Zo", 1},
                    Typing{"BackspaceInAnEmptyBoxChangesNothing", "", U"\b", nullptr, "", 0},
                    Typing{"CarriageReturnChangesNoText", "12", U"\r", nullptr, "12", 0},
                    Typing{"AKeySetTo0IsDiscarded", "", U"a1b", digitsOnly, "1", 1},
                    Typing{"TheKeyTheHandlerLeavesIsTheOneTyped", "", U"a",
                           [](char32_t& key) { key = U'7'; }, "7", 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShownForm, TypingATextPressesEachOfItsCharactersInTurn) {
    auto& edit = get<tk::Edit>("Edit1");
    edit.setText("");
    std::u32string keys;
    Lines texts;
    edit.onKeyPress = [&](char32_t& key) { keys += key; };
    edit.onChange = [&] { texts.push_back(edit.text()); };
    // Two key events for three UTF-8 bytes: 'é' arrives as one key.
    EXPECT_EQ(app.type(edit, "1é"), true);
    EXPECT_EQ(keys, U"1é");
    EXPECT_EQ(texts, (Lines{"1", "1é"}));
}

struct DefaultButton {
    std::string name;
    bool shown;
    bool enabled;
    bool clicked;

    friend void PrintTo(const DefaultButton& row, std::ostream* out) { *out << row.name; }
};

class EnterKey : public ShownForm, public testing::WithParamInterface<DefaultButton> {};

TEST_P(EnterKey, EnterClicksTheDefaultButtonOnlyWhileItIsShownAndEnabled) {
    auto& button = get<tk::Button>("commence");
    auto& edit = get<tk::Edit>("Edit1");
    int clicks = 0;
    int keys = 0;
    button.onClick = [&] { ++clicks; };
    edit.onKeyPress = [&](char32_t&) { ++keys; };
    button.setVisible(GetParam().shown);
    button.setEnabled(GetParam().enabled);
    app.clearLog();

    // Enter (13) goes either to the default button or to the edit, not to both: a click on
    // commence leaves the edit's key event unraised, and a hidden or disabled commence lets the
    // key through.
    EXPECT_EQ(app.pressKey(edit, 13), true);
    EXPECT_EQ(clicks, GetParam().clicked ? 1 : 0);
    EXPECT_EQ(keys, GetParam().clicked ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(States, EnterKey,
                         testing::Values(DefaultButton{"ShownAndEnabled", true, true, true},
                                         DefaultButton{"ShownButDisabled", true, false, false},
                                         DefaultButton{"Hidden", false, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShownForm, TheComboTextSetByTheProgramNeverRaisesOnChangeButTheUsersChoiceDoes) {
    auto& box = get<tk::ComboBox>("ComboBox1");
    Lines seen;
    box.onChange = [&] { seen.push_back(box.text()); };

    box.setText("Zoé");
    box.setText("Zoé");
    // clear() leaves the text alone: the box still reads 'Zoé' afterwards.
    box.clear();
    EXPECT_EQ(seen, Lines{});
    EXPECT_EQ(box.text(), "Zoé");

    EXPECT_EQ(app.chooseOrType(box, "Marc"), true);
    EXPECT_EQ(seen, Lines{"Marc"});
    EXPECT_EQ(app.log(),
              (Lines{"ComboBox1.Text := 'Zoé'", "ComboBox1.Text := 'Zoé'", "ComboBox1.Clear"}));
}

TEST_F(ShownForm, AnEditTakesTheFocusOnlyWhileItCanTakeIt) {
    auto& edit1 = get<tk::Edit>("Edit1");
    auto& edit2 = get<tk::Edit>("Edit2");
    auto& recorded1 = dynamic_cast<tk::recording::Edit&>(edit1);
    get<tk::Panel>("Entree").hide();

    EXPECT_EQ(edit1.canFocus(), true);
    EXPECT_EQ(edit2.canFocus(), false);
    edit1.setFocus();
    // Edit2 lies in the hidden panel: the call is logged, but the focus stays on Edit1.
    edit2.setFocus();
    EXPECT_EQ(recorded1.focused(), true);
    EXPECT_EQ(app.log(), (Lines{"Entree.Visible := false", "Edit1.SetFocus", "Edit2.SetFocus"}));

    form->window().hide();
    EXPECT_EQ(edit1.canFocus(), false);
}

TEST_F(ShownForm, ClosingTheMainWindowRaisesOnCloseHidesItAndStopsTheEventLoop) {
    // A second form without controls, renamed to tell it from the fixture's Form1. Closing it
    // hides it but leaves the program running; closing the fixture's window, further down, stops
    // the event loop.
    auto backdropLayout = toolkit_test::smallLayout();
    backdropLayout.window.name = "Form2";
    backdropLayout.controls.clear();
    auto backdrop = app.createForm(backdropLayout);
    backdrop->window().show();
    EXPECT_EQ(app.closeWindow(backdrop->window()), true);
    EXPECT_EQ(backdrop->window().visible(), false);
    EXPECT_EQ(app.terminated(), false);
    EXPECT_EQ(app.closeWindow(backdrop->window()), false) << "a hidden window cannot be closed";

    bool shownDuringClose = false;
    // Samples the visibility from inside onClose: the window is hidden after the handler, not
    // before it.
    form->window().onClose = [&] { shownDuringClose = form->window().visible(); };
    EXPECT_EQ(app.closeWindow(form->window()), true);
    EXPECT_EQ(shownDuringClose, true);
    EXPECT_EQ(form->window().visible(), false);
    EXPECT_EQ(app.terminated(), true);
}

TEST_F(ShownForm, AfterTheEventLoopIsToldToStopNoClickNorTickIsHandled) {
    int events = 0;
    get<tk::Button>("Button5").onClick = [&] { ++events; };
    get<tk::Timer>("Timer1").onTimer = [&] { ++events; };
    app.terminate();

    EXPECT_EQ(app.click(get<tk::Button>("Button5")), false);
    // Simulated time still moves after terminate(), so now() reaches 5 s, but no timer event is
    // raised on the way.
    app.advance(std::chrono::seconds(5));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(app.now(), std::chrono::seconds(5));
    EXPECT_EQ(app.log(), Lines{"Application.Terminate"});
}

}  // namespace
