#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <QWidget>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

namespace {

constexpr tk::TColor orange = 0x0078FF;

// A helper that failed has reported why; the test stops there.
#define ETAPE(appel)                      \
    do {                                  \
        appel;                            \
        if (QTest::currentTestFailed()) { \
            return;                       \
        }                                 \
    } while (false)

// Reads a pupil's file as lines; each line must end with CR LF.
QStringList lignesDuFichier(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("<cannot open %1>").arg(chemin)};
    }
    const QString texte = QString::fromUtf8(fichier.readAll());
    if (!texte.endsWith(QStringLiteral("\r\n"))) {
        return {QStringLiteral("<no CR LF at the end>"), texte};
    }
    QStringList lignes = texte.split(QStringLiteral("\r\n"));
    lignes.removeLast();
    return lignes;
}

}  // namespace

// The whole game on the Qt backend, played with real mouse clicks and key presses, in a fresh
// working directory holding one pupil's file at level 1.
class SeriesTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() {
        QVERIFY(demarrer({"Lucas"}));
        fichier_ = cheminEleve("Lucas");
    }
    void cleanup() { arreter(); }

    void aShortSeriesPlayedWithRealKeysAndClicksIsRecordedInThePupilsFile() {
        ETAPE(commencer());
        TForm1& f = jeu_->form1;

        const int premier = f.etat.nombrePropose;
        QVERIFY(premier >= 1 && premier <= 5);
        ETAPE(repondre(QString::number(premier % 5 + 1)));
        QCOMPARE(f.Shape1.brushColor(), orange);
        QCOMPARE(f.etat.points, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        ETAPE(repondre(QString::number(premier)));
        QCOMPARE(f.etat.points, 1);
        ETAPE(attendreLaProposition());

        ETAPE(repondre(QString::number(f.etat.nombrePropose)));
        QCOMPARE(f.etat.points, 2);
        ETAPE(attendreLaProposition());

        ETAPE(finirLaSerie());
        QCOMPARE(message_, QStringLiteral("C'est fini pour cette fois."));
        QCOMPARE(f.Label4.caption(), std::string("Pas assez de points.\rTu restes au niveau 1."));
        const QStringList lignes = lignesDuFichier(fichier_);
        QCOMPARE(lignes.size(), 4);
        QCOMPARE(lignes.mid(0, 3),
                 (QStringList{"Ton niveau :", "1", QStringLiteral("Tes résultats :")}));
        QVERIFY2(lignes[3].endsWith(QStringLiteral(" -> Niveau 1. Nombres 0 à 5 : 2 point(s).")),
                 qPrintable(lignes[3]));
        QVERIFY2(!lignes[3].startsWith(QStringLiteral(" -> ")), "the line starts with the date");
    }

    void closingTheMainWindowMidSeriesRecordsTheSeries() {
        ETAPE(commencer());
        TForm1& f = jeu_->form1;
        for (int point = 1; point <= 2; ++point) {
            ETAPE(repondre(QString::number(f.etat.nombrePropose)));
            QCOMPARE(f.etat.points, point);
            ETAPE(attendreLaProposition());
        }
        QVERIFY(f.Timer2.enabled());

        QWidget& fenetre = tk::qt::widgetOf(*jeu_->fenetre1);
        QVERIFY(fenetre.close());

        QVERIFY(!fenetre.isVisible());
        const QStringList lignes = lignesDuFichier(fichier_);
        QCOMPARE(lignes.size(), 4);
        QCOMPARE(lignes[1], QStringLiteral("1"));
        QVERIFY2(lignes[3].endsWith(QStringLiteral(" -> Niveau 1. Nombres 0 à 5 : 2 point(s).")),
                 qPrintable(lignes[3]));
    }

    // A series that ended with no point recorded nothing, so a point scored on the end panel
    // would still be recorded by closing the window; "Quitter" records nothing. Last, as it runs
    // the event loop until "Quitter" stops it.
    void quitterOnTheEndPanelEndsTheProgramWithoutRecording() {
        ETAPE(commencer());
        TForm1& f = jeu_->form1;
        ETAPE(finirLaSerie());
        const QStringList inscrit{"Ton niveau :", "1", QStringLiteral("Tes résultats :")};
        QCOMPARE(lignesDuFichier(fichier_), inscrit);
        // A desktop gives the main window back the focus once the box is gone; offscreen
        // must be asked. Then the pupil clicks in the answer box.
        QWidget& fenetre = tk::qt::widgetOf(*jeu_->fenetre1);
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QTest::mouseClick(tk::qt::widgetOf(f.Edit1), Qt::LeftButton);
        ETAPE(repondre(QString::number(f.etat.nombrePropose)));
        QCOMPARE(f.etat.points, 1);

        QVERIFY(runEventLoop(
            application_, [&] { QTest::mouseClick(tk::qt::widgetOf(f.BitBtn4), Qt::LeftButton); },
            20000));
        QCOMPARE(lignesDuFichier(fichier_), inscrit);
    }

private:
    // The series clock runs at its level's pace while the pupil answers; then, to keep the
    // test short, its interval drops to 10 ms so that the remaining ticks run out in about a
    // second. The end, the message and the recording are the game's own.
    void finirLaSerie() {
        TForm1& f = jeu_->form1;
        message_.clear();
        const BoxAnswerer ok("OK");
        f.Timer2.setInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(f.Fini.visible(), 30000);
        message_ = ok.seen().value(ok.seen().size() - 1);
    }

    // Chooses the pupil in the player box with the arrow key, then clicks "Jouer" and
    // "Commencer" with the mouse.
    void commencer() {
        TForm1& f = jeu_->form1;
        auto* joueurs = qobject_cast<QComboBox*>(tk::qt::widgetOf(f.ComboBox1));
        QVERIFY(joueurs);
        QTest::keyClick(joueurs, Qt::Key_Down);
        QCOMPARE(joueurs->currentText(), QStringLiteral("Lucas"));
        QWidget* jouer = tk::qt::widgetOf(f.BitBtn1);
        QVERIFY(jouer->isEnabled());
        QTest::mouseClick(jouer, Qt::LeftButton);
        QWidget* commence = tk::qt::widgetOf(f.commence);
        QVERIFY(commence->isVisible());
        QTest::mouseClick(commence, Qt::LeftButton);
        QVERIFY(!commence->isVisible());
        QVERIFY(f.Timer2.enabled());
    }

    // Types into the focused widget, which must be the answer box, and presses Enter.
    void repondre(const QString& texte) {
        QWidget* reponse = tk::qt::widgetOf(jeu_->form1.Edit1);
        QTRY_COMPARE(QApplication::focusWidget(), reponse);
        QTest::keyClicks(QApplication::focusWidget(), texte);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // After a right answer the next number comes with an empty answer box.
    void attendreLaProposition() {
        auto* reponse = qobject_cast<QLineEdit*>(tk::qt::widgetOf(jeu_->form1.Edit1));
        QVERIFY(reponse);
        QTRY_COMPARE(reponse->text(), QString());
    }

    QString fichier_;
    QString message_;  // the text of the last message box
};

int main(int argc, char** argv) {
    return runWidgetTests<SeriesTest>(argc, argv);
}

#include "series_test.moc"
