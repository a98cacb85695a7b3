#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

namespace {

// The French short date: day and month on two digits, then the year on four, with slashes.
const QRegularExpression dateFrancaise(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d\\d\\d)$"));

// Lucas's series: level 1, numbers 0 to 5, 1 point.
const QString finDeLigne = QStringLiteral(" -> Niveau 1. Nombres 0 à 5 : 1 point(s).");

// Whether `date` is the French short form of a day from `avant` to `apres`, the two days
// around the moment it was written.
bool estLeJour(const QString& date, const QDate& avant, const QDate& apres) {
    const auto champs = dateFrancaise.match(date);
    if (!champs.hasMatch()) {
        return false;
    }
    const QDate lue(champs.captured(3).toInt(), champs.captured(2).toInt(),
                    champs.captured(1).toInt());
    return lue == avant || lue == apres;
}

// A result line that starts with today's French date and ends as Lucas's series.
bool estLaSerieDuJour(const QString& ligne, const QDate& avant, const QDate& apres) {
    return ligne.endsWith(finDeLigne) &&
           estLeJour(ligne.left(ligne.size() - finDeLigne.size()), avant, apres);
}

}  // namespace

// Run once under each of the C, en_US and fr_FR locales (ctest sets LC_ALL and names the
// locale Qt should take in BOULIER_LOCALE_ESSAI): the date the pupil's file holds and the
// game shows is the French one whatever the desktop's language. Qt takes the locale's name
// from the environment, so no system locale needs to be generated.
class DateTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void initTestCase() {
        const QString attendue = qEnvironmentVariable("BOULIER_LOCALE_ESSAI");
        if (attendue.isEmpty()) {
            QSKIP("BOULIER_LOCALE_ESSAI does not name the locale this run is for");
        }
        if (QLocale::system().name() != attendue) {
            QSKIP(qPrintable(QStringLiteral("Qt takes the locale %1 here, not %2: the desktop's "
                                            "language cannot be set")
                                 .arg(QLocale::system().name(), attendue)));
        }
    }
    void init() { QVERIFY(demarrer({"Lucas"})); }
    void cleanup() { arreter(); }

    void todayIsTheFrenchShortDate() {
        const QDate avant = QDate::currentDate();
        const QString date = QString::fromStdString(application_.today());
        QVERIFY2(estLeJour(date, avant, QDate::currentDate()), qPrintable(date));
    }

    // Lucas plays a series of one point while a folder stands where his file is: the box
    // names the series with its date; then his file is back, "Autre joueur" writes the series,
    // and choosing him again shows the line in the results list.
    void aSeriesIsWrittenNamedInTheBoxAndShownWithTheFrenchDate() {
        TForm1& f = jeu_->form1;
        auto* joueurs = qobject_cast<QComboBox*>(tk::qt::widgetOf(f.ComboBox1));
        QVERIFY(joueurs);
        QVERIFY(chooseFromList(*joueurs, QStringLiteral("Lucas")));
        cliquer(f.BitBtn1);
        cliquer(f.commence);
        QWidget* reponse = tk::qt::widgetOf(f.Edit1);
        QTRY_COMPARE(QApplication::focusWidget(), reponse);
        QTest::keyClicks(reponse, QString::number(f.etat.nombrePropose));
        QTest::keyClick(reponse, Qt::Key_Return);
        QCOMPARE(f.etat.points, 1);

        const QDate avant = QDate::currentDate();
        QVERIFY(QFile::remove(cheminEleve("Lucas")));
        QVERIFY(QDir().mkpath(cheminEleve("Lucas")));
        {
            const BoxAnswerer continuer("Continuer");
            f.Timer2.setInterval(10);
            QTRY_VERIFY_WITH_TIMEOUT(f.Fini.visible() && continuer.seen().size() == 2, 30000);
            const QString annonce = QStringLiteral(
                "La série de Lucas n'est pas encore "
                "enregistrée : ");
            const QString erreur = continuer.seen()[1];
            const qsizetype debut = erreur.indexOf(annonce);
            QVERIFY2(debut >= 0, qPrintable(erreur));
            const QString ligne = erreur.mid(debut + annonce.size()).section(u'\n', 0, 0);
            QVERIFY2(estLaSerieDuJour(ligne, avant, QDate::currentDate()), qPrintable(erreur));
        }

        QVERIFY(QDir(cheminEleve("Lucas")).removeRecursively());
        QVERIFY(deposerEleve("Lucas"));
        {
            const BoxAnswerer aucune("Continuer");
            cliquer(f.BitBtn3);
            QCOMPARE(aucune.seen(), QStringList{});
        }
        QFile fichier(cheminEleve("Lucas"));
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QStringList lignes =
            QString::fromUtf8(fichier.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lignes.size(), 5);
        QVERIFY2(estLaSerieDuJour(lignes[3], avant, QDate::currentDate()), qPrintable(lignes[3]));

        QVERIFY(chooseFromList(*joueurs, QStringLiteral("Lucas")));
        auto* resultats = qobject_cast<QListWidget*>(tk::qt::widgetOf(f.ListBox1));
        QVERIFY(resultats);
        QStringList montrees;
        for (int i = 0; i < resultats->count(); ++i) {
            montrees << resultats->item(i)->text();
        }
        QVERIFY2(montrees.contains(lignes[3]), qPrintable(montrees.join(u'|')));
    }

private:
    void cliquer(tk::Control& bouton) {
        QWidget* widget = tk::qt::widgetOf(bouton);
        QVERIFY(widget->isVisible() && widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<DateTest>(argc, argv);
}

#include "date_test.moc"
