#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <string>

#include "game_support.h"
#include "pupil_files.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

namespace {

const QByteArray lucas = "Ton niveau :\r\n1\r\nTes résultats :\r\n";
const QByteArray zoe = "Ton niveau :\r\n7\r\nTes résultats :\r\n";
// Lucas's series: level 1, numbers 0 to 5, 1 point.
const QByteArray finDeLigne = " -> Niveau 1. Nombres 0 à 5 : 1 point(s).\r\n";

QByteArray contenu(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

}  // namespace

// The real window: Lucas plays a series of one point with real keys and clicks, while a folder
// stands where his file was; the error box is answered "Continuer", and the end panel's buttons
// are clicked with the mouse. Zoé is at level 7.
class EndPanelTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() {
        QVERIFY(demarrer({"Lucas", "Zoé"}));
        QVERIFY(deposerEleve("Zoé", "7"));
        TForm1& f = jeu_->form1;
        auto* joueurs = qobject_cast<QComboBox*>(tk::qt::widgetOf(f.ComboBox1));
        QVERIFY(joueurs);
        QTest::keyClick(joueurs, Qt::Key_Down);
        QCOMPARE(joueurs->currentText(), QStringLiteral("Lucas"));
        cliquer(f.BitBtn1);
        cliquer(f.commence);
        QVERIFY(f.Timer2.enabled());
        QWidget* reponse = tk::qt::widgetOf(f.Edit1);
        QTRY_COMPARE(QApplication::focusWidget(), reponse);
        QTest::keyClicks(reponse, QString::number(f.etat.nombrePropose));
        QTest::keyClick(reponse, Qt::Key_Return);
        QCOMPARE(f.etat.points, 1);

        QVERIFY(QFile::remove(cheminEleve("Lucas")));
        QVERIFY(QDir().mkpath(cheminEleve("Lucas")));
        const BoxAnswerer continuer("Continuer");
        f.Timer2.setInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(f.Fini.visible() && continuer.seen().size() == 2, 30000);
        const QString erreur = continuer.seen()[1];
        QVERIFY2(erreur.startsWith(QStringLiteral("Impossible de lire le fichier « Lucas » : "
                                                  "c'est un dossier, pas un fichier.\n"
                                                  "La série de Lucas n'est pas encore "
                                                  "enregistrée : ")) &&
                     erreur.contains(QString::fromUtf8(finDeLigne.trimmed())),
                 qPrintable(erreur));
        // The series' own decision, not the layout's text.
        QCOMPARE(f.Label4.caption(), std::string("Pas assez de points.\rTu restes au niveau 1."));
    }
    void cleanup() { arreter(); }

    void autreJoueurThenZoeThenClosingWritesLucasSeriesToLucasOnly() {
        TForm1& f = jeu_->form1;
        {
            const BoxAnswerer continuer("Continuer");
            cliquer(f.BitBtn3);
            QTRY_COMPARE(continuer.seen().size(), 1);
        }
        QVERIFY(f.Entree.visible());
        auto* joueurs = qobject_cast<QComboBox*>(tk::qt::widgetOf(f.ComboBox1));
        QVERIFY(chooseFromList(*joueurs, QStringLiteral("Zoé")));
        QCOMPARE(f.etat.nomJoueur, std::string("Zoé"));
        reparer();

        const BoxAnswerer aucune("Continuer");
        QVERIFY(tk::qt::widgetOf(*jeu_->fenetre1).close());
        QCOMPARE(aucune.seen(), QStringList{});
        QCOMPARE(contenu(cheminEleve("Zoé")), zoe);
        const QByteArray ecrit = contenu(cheminEleve("Lucas"));
        QVERIFY2(ecrit.startsWith(lucas) && ecrit.count("\r\n") == 4 && ecrit.endsWith(finDeLigne),
                 ecrit.constData());
    }

    // "Continuer" tries again before the next series, and says so when it still cannot; the
    // next series is prepared all the same.
    void continuerTriesAgainBeforeTheNextSeries() {
        TForm1& f = jeu_->form1;
        {
            const BoxAnswerer continuer("Continuer");
            cliquer(f.BitBtn2);
            QTRY_COMPARE(continuer.seen().size(), 1);
            QVERIFY2(continuer.seen()[0].contains(
                         QStringLiteral("La série de Lucas n'est pas encore enregistrée")),
                     qPrintable(continuer.seen()[0]));
        }
        QVERIFY(f.commence.visible());
        reparer();
        // A series of no point records nothing of its own, and writes the one that waits.
        cliquer(f.commence);
        const BoxAnswerer fin("Continuer");
        f.Timer2.setInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(f.Fini.visible(), 30000);
        QCOMPARE(fin.seen(), QStringList{QStringLiteral("C'est fini pour cette fois.")});
        const QByteArray ecrit = contenu(cheminEleve("Lucas"));
        QVERIFY2(ecrit.startsWith(lucas) && ecrit.endsWith(finDeLigne), ecrit.constData());
    }

    // "Quitter" goes the way closing the window goes: while the file cannot be written, the
    // error box names the series and "Continuer" keeps the program; then it writes and ends.
    void quitterTriesAgainAndEndsOnlyOnceTheSeriesIsWritten() {
        TForm1& f = jeu_->form1;
        {
            const BoxAnswerer continuer("Continuer");
            cliquer(f.BitBtn4);
            QTRY_COMPARE(continuer.seen().size(), 1);
            QCOMPARE(continuer.boxes()[0].buttons,
                     (QStringList{"Continuer", "Quitter le programme"}));
            QVERIFY2(continuer.seen()[0].startsWith(
                         QStringLiteral("La série de Lucas n'a pas été enregistrée : ")),
                     qPrintable(continuer.seen()[0]));
        }
        QVERIFY(tk::qt::widgetOf(*jeu_->fenetre1).isVisible());
        reparer();
        QVERIFY(runEventLoop(
            application_, [&] { cliquer(f.BitBtn4); }, 20000));
        const QByteArray ecrit = contenu(cheminEleve("Lucas"));
        QVERIFY2(ecrit.startsWith(lucas) && ecrit.endsWith(finDeLigne), ecrit.constData());
    }

private:
    void cliquer(tk::Control& bouton) {
        QWidget* widget = tk::qt::widgetOf(bouton);
        QVERIFY(widget->isVisible() && widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void reparer() {
        QVERIFY(QDir(cheminEleve("Lucas")).removeRecursively());
        QVERIFY(deposerEleve("Lucas"));
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<EndPanelTest>(argc, argv);
}

#include "end_panel_test.moc"
