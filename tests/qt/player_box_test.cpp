/*
 * Drives the player list of the real window through one full round trip: choose Lucas, start, come
 * back to the entry panel, choose Lucas again. Each data row takes a different way back, and both
 * rows end in the same checks. The game is started before each row and stopped after it.
 */
#include <QAction>
#include <QComboBox>
#include <QObject>
#include <QTest>
#include <QWidget>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

namespace {

enum class Retour { AutreJoueur, ChangerDeJoueur };

}  // namespace

// Stands at global scope because the macro specialises a Qt template; addColumn and QFETCH need it
// to carry the enum.
Q_DECLARE_METATYPE(Retour)

// The real player box of the main window, with Lucas and Zoé registered.
class PlayerBoxTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() { QVERIFY(demarrer({"Lucas", "Zoé"})); }
    void cleanup() { arreter(); }

    // Qt sends no change when the item chosen is already the current one, yet the pupil has
    // chosen a player again.
    void choosingOnesOwnNameAgainEnablesJouer_data() {
        QTest::addColumn<Retour>("retour");
        QTest::newRow("after Autre joueur") << Retour::AutreJoueur;
        QTest::newRow("after Changer de joueur") << Retour::ChangerDeJoueur;
    }
    void choosingOnesOwnNameAgainEnablesJouer() {
        QFETCH(Retour, retour);
        TForm1& f = jeu_->form1;
        QVERIFY(chooseFromList(boite(), "Lucas"));
        QVERIFY(f.BitBtn1.enabled());
        QTest::mouseClick(tk::qt::widgetOf(f.BitBtn1), Qt::LeftButton);
        QVERIFY(!f.BitBtn1.enabled());
        QVERIFY(f.commence.visible());

        switch (retour) {
            // The braces keep ok local, as a jump to the next case may not skip its
            // initialisation.
            case Retour::AutreJoueur: {
                // The last tick of the series, then the end panel.
                QTest::mouseClick(tk::qt::widgetOf(f.commence), Qt::LeftButton);
                f.etat.temps = 99;
                // Must exist before the wait, whose event loop lets the series end.
                const BoxAnswerer ok("OK");
                QTRY_VERIFY_WITH_TIMEOUT(f.Fini.visible(), 10000);
                QTest::mouseClick(tk::qt::widgetOf(f.BitBtn3), Qt::LeftButton);
                break;
            }
            case Retour::ChangerDeJoueur:
                action("Changer de joueur").trigger();
                break;
        }
        QVERIFY(f.Entree.visible());
        // Lucas is still shown but the button is off, so only the second choice can turn it on
        // below.
        QVERIFY(!f.BitBtn1.enabled());
        QCOMPARE(boite().currentText(), QString("Lucas"));

        QVERIFY(chooseFromList(boite(), "Lucas"));
        QVERIFY(f.BitBtn1.enabled());
        QCOMPARE(QString::fromStdString(f.etat.nomJoueur), QString("Lucas"));
    }

private:
    QComboBox& boite() { return *static_cast<QComboBox*>(tk::qt::widgetOf(jeu_->form1.ComboBox1)); }
    QAction& action(const QString& texte) {
        // Searches all descendants; the text must match exactly, and the first match wins.
        for (QAction* a : tk::qt::widgetOf(*jeu_->fenetre1).findChildren<QAction*>()) {
            if (a->text() == texte) {
                return *a;
            }
        }
        // Aborts the program, so no reference is needed here.
        qFatal("no menu command %s", qPrintable(texte));
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<PlayerBoxTest>(argc, argv);
}

#include "player_box_test.moc"
