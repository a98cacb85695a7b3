#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <optional>

#include "game_support.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

// The controls that have no font in the layout, on the real windows: whatever the desktop's
// default, they show the game's own face at one size, and the menu bar shows every title.
// ctest also runs this with only the project's fonts installed and on a desktop whose
// settings ask for large fonts.
class DefaultFontTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void initTestCase() { QVERIFY(demarrer()); }
    void cleanupTestCase() { arreter(); }

    void everyMenuTitleLiesInsideTheBarWithNoOverflowButton() {
        QMenuBar* barre = menuBar();
        QVERIFY(barre);
        QCOMPARE(barre->geometry(), QRect(0, 0, 1010, 20));
        QStringList titres;
        for (QAction* action : barre->actions()) {
            titres << action->text();
            const QRect place = barre->actionGeometry(action);
            QVERIFY2(!place.isEmpty() && barre->rect().contains(place),
                     qPrintable(QString("%1 at %2,%3 %4x%5")
                                    .arg(action->text())
                                    .arg(place.x())
                                    .arg(place.y())
                                    .arg(place.width())
                                    .arg(place.height())));
        }
        QCOMPARE(titres, (QStringList{"Fichier", "Information"}));
        // The bar shows a "»" button for the titles that do not fit.
        for (const QToolButton* bouton : barre->findChildren<QToolButton*>()) {
            QVERIFY2(!bouton->isVisible(), "the bar's overflow button is shown");
        }
    }

    void controlsWithoutAFontOfTheirOwnShowTheGamesFace_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("pixels");
        QTest::newRow("menu bar") << "menu bar" << 11;
        QTest::newRow("menu") << "menu" << 11;
        QTest::newRow("message box") << "message box" << 11;
        QTest::newRow("tooltip") << "tooltip" << 11;
        QTest::newRow("results list") << "ListBox1" << 11;
        QTest::newRow("learning-mode button") << "Button3" << 11;
        QTest::newRow("backdrop's button") << "Clic !" << 11;
        // The player box's own face, "Ubuntu" 32 px, whose stand-in is Open Sans.
        QTest::newRow("player box's list") << "player list" << 32;
    }
    void controlsWithoutAFontOfTheirOwnShowTheGamesFace() {
        QFETCH(QString, controle);
        QFETCH(int, pixels);
        const std::optional<QFont> vue = fontOf(controle);
        QVERIFY2(vue, "the control was not shown");
        const QFontInfo police(*vue);
        QCOMPARE(police.family(), QString("Open Sans"));
        QCOMPARE(police.pixelSize(), pixels);
    }

private:
    QMenuBar* menuBar() { return tk::qt::widgetOf(*jeu_->fenetre1).findChild<QMenuBar*>(); }

    std::optional<QFont> fontOf(const QString& controle) {
        if (controle == "menu bar") {
            return menuBar()->font();
        }
        if (controle == "menu") {
            return menuBar()->actions().at(0)->menu()->font();
        }
        if (controle == "message box") {
            return messageBoxFont();
        }
        if (controle == "tooltip") {
            QWidget* bille = tk::qt::widgetOf(jeu_->form1.Image1);
            QToolTip::showText(bille->mapToGlobal(QPoint(5, 5)), "1", bille);
            QFont police = QToolTip::font();
            for (QWidget* fenetre : QApplication::topLevelWidgets()) {
                if (fenetre->inherits("QTipLabel")) {
                    police = fenetre->font();
                }
            }
            QToolTip::hideText();
            return police;
        }
        if (controle == "Clic !") {
            return tk::qt::widgetOf(jeu_->form2.Button1)->font();
        }
        if (controle == "player list") {
            auto* boite = qobject_cast<QComboBox*>(tk::qt::widgetOf(jeu_->form1.ComboBox1));
            return boite->view()->font();
        }
        return tk::qt::widgetOf(jeu_->fenetre1->get<tk::Control>(controle.toStdString()))->font();
    }

    // The font of the game's message box, read while the box is open, then closed.
    std::optional<QFont> messageBoxFont() {
        std::optional<QFont> police;
        BoxAnswerer ok("OK");
        ok.whenAnswered = [&](QMessageBox& boite) {
            if (auto* texte = boite.findChild<QLabel*>("qt_msgbox_label")) {
                police = texte->font();
            }
        };
        application_.showMessage("Tu n'as rien écrit");
        return police;
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<DefaultFontTest>(argc, argv);
}

#include "default_font_test.moc"
