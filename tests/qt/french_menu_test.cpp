/*
 * Opens the context menu of three text boxes of the game and compares its entries, in order, with
 * the French wording. Each data row picks a box and gets a game of its own, since init runs before
 * every row. The test brings the box on screen where clicks are needed, then menuOf sends it a
 * right-click event, gathers the entries and closes the menu.
 */
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QTest>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

namespace {

enum class Champ { Nom, Joueur, Reponse };

// Qt's own menu of a text box, as its user sees it: the accelerators' '&' left out. The box
// pops it up and returns.
QStringList menuOf(QLineEdit& box) {
    const QPoint inside = box.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box.mapToGlobal(inside));
    // sendEvent returns once the event is handled, so the menu is already open when the loop below
    // looks for it among the top-level widgets.
    QApplication::sendEvent(&box, &event);
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu == nullptr || !menu->isVisible()) {
            continue;
        }
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // The shortcut follows a tab in the action's text: "&Annuler\tCtrl+Z" is kept as
                // "Annuler".
                texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
            }
        }
        menu->close();
    }
    return texts;
}

}  // namespace

// Lets a data column hold a Champ; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Champ)

// The desktop here speaks English (LANGUAGE=en, LANG=C.UTF-8): the game's window is French
// all the same, Qt's own texts included.
class FrenchMenuTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() { QVERIFY(demarrer({"Lucas"})); }
    void cleanup() { arreter(); }

    void rightClickingATextBoxOpensQtsMenuInFrench_data() {
        QTest::addColumn<Champ>("champ");
        QTest::newRow("the name field") << Champ::Nom;
        QTest::newRow("the player box") << Champ::Joueur;
        QTest::newRow("the answer box") << Champ::Reponse;
    }
    void rightClickingATextBoxOpensQtsMenuInFrench() {
        QFETCH(Champ, champ);
        TForm1& f = jeu_->form1;
        QLineEdit* box = nullptr;
        switch (champ) {
            case Champ::Nom:
                box = qobject_cast<QLineEdit*>(tk::qt::widgetOf(f.Edit2));
                break;
            case Champ::Joueur:
                // lineEdit() is null unless the combo box is editable, which the check after the
                // switch would catch.
                box = static_cast<QComboBox*>(tk::qt::widgetOf(f.ComboBox1))->lineEdit();
                break;
            case Champ::Reponse:
                QTest::mouseClick(tk::qt::widgetOf(f.BitBtn6), Qt::LeftButton);
                QTest::mouseClick(tk::qt::widgetOf(f.Button7), Qt::LeftButton);
                box = qobject_cast<QLineEdit*>(tk::qt::widgetOf(f.Edit1));
                break;
        }
        QVERIFY(box != nullptr);
        QVERIFY(box->isVisible());
        QCOMPARE(menuOf(*box), QStringList({"Annuler", "Rétablir", "Couper", "Copier", "Coller",
                                            "Supprimer", "Tout sélectionner"}));
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<FrenchMenuTest>(argc, argv);
}

#include "french_menu_test.moc"
