/*
 * Drives the toolkit's controls on the Qt backend with simulated keys and clicks, and checks which
 * handlers run and what text results. Before each test or data row, init() builds and shows one
 * small window holding a combo box, an edit, a button, a picture, two menu items and a timer. The
 * test fetches its control by name, sets a handler that counts or records, acts on the Qt widget
 * or on the control itself, then compares. cleanup() destroys the window, so no state passes from
 * one row to the next.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"
#include "widget_support.h"

using namespace widget_support;

namespace {

// The first four are done by the user and must be reported; the last four are done by the program
// and must not be.
enum class ComboAction {
    Typing,
    ChoosingWithTheArrowKey,
    ChoosingFromTheList,
    ChoosingTheCurrentItemAgain,
    SetText,
    AddItem,
    Clear,
    Sort
};

}  // namespace

Q_DECLARE_METATYPE(ComboAction)

class InputTest : public WidgetTest {
    Q_OBJECT

public:
    using WidgetTest::WidgetTest;

private slots:
    void init() {
        auto combo = control("ComboBox1", tk::Kind::ComboBox, 10, 10, 200, 40);
        combo.caption = "Qui joue ?";
        // Read back by the test of the list's row height.
        combo.itemHeight = 36;
        auto edit = control("Edit1", tk::Kind::Edit, 10, 60, 80, 40);
        edit.caption = "0";
        auto button = control("commence", tk::Kind::Button, 100, 60, 100, 40);
        button.isDefault = true;
        // Hidden at first, so that Enter reaches the edit; a shown and enabled default button
        // would take it.
        button.visible = false;
        auto picture = control("Image1", tk::Kind::Picture, 10, 110, 50, 50);
        auto fichier = control("MenuItem3", tk::Kind::MenuItem, 0, 0, 0, 0, "");
        fichier.caption = "Fichier";
        // The last argument names the parent, which puts "Quitter" under "Fichier" and gives
        // "Fichier" a submenu.
        auto quitter = control("MenuItem4", tk::Kind::MenuItem, 0, 0, 0, 0, "MenuItem3");
        quitter.caption = "Quitter";
        auto timer = control("Timer2", tk::Kind::Timer, 0, 0, 0, 0);
        // The layout gives the timer no interval; the timer test sets one later.
        timer.enabled = false;
        form_ = application_.createForm(windowLayout(
            250, 200, tk::clWhite, {combo, edit, button, picture, fichier, quitter, timer}));
        showWindow(*form_);
    }
    void cleanup() { form_.reset(); }

    void theComboBoxReportsTheUsersEditsAndChoicesButNotTheProgramsChanges_data() {
        QTest::addColumn<ComboAction>("action");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("text");
        // One report for each letter, and the letters come after the caption already in the box.
        QTest::newRow("typing two letters") << ComboAction::Typing << 2 << "Qui joue ?Lu";
        QTest::newRow("choosing with the arrow key")
            << ComboAction::ChoosingWithTheArrowKey << 1 << "Emma";
        QTest::newRow("choosing from the list") << ComboAction::ChoosingFromTheList << 1 << "Emma";
        // Qt sends no change of index for it, but the user did choose.
        QTest::newRow("choosing the current item again from the list")
            << ComboAction::ChoosingTheCurrentItemAgain << 1 << "Emma";
        QTest::newRow("text set by the program") << ComboAction::SetText << 0 << "Léa";
        QTest::newRow("item added") << ComboAction::AddItem << 0 << "Qui joue ?";
        QTest::newRow("list emptied") << ComboAction::Clear << 0 << "Qui joue ?";
        QTest::newRow("list sorted") << ComboAction::Sort << 0 << "Qui joue ?";
    }
    void theComboBoxReportsTheUsersEditsAndChoicesButNotTheProgramsChanges() {
        QFETCH(ComboAction, action);
        QFETCH(int, changes);
        QFETCH(QString, text);
        auto& combo = form_->get<tk::ComboBox>("ComboBox1");
        combo.addItem("Emma");
        int seen = 0;
        combo.onChange = [&] { ++seen; };
        auto* widget = static_cast<QComboBox*>(tk::qt::widgetOf(combo));
        switch (action) {
            case ComboAction::Typing:
                // Puts the cursor after the text without selecting it, so the letters are appended
                // and replace nothing.
                widget->lineEdit()->end(false);
                QTest::keyClicks(widget->lineEdit(), "Lu");
                break;
            case ComboAction::ChoosingWithTheArrowKey:
                // No item is current at first, so one press of Down lands on the first, Emma.
                QTest::keyClick(widget, Qt::Key_Down);
                break;
            case ComboAction::ChoosingFromTheList:
                QVERIFY(chooseFromList(*widget, "Emma"));
                break;
            case ComboAction::ChoosingTheCurrentItemAgain:
                QTest::keyClick(widget, Qt::Key_Down);
                // The first choice only makes Emma current. Its own report is checked and then
                // wiped, so the one expected by the row belongs to the second choice.
                QCOMPARE(seen, 1);
                seen = 0;
                QVERIFY(chooseFromList(*widget, "Emma"));
                break;
            case ComboAction::SetText:
                combo.setText("Léa");
                break;
            case ComboAction::AddItem:
                combo.addItem("Zoé");
                break;
            case ComboAction::Clear:
                combo.clear();
                break;
            case ComboAction::Sort:
                combo.sort();
                break;
        }
        QCOMPARE(seen, changes);
        QCOMPARE(QString::fromStdString(combo.text()), text);
    }

    // Typing Lucas passes through Luc: no completion may jump ahead of the letters typed.
    void typingInTheComboBoxReportsEachTextAsTyped() {
        auto& combo = form_->get<tk::ComboBox>("ComboBox1");
        combo.addItem("Luc");
        combo.addItem("Lucas");
        // Removes the caption, or the first text reported would be "Qui joue ?L".
        combo.setText("");
        std::vector<std::string> seen;
        combo.onChange = [&] { seen.push_back(combo.text()); };
        auto* widget = static_cast<QComboBox*>(tk::qt::widgetOf(combo));
        QTest::keyClicks(widget->lineEdit(), "Lucas");
        // The focus leaves while the handler is still set, so a change caused by that would appear
        // as a sixth text.
        widget->clearFocus();
        combo.onChange = nullptr;
        QCOMPARE(seen, (std::vector<std::string>{"L", "Lu", "Luc", "Luca", "Lucas"}));
    }

    void sortingTheComboBoxIgnoresLetterCaseAndAccents() {
        auto& combo = form_->get<tk::ComboBox>("ComboBox1");
        for (const char* name : {"Emma", "bob", "Émile", "Alice"}) {
            combo.addItem(name);
        }
        combo.sort();
        std::vector<std::string> items;
        for (int i = 0; i < combo.itemCount(); ++i) {
            items.push_back(combo.item(i));
        }
        // Compared as bytes, the order would be Alice, Emma, bob, Émile. Without case and accents,
        // "emile" comes before "emma" because i comes before m.
        QCOMPARE(items, (std::vector<std::string>{"Alice", "bob", "Émile", "Emma"}));
    }

    void theComboBoxListItemsAreAsHighAsTheLayoutSays() {
        auto& combo = form_->get<tk::ComboBox>("ComboBox1");
        combo.addItem("Emma");
        auto* widget = static_cast<QComboBox*>(tk::qt::widgetOf(combo));
        // The list needs a row to measure, hence the item added above; 36 is the itemHeight from
        // init().
        QCOMPARE(widget->view()->sizeHintForRow(0), 36);
    }

    void anEditCanTakeTheFocusOnlyWhileShownEnabledAndOnScreen_data() {
        QTest::addColumn<bool>("editShown");
        QTest::addColumn<bool>("editEnabled");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<bool>("canFocus");
        QTest::newRow("shown, enabled, on screen") << true << true << true << true;
        QTest::newRow("hidden") << false << true << true << false;
        QTest::newRow("disabled") << true << false << true << false;
        // The edit's own two flags are still true here, so canFocus() has to take the window into
        // account as well.
        QTest::newRow("window hidden") << true << true << false << false;
    }
    void anEditCanTakeTheFocusOnlyWhileShownEnabledAndOnScreen() {
        QFETCH(bool, editShown);
        QFETCH(bool, editEnabled);
        QFETCH(bool, windowShown);
        QFETCH(bool, canFocus);
        auto& edit = form_->get<tk::Edit>("Edit1");
        edit.setVisible(editShown);
        edit.setEnabled(editEnabled);
        form_->window().setVisible(windowShown);
        QCOMPARE(edit.canFocus(), canFocus);
    }

    void theEditsKeyHandlerSeesEachTypedCharacterAndMayDiscardOrReplaceIt() {
        auto& edit = form_->get<tk::Edit>("Edit1");
        edit.setText("");
        std::u32string seen;
        // The key comes by reference: set to 0 it is discarded, and set to another character it is
        // typed as that one.
        edit.onKeyPress = [&](char32_t& key) {
            seen.push_back(key);
            if (key == U'a' || key == U'é') {
                key = 0;
            } else if (key == U'x') {
                key = U'y';
            }
        };
        QWidget* widget = tk::qt::widgetOf(edit);
        QTest::keyClicks(widget, "1ax");
        // é lies outside ASCII, so it is sent as a key event that carries its own text.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Eacute, QStringLiteral("é"), {});
        QTest::keyClick(widget, '2');
        QTest::keyClick(widget, Qt::Key_Backspace);
        QTest::keyClick(widget, Qt::Key_Return);
        // The handler sees the keys as pressed, before its own changes, with Backspace as 8 and
        // Enter as 13. In the box, 1 stays, a and é are dropped, x becomes y, and Backspace
        // removes the 2, which leaves "1y".
        QCOMPARE(seen, (std::u32string{U'1', U'a', U'x', U'é', U'2', 8, 13}));
        QCOMPARE(edit.text(), std::string("1y"));
    }

    void theEditReportsEveryChangeOfItsTextButNotTheSameTextSetAgain() {
        auto& edit = form_->get<tk::Edit>("Edit1");
        int changes = 0;
        edit.onChange = [&] { ++changes; };
        // The layout already gave the edit the text "0", so this changes nothing. The 7 below is
        // reported although the program sets it, unlike text set in the combo box.
        edit.setText("0");
        QCOMPARE(changes, 0);
        edit.setText("7");
        QCOMPARE(changes, 1);
        QTest::keyClicks(tk::qt::widgetOf(edit), "3");
        QCOMPARE(changes, 2);
    }

    void aDoubleClickOnTheEditIsReported() {
        auto& edit = form_->get<tk::Edit>("Edit1");
        int doubleClicks = 0;
        edit.onDblClick = [&] { ++doubleClicks; };
        QTest::mouseDClick(tk::qt::widgetOf(edit), Qt::LeftButton);
        QCOMPARE(doubleClicks, 1);
    }

    void enterClicksTheDefaultButtonOnlyWhileItIsShownAndEnabled_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("editSawEnter");
        // Enter goes to one place only: when the button is clicked the edit's handler does not see
        // the key, and when it is not clicked the handler does.
        QTest::newRow("shown and enabled") << true << true << 1 << false;
        QTest::newRow("hidden") << false << true << 0 << true;
        QTest::newRow("shown but disabled") << true << false << 0 << true;
    }
    void enterClicksTheDefaultButtonOnlyWhileItIsShownAndEnabled() {
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        QFETCH(bool, editSawEnter);
        auto& button = form_->get<tk::Button>("commence");
        auto& edit = form_->get<tk::Edit>("Edit1");
        button.setVisible(shown);
        button.setEnabled(enabled);
        int clicked = 0;
        button.onClick = [&] { ++clicked; };
        bool sawEnter = false;
        // Once true the flag stays true, whatever keys follow.
        edit.onKeyPress = [&](char32_t& key) { sawEnter = sawEnter || key == 13; };
        QTest::keyClick(tk::qt::widgetOf(edit), Qt::Key_Return);
        QCOMPARE(clicked, clicks);
        QCOMPARE(sawEnter, editSawEnter);
    }

    void aPictureIsClickedByAPressAndAReleaseOverIt_data() {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("clicks");
        QTest::newRow("released inside") << QPoint(40, 40) << 1;
        // Positions are relative to the picture, which is 50 by 50: x = 60 is past its right edge,
        // while (40, 40) is still inside.
        QTest::newRow("released outside") << QPoint(60, 20) << 0;
    }
    void aPictureIsClickedByAPressAndAReleaseOverIt() {
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        auto& picture = form_->get<tk::Picture>("Image1");
        int clicked = 0;
        picture.onClick = [&] { ++clicked; };
        QWidget* widget = tk::qt::widgetOf(picture);
        // The press is inside in both rows, so only the place of the release decides.
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, release);
        QCOMPARE(clicked, clicks);
    }

    void menuItemsReportTheirClicksAndASubmenuItsOpening() {
        int opened = 0;
        int quit = 0;
        // This item has a submenu, so its onClick stands for the submenu opening, not for a
        // choice.
        form_->get<tk::MenuItem>("MenuItem3").onClick = [&] { ++opened; };
        form_->get<tk::MenuItem>("MenuItem4").onClick = [&] { ++quit; };
        QWidget& window = tk::qt::widgetOf(*form_);
        auto* quitter = window.findChild<QAction*>("MenuItem4");
        auto* fichier = window.findChild<QAction*>("MenuItem3");
        // The actions are looked up by object name, which is the control's name in the layout.
        // Without a submenu on MenuItem3 the lines below would use a null pointer.
        QVERIFY(quitter && fichier && fichier->menu());
        // popup() returns at once, where exec() would wait for the user and block the test.
        fichier->menu()->popup(window.mapToGlobal(QPoint(0, 20)));
        fichier->menu()->hide();
        quitter->trigger();
        QCOMPARE(opened, 1);
        QCOMPARE(quit, 1);
        QCOMPARE(form_->get<tk::MenuItem>("MenuItem4").caption(), std::string("Quitter"));
    }

    void aTimerWithIntervalZeroDoesNotTickAndTicksOnceItHasAnInterval() {
        auto& timer = form_->get<tk::Timer>("Timer2");
        int ticks = 0;
        timer.onTimer = [&] { ++ticks; };
        timer.setEnabled(true);
        // A plain QTimer with interval 0 fires on every pass of the event loop, so 60 ms would
        // show many ticks if the zero were handed on to a running one.
        QTest::qWait(60);
        QCOMPARE(ticks, 0);
        // The timer is still enabled, so giving it an interval is enough to start it.
        timer.setInterval(5);
        QTRY_VERIFY(ticks >= 2);
        timer.setEnabled(false);
        const int stopped = ticks;
        // Six intervals of 5 ms go by, long enough for a timer still running to show itself.
        QTest::qWait(30);
        QCOMPARE(ticks, stopped);
    }

private:
    // Made by init() and destroyed by cleanup(). The handlers set on its controls capture locals
    // of the test by reference, so the form must not be used beyond that test.
    std::unique_ptr<tk::Form> form_;
};

int main(int argc, char** argv) {
    return runWidgetTests<InputTest>(argc, argv);
}

#include "input_test.moc"
