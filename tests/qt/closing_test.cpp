/*
 * Checks that a series Lucas has played survives a failed save when the window closes. Each run
 * starts the game with his file in place, begins a series with mouse clicks and sets the score,
 * then swaps the file for a folder so that writing fails. The test answers the error box, finds
 * the window still open, puts the file back, closes again and reads what was recorded.
 */
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <string>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

namespace {

const QByteArray fichierNeuf = "Ton niveau :\r\n1\r\nTes résultats :\r\n";

}  // namespace

// The real main window closed by the platform's close command while Lucas's file cannot be
// replaced: a folder stands where it was.
class ClosingTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() {
        QVERIFY(demarrer({"Lucas"}));
        TForm1& f = jeu_->form1;
        f.ComboBox1.setText("Lucas");
        f.ComboBox1Change();
        QTest::mouseClick(tk::qt::widgetOf(f.BitBtn1), Qt::LeftButton);
        QTest::mouseClick(tk::qt::widgetOf(f.commence), Qt::LeftButton);
        QVERIFY(f.Timer2.enabled());
        f.etat.points = 4;
        // The file has to go first: mkpath cannot make a folder where a file of the same name
        // stands.
        QVERIFY(QFile::remove(cheminLucas()));
        QVERIFY(QDir().mkpath(cheminLucas()));
    }
    void cleanup() { arreter(); }

    // "Continuer" in the error box refuses the close; once the folder is gone, closing again
    // records the series.
    void continuerKeepsTheWindowOpenAndTheNextCloseRecords() {
        {
            const BoxAnswerer continuer("Continuer");
            QCOMPARE(fenetre().close(), false);
            QCOMPARE(continuer.seen().size(), 1);
            const QString texte = continuer.seen()[0];
            QVERIFY2(texte.startsWith("La série de Lucas n'a pas été enregistrée : ") &&
                         texte.contains(" -> Niveau 1. Nombres 0 à 5 : 4 point(s).\n"),
                     qPrintable(texte));
        }
        QVERIFY(fenetre().isVisible());

        QVERIFY(QDir(cheminLucas()).removeRecursively());
        QVERIFY(deposerEleve("Lucas"));
        // No box is expected this time; one that opened would be listed in seen() and fail the
        // comparison below.
        const BoxAnswerer aucune("Continuer");
        QCOMPARE(fenetre().close(), true);
        QCOMPARE(aucune.seen(), QStringList{});
        QVERIFY(!fenetre().isVisible());
        QFile fichier(cheminLucas());
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray contenu = fichier.readAll();
        // A new file has three line ends, so four mean that exactly one series was added. The date
        // that opens the added line is not compared.
        QVERIFY2(contenu.startsWith(fichierNeuf) && contenu.count("\r\n") == 4 &&
                     contenu.endsWith(" -> Niveau 1. Nombres 0 à 5 : 4 point(s).\r\n"),
                 contenu.constData());
    }

private:
    QWidget& fenetre() { return tk::qt::widgetOf(*jeu_->fenetre1); }
    QString cheminLucas() const { return cheminEleve("Lucas"); }
};

int main(int argc, char** argv) {
    return runWidgetTests<ClosingTest>(argc, argv);
}

#include "closing_test.moc"
