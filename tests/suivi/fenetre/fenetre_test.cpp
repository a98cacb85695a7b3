/*
 * Drives the teacher's window with simulated clicks and keys, then compares what its table,
 * charts, text lines, exports and print previews show. Each test starts on a new temporary folder
 * of five pupils and a window opened on it with a pinned today; some then open another folder or
 * build another window. File changes reach the window through its watcher, some time after the
 * write, so checks that follow a write wait with a time limit, while those that follow a click
 * mostly compare at once. Message boxes block, so their answers are queued before the call that
 * opens them.
 */
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QObject>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "dossier.h"
#include "progression/dossier.h"
#include "suivi/fenetre/choix_fiches.h"
#include "suivi/fenetre/choix_periode.h"
#include "suivi/fenetre/fenetre.h"
#include "suivi/fenetre/modele.h"
#include "suivi/fenetre/vue_comparaison.h"
#include "suivi/fenetre/vue_courbe.h"
#include "suivi/fenetre/vue_niveaux.h"
#include "tableau.h"

namespace {

// A ceiling, not a delay: the QTRY macros return as soon as their condition holds, so a larger
// value lengthens failing runs only.
constexpr int attente = 5000;  // ms: the watcher gathers events for a fraction of that
// The window is given a function returning this date. The current month, the days without passing
// and the suggested file names all follow from it.
const QDate aujourdhui(2026, 12, 15);

// A pupil's file from a level and its result lines. Both are passed on as they are, so a test can
// hand in a damaged level or line.
QByteArray series(const QByteArray& niveau, const QList<QByteArray>& lignes) {
    std::vector<std::string> resultats;
    for (const QByteArray& ligne : lignes) {
        resultats.push_back(ligne.toStdString());
    }
    return texteEleve(niveau.toStdString(), resultats);
}

// Five pupils whose values differ in every column, today being Tuesday the 15th of December
// 2026; their dates and levels sort otherwise as text than as dates and numbers. Emma failed
// six series in a row.
void remplir(const DossierEleves& dossier) {
    // Three series on three days; the last one passes, the day before today.
    dossier.ecrire("Arthur", series("5", {"05/12/2026 -> Niveau 3. Nombres 0 à 6 : 14 point(s).",
                                          "12/12/2026 -> Niveau 4. Nombres 0 à 6 : 8 point(s).",
                                          "14/12/2026 -> Niveau 4. Nombres 0 à 6 : 12 point(s)."}));
    // The second line lacks its bounds and points: it must give a remark and not a second series.
    dossier.ecrire("Béa", series("2", {"20/11/2026 -> Niveau 2. Nombres 0 à 5 : 4 point(s).",
                                       "20/11/2026 -> Niveau 2."}));
    // The level cannot be read but the series can. The pass of 13 November is 32 days before
    // today.
    dossier.ecrire("Chloé", series("x", {"13/11/2026 -> Niveau 1. Nombres 0 à 5 : 16 point(s).",
                                         "15/12/2026 -> Niveau 2. Nombres 0 à 5 : 9 point(s)."}));
    // Three of the four series fall on 10 December, so the count of series (4) and that of days
    // (2) differ.
    dossier.ecrire("Dylan",
                   series("12", {"09/12/2026 -> Niveau 8. Nombres 4 à 8 : 10 point(s).",
                                 "10/12/2026 -> Niveau 9. Nombres 4 à 9 : 11 point(s).",
                                 "10/12/2026 -> Niveau 10. Nombres 4 à 9 : 13 point(s).",
                                 "10/12/2026 -> Niveau 11. Nombres 0 à 10 : 15 point(s)."}));
    QList<QByteArray> echecs;
    // One series a day from 1 to 6 December, with 2 to 7 points. The "0" put before the day gives
    // two digits as long as the day stays below 10.
    for (int jour = 1; jour <= 6; ++jour) {
        echecs << QByteArray("0") + QByteArray::number(jour) +
                      "/12/2026 -> Niveau 3. Nombres 0 à 6 : " + QByteArray::number(jour + 1) +
                      " point(s).";
    }
    dossier.ecrire("Emma", series("3", echecs));
}

// In name order, which is both the order the table opens in and the one a listing of the folder
// gives.
const QStringList noms{"Arthur", "Béa", "Chloé", "Dylan", "Emma"};

// Every title of the table's columns reads in full in the room the style leaves it beside a
// sort arrow.
void titresEnEntier(QTableView* tableau) {
    // Asks the style itself for the room of each label instead of guessing its margins. A failed
    // QVERIFY2 leaves this function but not the test that called it, so callers have to look at
    // QTest::currentTestFailed() afterwards.
    QHeaderView* entete = tableau->horizontalHeader();
    const QFontMetrics fmEntete(entete->font());
    for (int c = 0; c < suivi::nombreColonnes; ++c) {
        QStyleOptionHeader option;
        option.initFrom(entete);
        option.state |= QStyle::State_Horizontal;
        option.rect = QRect(0, 0, entete->sectionSize(c), entete->height());
        // With an arrow set, the style takes the arrow's room off the label's rectangle. Without
        // it the check would pass titles that are cut once their column is sorted.
        option.sortIndicator = QStyleOptionHeader::SortDown;
        const QRect titre =
            entete->style()->subElementRect(QStyle::SE_HeaderLabel, &option, entete);
        // A title may hold line breaks; each of its lines has to fit by itself.
        for (const QString& ligne :
             tableau->model()->headerData(c, Qt::Horizontal).toString().split('\n')) {
            QVERIFY2(fmEntete.horizontalAdvance(ligne) <= titre.width(),
                     qPrintable(QStringLiteral("%1: %2 in %3")
                                    .arg(ligne)
                                    .arg(fmEntete.horizontalAdvance(ligne))
                                    .arg(titre.width())));
        }
    }
}

}  // namespace

// Qt Test runs the private slots that take no argument as tests, with init() before and cleanup()
// after each one and each data row. A helper without parameters moved under the slots would be run
// as a test as well.
class FenetreTest : public QObject {
    Q_OBJECT

private:
    // Read from the table at each call, top to bottom as shown, so it follows sorting and
    // refreshes.
    QStringList colonne(int c) const { return colonneDuTableau(*fenetre_, c); }
    // Scrolls to the column first, because a click on a section outside the viewport would hit
    // nothing. The middle of the section is clicked, since a press near its edge would resize the
    // column.
    void cliquerEnTete(int c) {
        QHeaderView* entete = fenetre_->tableau()->horizontalHeader();
        fenetre_->tableau()->scrollTo(fenetre_->tableau()->model()->index(0, c));
        const QPoint milieu(entete->sectionViewportPosition(c) + entete->sectionSize(c) / 2,
                            entete->height() / 2);
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, milieu);
    }
    // Finds the row by name, as sorting and refreshes move pupils. The click lands on the level
    // cell: it is enough to click anywhere in the row. A missing pupil fails the test here, but
    // the QVERIFY leaves this helper alone and the caller goes on.
    void cliquerEleve(const QString& nom) {
        const int ligne = static_cast<int>(colonne(suivi::colEleve).indexOf(nom));
        QVERIFY(ligne >= 0);
        QTableView* tableau = fenetre_->tableau();
        const QModelIndex index = tableau->model()->index(ligne, suivi::colNiveau);
        tableau->scrollTo(index);
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the table around it.
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {},
                          tableau->visualRect(index).center());
    }
    // Gives an empty text for a pupil not in the table instead of failing, so that a waiting check
    // can ask again until the row is there.
    QString cellule(const QString& nom, int c) const {
        const int ligne = static_cast<int>(colonne(suivi::colEleve).indexOf(nom));
        return ligne < 0 ? QString() : colonne(c).at(ligne);
    }
    // The new window is built before the one it replaces is destroyed. Waiting until it is active
    // matters for the typing tests: keyboard focus goes to a widget of the active window.
    void ouvrir(const QString& chemin) {
        fenetre_ = std::make_unique<suivi::FenetreSuivi>(chemin, [] { return aujourdhui; });
        fenetre_->show();
        fenetre_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
    }
    // The period list as a teacher works it: focus, then the arrow keys.
    void choisirPeriode(int choix) {
        // One of the two loops runs, depending on the side the wanted choice lies. Each key moves
        // by one, so the choices in between are selected on the way.
        QComboBox* liste = fenetre_->choixPeriode().liste();
        liste->setFocus();
        while (liste->currentIndex() < choix) {
            QTest::keyClick(liste, Qt::Key_Down);
        }
        while (liste->currentIndex() > choix) {
            QTest::keyClick(liste, Qt::Key_Up);
        }
    }
    void cliquerOutil(const QString& texte) {
        for (QToolButton* bouton : fenetre_->findChildren<QToolButton*>()) {
            // The buttons made from actions carry a default action. Asking for one leaves out tool
            // buttons the toolkit adds by itself, such as a tool bar's overflow button.
            if (bouton->defaultAction() != nullptr && bouton->text() == texte) {
                QTest::mouseClick(bouton, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no tool button %1").arg(texte)));
    }
    // Keeps the order of the texts asked for, not that of the window's children, so results can be
    // compared as plain lists. A button that does not exist is left out just like a disabled one.
    QStringList outilsActifs(const QStringList& textes) const {
        QStringList actifs;
        for (const QString& texte : textes) {
            for (QToolButton* bouton : fenetre_->findChildren<QToolButton*>()) {
                if (bouton->defaultAction() != nullptr && bouton->text() == texte &&
                    bouton->isEnabled()) {
                    actifs << texte;
                }
            }
        }
        return actifs;
    }
    // Typed from the day on, each part moving on when full, as after a click on the day.
    void taperDate(QDateEdit* champ, const QString& chiffres) {
        champ->setFocus();
        // From the day on, "10122026" fills 10, 12 and 2026 in turn. Starting in another section
        // would spread the digits over the wrong parts.
        champ->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(champ, chiffres);
        // Return ends the typing, as a teacher would; some tests rely on the date being taken at
        // this point.
        QTest::keyClick(champ, Qt::Key_Return);
    }

    // Declared before the window so that it is destroyed after it, the same order as in cleanup().
    std::unique_ptr<DossierEleves> dossier_;
    std::unique_ptr<suivi::FenetreSuivi> fenetre_;

private slots:
    // The files are written before the window opens, so its first reading finds the five pupils
    // and the tests need not wait for them.
    void init() {
        dossier_ = std::make_unique<DossierEleves>();
        remplir(*dossier_);
        ouvrir(dossier_->chemin());
    }
    // The window goes first: it watches the folder and should not see it being deleted.
    void cleanup() {
        fenetre_.reset();
        dossier_.reset();
    }

    void showsEachPupilsRow() {
        QCOMPARE(colonne(suivi::colEleve), noms);
        // Chloé's level is the letter x, which gives an empty cell here and a remark further on.
        QCOMPARE(colonne(suivi::colNiveau), (QStringList{"5", "2", "", "12", "3"}));
        // The content speaks of the numbers proposed, which start at 1 where the files write a
        // lower bound of 0.
        QCOMPARE(colonne(suivi::colContenu),
                 (QStringList{"lire, 1 à 7, boulier 1", "représenter, 1 à 5, boulier 1", "",
                              "représenter, 1 à 10, boulier 1", "lire, 1 à 6, boulier 1"}));
        QCOMPARE(colonne(suivi::colSeries), (QStringList{"3", "1", "2", "4", "6"}));
        // 180 s, 50 s, 100 s, 295 s and 360 s of play.
        QCOMPARE(colonne(suivi::colMinutes), (QStringList{"3", "1", "2", "5", "6"}));
        // Days are distinct dates: Dylan's four series fall on two.
        QCOMPARE(colonne(suivi::colJours), (QStringList{"3", "1", "2", "2", "6"}));
        QCOMPARE(
            colonne(suivi::colDerniereDate),
            (QStringList{"14/12/2026", "20/11/2026", "15/12/2026", "10/12/2026", "06/12/2026"}));
        QCOMPARE(colonne(suivi::colDerniersPoints), (QStringList{"12", "4", "9", "15", "7"}));
        QCOMPARE(colonne(suivi::colMeilleursPoints), (QStringList{"14", "4", "16", "15", "7"}));
        // Series since the last pass. Arthur's last series passed, so 0; Chloé passed with 16 and
        // then failed with 9, so 1; Emma's six have all failed.
        QCOMPARE(colonne(suivi::colSansReussite), (QStringList{"0", "1", "1", "0", "6"}));
        // Counted from the last pass to 15 December: Arthur 14 to 15 is 1, Chloé 13 November is
        // 32, Dylan 10 December is 5. A pupil who has passed none counts from the first series:
        // Béa from 20 November is 25, Emma from 1 December is 14.
        QCOMPARE(colonne(suivi::colJoursSansReussite), (QStringList{"1", "25", "32", "5", "14"}));
        QCOMPARE(colonne(suivi::colBloque), (QStringList{"", "", "", "", "bloqué"}));
        QCOMPARE(
            colonne(suivi::colRemarques),
            (QStringList{"", "1 ligne illisible", "Niveau illisible : «\u00a0x\u00a0»", "", ""}));
        // The 16 series are 3 + 1 + 2 + 4 + 6, without Béa's unreadable line. The files to check
        // are hers and Chloé's.
        QCOMPARE(fenetre_->entete(),
                 QStringLiteral("5 élèves, 16 séries enregistrées (toutes les séries) — dossier "
                                "«\u00a0%1\u00a0» — 1 élève bloqué (colonne Bloqué) — 2 "
                                "fichiers à vérifier (colonne Remarques)")
                     .arg(dossier_->chemin()));
    }

    // The name of the test followed by _data is how Qt Test ties these rows to it; renaming one
    // means renaming the other.
    void aClickOnAHeaderSortsAndASecondOneTurnsTheOrder_data() {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QStringList>("premier");
        QTest::addColumn<QStringList>("second");
        // Empty cells first going up; equal cells keep the name order either way. The first
        // click on "Bloqué" puts the stuck pupils first.
        const auto ligne = [](const char* nom, int c, const char* a, const char* b) {
            // The orders are written as one text split on blanks, which works because none of the
            // five names holds one.
            QTest::newRow(nom) << c << QString::fromUtf8(a).split(' ')
                               << QString::fromUtf8(b).split(' ');
        };
        ligne("pupil", suivi::colEleve, "Arthur Béa Chloé Dylan Emma",
              "Emma Dylan Chloé Béa Arthur");
        // Compared as text, 12 would come before 2; as numbers the order is 2, 3, 5, 12 after the
        // empty cell.
        ligne("level", suivi::colNiveau, "Chloé Béa Emma Arthur Dylan",
              "Dylan Arthur Emma Béa Chloé");
        // Follows the level behind the text. By its words alone Emma's "lire" would come before
        // Béa's "représenter".
        ligne("level's content", suivi::colContenu, "Chloé Béa Emma Arthur Dylan",
              "Dylan Arthur Emma Béa Chloé");
        ligne("series", suivi::colSeries, "Béa Chloé Arthur Dylan Emma",
              "Emma Dylan Arthur Chloé Béa");
        ligne("minutes", suivi::colMinutes, "Béa Chloé Arthur Dylan Emma",
              "Emma Dylan Arthur Chloé Béa");
        // Chloé and Dylan both have 2 days: Chloé stays before Dylan in both directions, so the
        // second order is not the first one reversed.
        ligne("days", suivi::colJours, "Béa Chloé Dylan Arthur Emma",
              "Emma Arthur Chloé Dylan Béa");
        // As text, Emma's 06/12/2026 would come before Béa's 20/11/2026.
        ligne("last series date", suivi::colDerniereDate, "Béa Emma Dylan Arthur Chloé",
              "Chloé Arthur Dylan Emma Béa");
        ligne("last points", suivi::colDerniersPoints, "Béa Emma Chloé Arthur Dylan",
              "Dylan Arthur Chloé Emma Béa");
        ligne("best points", suivi::colMeilleursPoints, "Béa Emma Arthur Dylan Chloé",
              "Chloé Dylan Arthur Emma Béa");
        ligne("series without passing", suivi::colSansReussite, "Arthur Dylan Béa Chloé Emma",
              "Emma Béa Chloé Arthur Dylan");
        ligne("days without passing", suivi::colJoursSansReussite, "Arthur Dylan Emma Béa Chloé",
              "Chloé Béa Emma Dylan Arthur");
        // The four who are not stuck do not fall back on the name alone: Béa and Chloé, with one
        // series without passing, come before Arthur and Dylan, with none. Turning the order swaps
        // these groups and keeps the names inside them.
        ligne("stuck", suivi::colBloque, "Emma Béa Chloé Arthur Dylan",
              "Arthur Dylan Béa Chloé Emma");
        ligne("remarks", suivi::colRemarques, "Arthur Dylan Emma Béa Chloé",
              "Chloé Béa Arthur Dylan Emma");
    }
    void aClickOnAHeaderSortsAndASecondOneTurnsTheOrder() {
        QFETCH(int, colonne);
        QFETCH(QStringList, premier);
        QFETCH(QStringList, second);
        // Sorts by some other column first. If the table were already sorted by the tested one,
        // the first click would turn the order instead of setting it.
        fenetre_->tableau()->sortByColumn(
            colonne == suivi::colEleve ? suivi::colSeries : suivi::colEleve, Qt::AscendingOrder);
        cliquerEnTete(colonne);
        // this-> is needed: the fetched column number has the same name as the helper and hides
        // it.
        QCOMPARE(this->colonne(suivi::colEleve), premier);
        cliquerEnTete(colonne);
        QCOMPARE(this->colonne(suivi::colEleve), second);

        QStringList imprimes;
        // The report follows the order on screen. Its `ordre` holds places in the summary's
        // pupils, which do not themselves move when the table is sorted.
        const suivi::Rapport rapport = fenetre_->rapport();
        for (const std::size_t i : rapport.ordre) {
            imprimes << rapport.synthese->eleves[i].nom;
        }
        QCOMPARE(imprimes, second);
    }

    void choosingAPupilShowsTheirChartTheLevelAndTheDays() {
        cliquerEleve("Dylan");
        // The chart gets one point for each series, not for each day: four, although Dylan played
        // on two days.
        QCOMPARE(fenetre_->courbe().resultats().size(), std::size_t{4});
        QCOMPARE(fenetre_->courbe().resultats().back().points, 15);
        QCOMPARE(fenetre_->titreEleve(),
                 QStringLiteral("Dylan — niveau 12 : représenter, 1 à 10, boulier 1 — 4 séries, "
                                "meilleur résultat : 15 points"));
        QCOMPARE(fenetre_->detailsEleve(),
                 QStringLiteral("2 jours de jeu, 5 minutes : 09/12/2026, 10/12/2026"));
        cliquerEleve("Béa");
        // Line numbers count from 1 over the whole file: the level's heading, the level, the
        // results' heading, then her readable series, so the damaged line is the fifth. It is
        // quoted as it stands in the file.
        QCOMPARE(fenetre_->detailsEleve(),
                 QStringLiteral("1 jour de jeu, 1 minute : 20/11/2026\n1 ligne illisible.\n"
                                "Ligne 5 illisible : «\u00a020/11/2026 -> Niveau 2.\u00a0»"));
        cliquerEleve("Emma");
        // A stuck pupil's title also says why, with the number of series behind it.
        QCOMPARE(fenetre_->titreEleve(),
                 QStringLiteral("Emma — niveau 3 : lire, 1 à 6, boulier 1 — 6 séries, meilleur "
                                "résultat : 7 points — bloqué (6 séries sans réussite)"));
    }

    void theClassChartCountsThePupilsAtEachLevel() {
        QCOMPARE(fenetre_->onglets()->tabText(1), QStringLiteral("Niveaux de la classe"));
        QStringList lignes;
        for (const suivi::LigneNiveaux& l : fenetre_->niveaux().lignes()) {
            lignes << QStringLiteral("%1 = %2").arg(l.libelle).arg(l.eleves);
        }
        // The rows run from the lowest level held to the highest, here 2 to 12, with the empty
        // ones in between kept so that gaps show. Chloé's unreadable level has a row of its own,
        // which brings the total back to five pupils.
        QCOMPARE(lignes,
                 (QStringList{
                     "2 : représenter, 1 à 5, boulier 1 = 1", "3 : lire, 1 à 6, boulier 1 = 1",
                     "4 : représenter, 1 à 6, boulier 1 = 0", "5 : lire, 1 à 7, boulier 1 = 1",
                     "6 : représenter, 1 à 7, boulier 1 = 0", "7 : lire, 5 à 8, boulier 1 = 0",
                     "8 : représenter, 5 à 8, boulier 1 = 0", "9 : lire, 5 à 9, boulier 1 = 0",
                     "10 : représenter, 5 à 9, boulier 1 = 0", "11 : lire, 1 à 10, boulier 1 = 0",
                     "12 : représenter, 1 à 10, boulier 1 = 1", "niveau inconnu = 1"}));
    }

    // The period reaches the table, the chosen pupil's chart and both exports.
    void thePeriodChosenAppliesEverywhere() {
        // Chosen before the period changes, so that the chart has to follow the change rather than
        // be drawn afresh by a click.
        cliquerEleve("Chloé");
        choisirPeriode(suivi::ChoixPeriode::mois);
        // December leaves out Béa's one series and Chloé's of 13 November: 16 - 2 makes the 14 of
        // the heading.
        QCOMPARE(colonne(suivi::colSeries), (QStringList{"3", "0", "1", "4", "6"}));
        QCOMPARE(fenetre_->courbe().resultats().size(), std::size_t{1});
        QVERIFY(fenetre_->entete().startsWith(
            QStringLiteral("5 élèves, 14 séries enregistrées (du 01/12/2026 au 31/12/2026)")));

        choisirPeriode(suivi::ChoixPeriode::dates);
        // The two date fields can be typed in once this choice is made.
        QVERIFY(fenetre_->choixPeriode().debut()->isEnabled());
        taperDate(fenetre_->choixPeriode().debut(), QStringLiteral("10122026"));
        taperDate(fenetre_->choixPeriode().fin(), QStringLiteral("14122026"));
        QCOMPARE(fenetre_->choixPeriode().periode(),
                 (suivi::Periode{QDate(2026, 12, 10), QDate(2026, 12, 14)}));
        // From the 10th to the 14th, both included: Arthur's 12th and 14th and Dylan's three of
        // the 10th. Chloé's series of the 15th falls just outside, so her chart is empty.
        QCOMPARE(colonne(suivi::colSeries), (QStringList{"2", "0", "0", "3", "0"}));
        QCOMPARE(fenetre_->courbe().resultats().size(), std::size_t{0});

        QTemporaryDir sorties;
        QVERIFY(fenetre_->exporterSeriesVers(sorties.filePath("séries.csv")));
        QFile seriesCsv(sorties.filePath("séries.csv"));
        QVERIFY(seriesCsv.open(QIODevice::ReadOnly));
        // The rows cover the period alone, pupil by pupil as in the table. Pupils without a series
        // in it give no row, and the bounds stay as their files write them.
        QCOMPARE(
            seriesCsv.readAll(),
            QByteArray(
                "\xEF\xBB\xBF"
                "Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points;Nombres proposés\r\n"
                "Arthur;2026-12-12;4;0;6;8;1 à 6\r\nArthur;2026-12-14;4;0;6;12;1 à 6\r\n"
                "Dylan;2026-12-10;9;4;9;11;5 à 9\r\nDylan;2026-12-10;10;4;9;13;5 à 9\r\n"
                "Dylan;2026-12-10;11;0;10;15;1 à 10\r\n"));
    }

    // Cell by cell: what the teacher sees is what the spreadsheet gets, in the order shown.
    void theTablesCsvIsTheTableOnScreen() {
        // Sorted by being stuck, the table no longer follows the names, so an export in name order
        // would be caught.
        cliquerEnTete(suivi::colBloque);
        QTemporaryDir sorties;
        QVERIFY(fenetre_->exporterTableauVers(sorties.filePath("tableau.csv")));
        QFile fichier(sorties.filePath("tableau.csv"));
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QByteArray contenu = fichier.readAll();
        QVERIFY(contenu.startsWith("\xEF\xBB\xBF"));
        const QStringList lignes =
            QString::fromUtf8(contenu.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        const QAbstractItemModel* modele = fenetre_->tableau()->model();
        QCOMPARE(lignes.size(), modele->rowCount() + 1);
        QStringList titres;
        for (int c = 0; c < modele->columnCount(); ++c) {
            // Titles are broken over lines on screen; in the file a blank stands for each break.
            titres << modele->headerData(c, Qt::Horizontal).toString().replace('\n', ' ');
        }
        // Splitting on semicolons is enough here because no title or cell of these five pupils
        // holds one, or a quote.
        QCOMPARE(lignes[0].split(';'), titres);
        for (int r = 0; r < modele->rowCount(); ++r) {
            QStringList cellules;
            for (int c = 0; c < modele->columnCount(); ++c) {
                cellules << modele->index(r, c).data().toString();
            }
            QCOMPARE(lignes[r + 1].split(';'), cellules);
        }
        // Emma is the one stuck pupil, so her row on top shows that the click did sort the table
        // before the export.
        QVERIFY(lignes[1].startsWith(QStringLiteral("Emma;")));
    }

    // Through the tool bar's buttons, as the teacher reaches them.
    void aPupilsPageAndTheClassPagesHaveAPrintPreview() {
        // The sheet is that of the chosen pupil, so one has to be chosen first.
        cliquerEleve("Dylan");
        cliquerOutil(QStringLiteral("Fiche de l’élève…"));
        QVERIFY(fenetre_->apercu() != nullptr);
        auto* apercu = fenetre_->apercu()->findChild<QPrintPreviewWidget*>();
        QVERIFY(apercu != nullptr);
        // The preview lays out its pages after the dialog opens, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(apercu->pageCount(), 1, attente);
        QCOMPARE(fenetre_->apercu()->windowTitle(), QStringLiteral("Fiche de Dylan"));
        fenetre_->apercu()->close();

        cliquerOutil(QStringLiteral("Fiches de la classe…"));
        // Looked up again: the second preview is another dialog, and the widget found before
        // belonged to the first.
        apercu = fenetre_->apercu()->findChild<QPrintPreviewWidget*>();
        // One page a pupil, Chloé included although her level cannot be read.
        QTRY_COMPARE_WITH_TIMEOUT(apercu->pageCount(), 5, attente);
        QCOMPARE(fenetre_->apercu()->windowTitle(), QStringLiteral("Fiches des élèves"));
    }

    // "Imprimer dans un fichier" into the pupil folder is refused as the exports are: the
    // teacher is told why, and no file is made there; elsewhere the page is printed.
    void printingToAFileInThePupilFolderIsRefused() {
        cliquerEleve("Dylan");
        cliquerOutil(QStringLiteral("Fiche de l’élève…"));
        QPrintPreviewDialog* dialogue = fenetre_->apercu();
        QVERIFY(dialogue != nullptr);
        auto* apercu = dialogue->findChild<QPrintPreviewWidget*>();
        QTRY_COMPARE_WITH_TIMEOUT(apercu->pageCount(), 1, attente);
        const QString dedans = dossier_->fichier(QStringLiteral("Fiche de Dylan.pdf"));
        // Stands for the choice of a file in the print dialog, without opening that dialog.
        dialogue->printer()->setOutputFileName(dedans);
        QString message;
        // Queued before print() because the message box runs its own event loop and print() does
        // not return until it is closed. The timer fires inside that loop, reads the text and
        // closes the box; set afterwards, it would not get to run.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr, attente);
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            message = boite->text();
            boite->accept();
        });
        apercu->print();
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), attente);
        QCOMPARE(message,
                 QStringLiteral("Le fichier «\u00a0%1\u00a0» irait dans le dossier des élèves, "
                                "où le jeu prend chaque fichier pour un élève. Choisissez un "
                                "autre dossier.")
                     .arg(dedans));
        // The refusal has to come before anything is written: in this folder the game would take
        // even an empty file for a pupil.
        QVERIFY(!QFileInfo::exists(dedans));

        QTemporaryDir ailleurs;
        const QString dehors = ailleurs.filePath(QStringLiteral("Fiche de Dylan.pdf"));
        dialogue->printer()->setOutputFileName(dehors);
        // The same dialog, refused a moment ago, must still print once the path is outside.
        apercu->print();
        QFile imprime(dehors);
        QVERIFY(imprime.open(QIODevice::ReadOnly));
        // A PDF opens with these five characters, so the file holds a document and was not merely
        // created.
        QVERIFY(imprime.read(5) == "%PDF-");
    }

    // The families' sheets from the window: the teacher unticks two pupils, types a folder,
    // and gets one PDF for each pupil left ticked; the status line says how many and where.
    // The pupil folder is refused, and nothing is written there.
    void theFamiliesSheetsAreWrittenForThePupilsChosenIntoTheFolderChosen() {
        cliquerOutil(QStringLiteral("Fiches PDF…"));
        QTRY_VERIFY_WITH_TIMEOUT(
            fenetre_->choixFiches() != nullptr && fenetre_->choixFiches()->isVisible(), attente);
        suivi::ChoixFiches* choix = fenetre_->choixFiches();
        QCOMPARE(choix->windowTitle(), QStringLiteral("Fiches pour les familles"));
        QListWidget* liste = choix->liste();
        QCOMPARE(liste->count(), 5);
        for (const QString& nom : {QStringLiteral("Béa"), QStringLiteral("Chloé")}) {
            // Taken by name, not by place in the list. The pupils come ticked, so a single click
            // takes one out.
            QListWidgetItem* element = liste->findItems(nom, Qt::MatchExactly).front();
            QCOMPARE(element->checkState(), Qt::Checked);
            // In viewport coordinates, like the click below. The box is about as wide as the row
            // is high, so half the height to the right of the edge falls inside it.
            const QRect rect = liste->visualItemRect(element);
            // The tick box sits at the item's left.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              QPoint(rect.left() + rect.height() / 2, rect.center().y()));
            QTRY_COMPARE_WITH_TIMEOUT(element->checkState(), Qt::Unchecked, attente);
        }
        QTemporaryDir ailleurs;
        const QString sortie = ailleurs.filePath(QStringLiteral("Fiches CP"));
        // The field's present text is selected so that typing replaces it rather than adding to
        // it.
        choix->champDossier()->selectAll();
        // The folder named does not exist yet; writing the sheets has to create it.
        QTest::keyClicks(choix->champDossier(), sortie);
        QPushButton* ecrire = nullptr;
        // The button is found by the text the teacher reads, since the button box holds others
        // beside it.
        for (QAbstractButton* bouton : choix->boutons()->buttons()) {
            if (bouton->text() == QStringLiteral("Écrire les fiches")) {
                ecrire = qobject_cast<QPushButton*>(bouton);
            }
        }
        QVERIFY(ecrire != nullptr && ecrire->isEnabled());
        QTest::mouseClick(ecrire, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            fenetre_->statusBar()->currentMessage(),
            QStringLiteral("3 fiches écrites dans «\u00a0%1\u00a0»").arg(sortie), attente);
        // Hidden files are listed too, so a temporary file left behind would show. The names
        // follow French elision: d'Arthur and d'Emma, but de Dylan.
        QCOMPARE(QDir(sortie).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Fiche d'Arthur.pdf", "Fiche d'Emma.pdf", "Fiche de Dylan.pdf"}));

        QString message;
        // As for printing, the answer is queued first, because the call below waits on the message
        // box.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr, attente);
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            message = boite->text();
            boite->accept();
        });
        // The 0 is a pupil's place in the summary. One pupil is enough, as the folder is what gets
        // refused.
        QVERIFY(!fenetre_->ecrireFichesVers(dossier_->chemin(), {0}));
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), attente);
        QVERIFY2(message.contains(QStringLiteral("est dans le dossier des élèves")),
                 qPrintable(message));
        // Exactly the five pupils' files, so neither a sheet nor a temporary file was left there.
        QCOMPARE(QDir(dossier_->chemin()).entryList(QDir::Files | QDir::Hidden), noms);
    }

    // "Deux périodes": last month against this one at first, the class's row first; typing
    // other dates counts them once each date is whole.
    void twoPeriodsSideBySideGiveEachPupilsAndTheClasssFigures() {
        QTabBar* barre = fenetre_->onglets()->tabBar();
        QCOMPARE(barre->tabText(2), QStringLiteral("Deux périodes"));
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(2).center());
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->onglets()->currentIndex(), 2, attente);
        suivi::VueComparaison* vue = fenetre_->comparaison();
        QTableWidget* t = vue->tableau();
        // A row's texts from left to right, with a missing item read as empty so that rows can be
        // compared whole.
        const auto rangee = [t](int r) {
            QStringList textes;
            for (int c = 0; c < t->columnCount(); ++c) {
                textes << (t->item(r, c) != nullptr ? t->item(r, c)->text() : QString());
            }
            return textes;
        };
        // With today in December, last month is November; both periods cover whole calendar
        // months.
        QCOMPARE(vue->premiere(), (suivi::Periode{QDate(2026, 11, 1), QDate(2026, 11, 30)}));
        QCOMPARE(vue->seconde(), (suivi::Periode{QDate(2026, 12, 1), QDate(2026, 12, 31)}));
        // The class and five pupils. The class's days are distinct dates, not a sum: in December
        // the pupils' days add up to 3 + 1 + 2 + 6 = 12, but Arthur and Emma both played on the
        // 5th, which makes 11.
        QCOMPARE(t->rowCount(), 6);
        // Levels gained, series, minutes, days: November, then December.
        QCOMPARE(rangee(0),
                 (QStringList{"Toute la classe", "+1", "+6", "2", "14", "2", "15", "2", "11"}));
        // Arthur goes from level 3 to 5 in December, hence +2.
        QCOMPARE(rangee(1), (QStringList{"Arthur", "0", "+2", "0", "3", "0", "3", "0", "3"}));
        // Chloé's level cannot be read: nothing is said of her December levels.
        QCOMPARE(rangee(3), (QStringList{"Chloé", "+1", "", "1", "1", "1", "1", "1", "1"}));
        // From level 8 to 12 is +4, over four series, 5 minutes and 2 days.
        QCOMPARE(rangee(4), (QStringList{"Dylan", "0", "+4", "0", "4", "0", "5", "0", "2"}));

        // The number picks the period, 1 or 2; false is its start and true its end.
        taperDate(vue->champ(1, false), "01122026");
        taperDate(vue->champ(1, true), "10122026");
        taperDate(vue->champ(2, false), "11122026");
        taperDate(vue->champ(2, true), "15122026");
        // The periods are now 1 to 10 and 11 to 15 December. Arthur's pass of the 5th gains him a
        // level in the first; the second holds his series of the 12th and 14th, with one more
        // level.
        QTRY_COMPARE_WITH_TIMEOUT(
            rangee(1), (QStringList{"Arthur", "+1", "+1", "1", "2", "1", "2", "1", "2"}), attente);

        // On paper, the periods typed.
        QTemporaryDir ailleurs;
        const QString pdf = ailleurs.filePath(QStringLiteral("deux.pdf"));
        QVERIFY(fenetre_->exporterDeuxPeriodesVers(pdf));
        QFile ecrit(pdf);
        QVERIFY(ecrit.open(QIODevice::ReadOnly));
        QVERIFY(ecrit.read(5) == "%PDF-");
        QCOMPARE(fenetre_->statusBar()->currentMessage(),
                 QStringLiteral("Rapport des deux périodes enregistré : %1").arg(pdf));
    }

    // Dates typed the wrong way round are swapped in the fields themselves: what they show is
    // what the view counts. A date typed part by part is not swapped half-way.
    void datesTypedTheWrongWayRoundAreSwappedInTheFields() {
        // The start is typed as the 20th and the end as the 1st, so the period is backwards once
        // the second date is complete.
        choisirPeriode(suivi::ChoixPeriode::dates);
        taperDate(fenetre_->choixPeriode().debut(), QStringLiteral("20122026"));
        taperDate(fenetre_->choixPeriode().fin(), QStringLiteral("01122026"));
        QCOMPARE(fenetre_->choixPeriode().debut()->date(), QDate(2026, 12, 1));
        QCOMPARE(fenetre_->choixPeriode().fin()->date(), QDate(2026, 12, 20));
        QCOMPARE(fenetre_->choixPeriode().periode(),
                 (suivi::Periode{QDate(2026, 12, 1), QDate(2026, 12, 20)}));
        // The heading must tell the same period as the fields, already swapped.
        QVERIFY(fenetre_->entete().contains(QStringLiteral("(du 01/12/2026 au 20/12/2026)")));

        // On its way to the 5th of January 2027 the field passes the 5th of January 2026.
        taperDate(fenetre_->choixPeriode().fin(), QStringLiteral("05012027"));
        // Had the field been judged while its year still read 2026, the end would have come before
        // the start and the two would have changed places.
        QCOMPARE(fenetre_->choixPeriode().debut()->date(), QDate(2026, 12, 1));
        QCOMPARE(fenetre_->choixPeriode().fin()->date(), QDate(2027, 1, 5));
    }

    // The teacher types the start, goes on to the end with Tab and types it: the start typed
    // past the old end is not swapped with it on the way. Left the wrong way round, the two
    // are swapped once the teacher leaves them.
    void twoDatesTypedOneAfterTheOtherAreSwappedOnlyOnceBothAreTyped() {
        choisirPeriode(suivi::ChoixPeriode::dates);
        QDateEdit* debut = fenetre_->choixPeriode().debut();
        QDateEdit* fin = fenetre_->choixPeriode().fin();
        // The end first, then the start: 1 December is then before it and nothing is swapped while
        // the test sets up.
        taperDate(fin, QStringLiteral("31122026"));
        taperDate(debut, QStringLiteral("01122026"));
        // Types the start and leaves it with Tab, which must lead to the end field. With an empty
        // second text the end is left untouched and the focus stays there.
        const auto taperPuisPasser = [&](const QString& premiere, const QString& seconde) {
            debut->setFocus();
            debut->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(debut, premiere);
            QTest::keyClick(debut, Qt::Key_Tab);
            QTRY_VERIFY_WITH_TIMEOUT(fin->hasFocus(), attente);
            if (!seconde.isEmpty()) {
                taperDate(fin, seconde);
            }
        };
        // 1 January 2027 is past the old end, 31 December 2026, so for a moment the period is
        // backwards. A swap on Tab would put the new start into the end field, where the next
        // typing would overwrite it.
        taperPuisPasser(QStringLiteral("01012027"), QStringLiteral("15012027"));
        QCOMPARE(debut->date(), QDate(2027, 1, 1));
        QCOMPARE(fin->date(), QDate(2027, 1, 15));
        QCOMPARE(fenetre_->choixPeriode().periode(),
                 (suivi::Periode{QDate(2027, 1, 1), QDate(2027, 1, 15)}));

        taperPuisPasser(QStringLiteral("20012027"), QString());
        // Still backwards while the focus is in the end field, since the teacher may be about to
        // type there.
        QCOMPARE(debut->date(), QDate(2027, 1, 20));
        QCOMPARE(fin->date(), QDate(2027, 1, 15));
        // Moving the focus to the table leaves both fields, and that is what sets off the swap; it
        // may come a little later, hence the wait.
        fenetre_->tableau()->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(debut->date(), QDate(2027, 1, 15), attente);
        QCOMPARE(fin->date(), QDate(2027, 1, 20));
        QCOMPARE(fenetre_->choixPeriode().periode(),
                 (suivi::Periode{QDate(2027, 1, 15), QDate(2027, 1, 20)}));
    }

    // A period given on the command line opens the window as two dates picked.
    void aPeriodGivenAtTheStartIsShownAsTwoDates() {
        // Built here because ouvrir() passes no period. The window is not shown, as the test sends
        // it neither click nor key.
        fenetre_ = std::make_unique<suivi::FenetreSuivi>(
            dossier_->chemin(), [] { return aujourdhui; },
            suivi::Periode{QDate(2026, 12, 10), QDate(2026, 12, 14)});
        QCOMPARE(fenetre_->choixPeriode().liste()->currentIndex(), int(suivi::ChoixPeriode::dates));
        QCOMPARE(fenetre_->choixPeriode().debut()->date(), QDate(2026, 12, 10));
        QCOMPARE(fenetre_->choixPeriode().fin()->date(), QDate(2026, 12, 14));
        // The same counts as when these two dates are typed by hand.
        QCOMPARE(colonne(suivi::colSeries), (QStringList{"2", "0", "0", "3", "0"}));
    }

    void aSeriesRecordedByTheGameAppearsWithoutARestart() {
        cliquerEleve("Béa");
        // The renaming puts a different file under Béa's name, so a watch tied to the old file
        // would see no more of her changes.
        QVERIFY(dossier_->reecrireCommeLeJeu(
            "Béa", series("3", {"20/11/2026 -> Niveau 2. Nombres 0 à 5 : 4 point(s).",
                                "20/11/2026 -> Niveau 2.",
                                "15/12/2026 -> Niveau 2. Nombres 0 à 5 : 11 point(s)."})));
        // This one waits for the refresh; the lines below compare at once, as the other cells come
        // from the same reading.
        QTRY_COMPARE_WITH_TIMEOUT(cellule("Béa", suivi::colSeries), QStringLiteral("2"), attente);
        QCOMPARE(cellule("Béa", suivi::colNiveau), QStringLiteral("3"));
        // Her pass is dated today, so the count falls from 25 days to none.
        QCOMPARE(cellule("Béa", suivi::colJoursSansReussite), QStringLiteral("0"));
        // The chosen pupil stays chosen, with the new series on the chart.
        QCOMPARE(fenetre_->courbe().resultats().size(), std::size_t{2});
        QVERIFY(fenetre_->titreEleve().startsWith(QStringLiteral("Béa — niveau 3")));
    }

    void aFileWrittenInPlaceIsReadAgainToo() {
        QFile fichier(dossier_->fichier("Dylan"));
        // Appending changes neither the name nor the folder's list of files, unlike the game's
        // rewriting, so the change has to be noticed on the file itself.
        QVERIFY(fichier.open(QIODevice::Append));
        fichier.write("15/12/2026 -> Niveau 11. Nombres 0 à 10 : 3 point(s).\r\n");
        fichier.close();
        QTRY_COMPARE_WITH_TIMEOUT(cellule("Dylan", suivi::colSeries), QStringLiteral("5"), attente);
        QCOMPARE(cellule("Dylan", suivi::colDerniersPoints), QStringLiteral("3"));
    }

    void aNewPupilAppearsAndADeletedOneGoes() {
        QVERIFY(dossier_->ecrire("Farid", texteEleve("1")));
        // Farid comes after Emma by name, so the expected list is the old one with his name at the
        // end.
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve), noms + QStringList{"Farid"}, attente);
        QVERIFY(QFile::remove(dossier_->fichier("Arthur")));
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve),
                                  (QStringList{"Béa", "Chloé", "Dylan", "Emma", "Farid"}), attente);
    }

    // The chosen pupil's file gone, the chart asks for a pupil and waits for the teacher:
    // neither the next refresh nor coming back to the window from the one where the file was
    // deleted may show another pupil's chart of its own accord.
    void whenTheChosenPupilGoesTheChartWaitsForTheTeachersChoice() {
        cliquerEleve("Dylan");
        // Another active window is needed so that coming back to the first one is a real change of
        // activation.
        QWidget ailleurs;  // the file manager where the teacher deletes the file
        ailleurs.show();
        ailleurs.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ailleurs));
        QVERIFY(QFile::remove(dossier_->fichier("Dylan")));
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 4, attente);
        const QString choisir = QStringLiteral("Choisissez un élève dans le tableau.");
        QCOMPARE(fenetre_->courbe().message(), choisir);
        fenetre_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
        QCOMPARE(fenetre_->courbe().message(), choisir);
        // Without a chosen pupil there is no sheet to print, so its button is off.
        QCOMPARE(outilsActifs({"Fiche de l’élève…"}), QStringList{});

        // A change to some other pupil brings a refresh, the moment when a row might be chosen
        // without the teacher.
        QVERIFY(dossier_->reecrireCommeLeJeu(
            "Arthur", series("5", {"15/12/2026 -> Niveau 5. Nombres 0 à 7 : 3 point(s)."})));
        QTRY_COMPARE_WITH_TIMEOUT(cellule("Arthur", suivi::colSeries), QStringLiteral("1"),
                                  attente);
        QCOMPARE(fenetre_->courbe().message(), choisir);
        QCOMPARE(fenetre_->titreEleve(), QString());
        // The selection is checked as well as the chart: a row left highlighted would name a pupil
        // whom the chart does not show.
        QVERIFY(!fenetre_->tableau()->selectionModel()->hasSelection());

        cliquerEleve("Emma");
        QVERIFY(fenetre_->titreEleve().startsWith(QStringLiteral("Emma — ")));
        // Dylan's row is gone, so the one above Emma's is Chloé's. The arrow keys work again once
        // a pupil has been chosen.
        QTest::keyClick(fenetre_->tableau(), Qt::Key_Up);
        QVERIFY(fenetre_->titreEleve().startsWith(QStringLiteral("Chloé — ")));
    }

    // A refresh while the teacher looks further down must not bring them back to the pupil
    // chosen above.
    void aLiveRefreshKeepsTheTablesPlace() {
        // Enough pupils to make the table scroll: 5 + 60 = 65 rows. The numbers are padded to two
        // digits so that name order is also number order.
        for (int i = 1; i <= 60; ++i) {
            dossier_->ecrire(QStringLiteral("Zoé %1").arg(i, 2, 10, QLatin1Char('0')),
                             series("1", {}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 65, attente);
        cliquerEleve("Arthur");
        QScrollBar* defilement = fenetre_->tableau()->verticalScrollBar();
        // If the whole table fitted, the position would be 0 throughout and the comparisons below
        // would prove nothing.
        QVERIFY(defilement->maximum() > 0);
        defilement->setValue(defilement->maximum());
        const int place = defilement->value();

        // Arthur is both the chosen pupil and the one whose file changes, the case most likely to
        // pull the view back to his row.
        QVERIFY(dossier_->reecrireCommeLeJeu(
            "Arthur", series("5", {"15/12/2026 -> Niveau 5. Nombres 0 à 7 : 3 point(s)."})));
        QTRY_COMPARE_WITH_TIMEOUT(cellule("Arthur", suivi::colSeries), QStringLiteral("1"),
                                  attente);
        QCOMPARE(defilement->value(), place);
        // A new row is a harder case than a changed cell. "Zoé 99" sorts last, so the rows in view
        // do not shift and the position has to stay the same.
        QVERIFY(dossier_->ecrire("Zoé 99", series("1", {})));
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 66, attente);
        QCOMPARE(defilement->value(), place);
        QVERIFY(fenetre_->titreEleve().startsWith(QStringLiteral("Arthur — ")));
    }

    // Sorted while the teacher looks further down, the table shows its top: the stuck pupils
    // sorted first are in view, not above it.
    void sortingShowsTheTopOfTheTable() {
        for (int i = 1; i <= 60; ++i) {
            dossier_->ecrire(QStringLiteral("Zoé %1").arg(i, 2, 10, QLatin1Char('0')),
                             series("1", {}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 65, attente);
        QTableView* tableau = fenetre_->tableau();
        // Brings the column into view while still at the top. cliquerEnTete() cannot be used after
        // scrolling down: it scrolls to row 0 itself and would hide what is being tested.
        tableau->scrollTo(tableau->model()->index(0, suivi::colBloque));
        QScrollBar* defilement = tableau->verticalScrollBar();
        QVERIFY(defilement->maximum() > 0);
        defilement->setValue(defilement->maximum());
        QHeaderView* entete = tableau->horizontalHeader();
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(suivi::colBloque) +
                                     entete->sectionSize(suivi::colBloque) / 2,
                                 entete->height() / 2));
        // Shows that the click did sort; the position alone would not tell.
        QCOMPARE(colonne(suivi::colEleve).first(), QStringLiteral("Emma"));
        QCOMPARE(defilement->value(), 0);
        // The pupil's name must be in view too, not just the top row seen from the columns on the
        // right.
        QVERIFY(tableau->viewport()->rect().contains(
            tableau->visualRect(tableau->model()->index(0, suivi::colEleve))));
    }

    // The "Eleves" folder a teacher backs up opens the pupil folder inside it, and the status
    // line says so; the pupil folder opened next says nothing of it.
    void theFolderAboveThePupilsOpensThemAndTheStatusLineSaysSo() {
        QTemporaryDir racine;
        // Three levels: the class's folder, the one a teacher copies, and the pupils' own at the
        // bottom.
        const QString eleves = racine.filePath(QStringLiteral("CP-A/Eleves/BoulesKOVA1"));
        QVERIFY(QDir().mkpath(eleves));
        QFile lucas(eleves + QStringLiteral("/Lucas"));
        QVERIFY(lucas.open(QIODevice::WriteOnly));
        lucas.write(series("2", {}));
        lucas.close();
        const QString choisi = racine.filePath(QStringLiteral("CP-A/Eleves"));
        // The window's own ouvrir(), on the window already open, and not the helper of the same
        // name, which would build a new one.
        fenetre_->ouvrir(choisi);
        QCOMPARE(fenetre_->dossier(), eleves);
        QCOMPARE(colonne(suivi::colEleve), QStringList{QStringLiteral("Lucas")});
        QCOMPARE(fenetre_->statusBar()->currentMessage(),
                 QStringLiteral("Le dossier «\u00a0%1\u00a0» contient le dossier des élèves du "
                                "jeu : c’est «\u00a0%2\u00a0» qui est ouvert.")
                     .arg(choisi, eleves));
        // The class is named after the folder above "Eleves", not after the one chosen.
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Suivi des élèves — CP-A"));
        // Opened directly, this folder needs no explanation, so the earlier message has to go
        // rather than linger.
        fenetre_->ouvrir(dossier_->chemin());
        QCOMPARE(fenetre_->statusBar()->currentMessage(), QString());
    }

    void aFolderTheGameHasNotCreatedYetIsWaitedFor() {
        // Neither "jeu" nor what is under it exists, so there is nothing at that path to watch
        // when the window opens.
        const QString eleves =
            dossier_->fichier(QStringLiteral("jeu/") + progression::dossierDesEleves);
        ouvrir(eleves);
        QCOMPARE(fenetre_->tableau()->model()->rowCount(), 0);
        // Creates the missing folders in one go; the window has to find its way down to the last
        // one and then to the file in it.
        QVERIFY(QDir().mkpath(eleves));
        QFile lucas(QDir(eleves).filePath("Lucas"));
        QVERIFY(lucas.open(QIODevice::WriteOnly));
        lucas.write(texteEleve("1"));
        lucas.close();
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve), QStringList{"Lucas"}, attente);
    }

    // A mistyped folder is not one the game has yet to make, and with no pupil nothing can be
    // printed or exported.
    void aMistypedFolderIsToldFromOneTheGameHasNotMadeYet() {
        const QStringList aTravailler{"Fiche de l’élève…", "Fiches de la classe…",
                                      "Rapport…",          "PDF…",
                                      "Tableau CSV…",      "Séries CSV…"};
        // The name does not end like the game's pupil folder, and that is what tells a typing
        // mistake from a folder still to come.
        const QString faute = dossier_->fichier(QStringLiteral("CE1 bleuu"));
        ouvrir(faute);
        QCOMPARE(fenetre_->entete(),
                 QStringLiteral("Le dossier «\u00a0%1\u00a0» n’existe pas : vérifiez son nom. Un "
                                "autre dossier se choisit avec «\u00a0Ouvrir un dossier…\u00a0».")
                     .arg(faute));
        QCOMPARE(outilsActifs(aTravailler), QStringList{});

        // The same absence, but with the game's own folder name at the end: the message now says
        // that the game will create it.
        const QString duJeu =
            dossier_->fichier(QStringLiteral("jeu/") + progression::dossierDesEleves);
        ouvrir(duJeu);
        QVERIFY(fenetre_->entete().startsWith(
            QStringLiteral("Le dossier «\u00a0%1\u00a0» n’existe pas encore : le jeu le crée à "
                           "son premier lancement.")
                .arg(duJeu)));
        QCOMPARE(outilsActifs(aTravailler), QStringList{});

        // The folder above the pupils' own: theirs is opened.
        QVERIFY(QDir().mkpath(duJeu));
        // A real pupil's file, copied so that the folder has something to show.
        QVERIFY(QFile::copy(dossier_->fichier("Arthur"), QDir(duJeu).filePath("Arthur")));
        ouvrir(dossier_->fichier(QStringLiteral("jeu")));
        QCOMPARE(fenetre_->dossier(), duJeu);
        QCOMPARE(colonne(suivi::colEleve), QStringList{QStringLiteral("Arthur")});

        // Pupils without a series in the period: their table and report, but no series to export.
        ouvrir(dossier_->chemin());
        // The dates are typed through the list and the fields, in a year where none of the pupils
        // played.
        choisirPeriode(suivi::ChoixPeriode::dates);
        taperDate(fenetre_->choixPeriode().debut(), QStringLiteral("01012020"));
        taperDate(fenetre_->choixPeriode().fin(), QStringLiteral("02012020"));
        // Just "Séries CSV…" is missing from the list. No pupil was clicked, yet the sheet is
        // offered: a window that opens on pupils has one chosen.
        QCOMPARE(outilsActifs(aTravailler),
                 (QStringList{"Fiche de l’élève…", "Fiches de la classe…", "Rapport…", "PDF…",
                              "Tableau CSV…"}));
    }

    void oneSeriesIsSaidInTheSingular() {
        // A folder of its own, since init() has already put five pupils in the other.
        DossierEleves seul;
        seul.ecrire("Lucas", series("1", {"14/12/2026 -> Niveau 1. Nombres 0 à 5 : 3 point(s)."}));
        ouvrir(seul.chemin());
        // Compared whole, so it also shows that the parts on stuck pupils and on files to check
        // are left out when there are none.
        QCOMPARE(fenetre_->entete(),
                 QStringLiteral("1 élève, 1 série enregistrée (toutes les séries) — dossier "
                                "«\u00a0%1\u00a0»")
                     .arg(seul.chemin()));
    }

    // Anaïs's file named in Latin-1 by an old system: her name reads right in the window and
    // the exports, a remark says why, and a series the game writes in place still shows.
    void aPupilWhoseNameIsInAnOldEncodingReadsRight() {
        // Its destructor removes the file whichever check makes the test return early.
        struct Effacer {
            QByteArray chemin;
            // The folder's own removal skips a name it cannot decode.
            ~Effacer() { ::unlink(chemin.constData()); }
        } anais{QFile::encodeName(dossier_->chemin()) + "/Ana\xefs"};
        // Written through the C library with the bytes as they are: QFile would encode the name
        // itself. The byte EF is ï in Latin-1 and cannot stand alone in UTF-8.
        FILE* fichier = std::fopen(anais.chemin.constData(), "wb");
        QVERIFY(fichier != nullptr);
        std::fputs(
            series("4", {"14/12/2026 -> Niveau 4. Nombres 0 à 6 : 12 point(s)."}).constData(),
            fichier);
        std::fclose(fichier);
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve), (QStringList{"Anaïs"} + noms), attente);
        QCOMPARE(cellule("Anaïs", suivi::colRemarques),
                 QStringLiteral("Nom du fichier en ancien codage"));
        QTemporaryDir sorties;
        QVERIFY(fenetre_->exporterSeriesVers(sorties.filePath("séries.csv")));
        QFile csv(sorties.filePath("séries.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // In the export the name is in UTF-8, where ï takes the two bytes C3 AF.
        QVERIFY(csv.readAll().contains("\r\nAna\xc3\xafs;2026-12-14;4;0;6;12"));

        // Appended in place under the same raw name, so the second change is noticed only if the
        // window watches the name's bytes and not its decoded form.
        fichier = std::fopen(anais.chemin.constData(), "ab");
        QVERIFY(fichier != nullptr);
        std::fputs("15/12/2026 -> Niveau 5. Nombres 0 à 7 : 3 point(s).\r\n", fichier);
        std::fclose(fichier);
        QTRY_COMPARE_WITH_TIMEOUT(cellule("Anaïs", suivi::colSeries), QStringLiteral("2"), attente);
    }

    // Passing level 32 sends a pupil back to 29: one who did reads as having passed all 32,
    // sorts with those who did, and counts there in the class chart.
    void aPupilWhoPassedTheLastLevelReadsAndSortsAsHavingPassedThemAll() {
        DossierEleves dossier;
        // Her last level on file, 30, is lower than Bob's 32, yet she passed 32 the day before:
        // the history decides, not the level line alone.
        dossier.ecrire("Aline",
                       series("30", {"09/12/2026 -> Niveau 32. Nombres 2 à 10 : 11 point(s).",
                                     "10/12/2026 -> Niveau 29. Nombres 4 à 9 : 12 point(s)."}));
        // At level 32 but with 9 points, which do not pass: he must not count among those who have
        // finished.
        dossier.ecrire("Bob",
                       series("32", {"10/12/2026 -> Niveau 32. Nombres 2 à 10 : 9 point(s)."}));
        dossier.ecrire("Chloé", series("31", {}));
        // No series here: the level 33, one past the last, is what says that all were passed.
        dossier.ecrire("Zoé", series("33", {}));
        ouvrir(dossier.chemin());
        cliquerEnTete(suivi::colNiveau);
        // By the level written in the files Aline would come first, with 30. She and Zoé are equal
        // here, so their names decide between them.
        QCOMPARE(colonne(suivi::colEleve), (QStringList{"Chloé", "Bob", "Aline", "Zoé"}));
        QCOMPARE(colonne(suivi::colNiveau),
                 (QStringList{"31", "32", "tous réussis", "tous réussis"}));
        QCOMPARE(cellule("Aline", suivi::colContenu),
                 QStringLiteral("rejoue le 30 : lire, 3 à 10, boulier 3"));
        cliquerEleve("Aline");
        QVERIFY2(fenetre_->titreEleve().startsWith(QStringLiteral(
                     "Aline — les 32 niveaux réussis, rejoue le niveau 30 : lire, 3 à 10, "
                     "boulier 3 — 2 séries")),
                 qPrintable(fenetre_->titreEleve()));
        QStringList lignes;
        for (const suivi::LigneNiveaux& l : fenetre_->niveaux().lignes()) {
            lignes << QStringLiteral("%1 = %2").arg(l.libelle).arg(l.eleves);
        }
        // Aline is counted in the last row and not at 30, so the rows start at 31.
        QCOMPARE(lignes, (QStringList{"31 : lire deux groupes, 6 à 10, boulier 3 = 1",
                                      "32 : représenter, 3 à 10, boulier 3 = 1",
                                      "les 32 niveaux réussis = 2"}));
    }

    // The game names every pupil folder alike: the class takes the name of the folder above,
    // and the name the teacher types is kept for that folder in the view's settings only.
    void theClassIsNamedAfterItsFolderAndTheNameGivenIsKept() {
        QTemporaryDir racine;
        const QString eleves =
            racine.filePath(QStringLiteral("CP-A/") + progression::dossierDesEleves);
        QVERIFY(QDir().mkpath(eleves));
        QFile lucas(QDir(eleves).filePath("Lucas"));
        QVERIFY(lucas.open(QIODevice::WriteOnly));
        lucas.write(texteEleve("1"));
        lucas.close();
        // A settings file of the test's own, beside the pupil folder and not in it, so that the
        // user's settings are neither read nor changed.
        QSettings reglages(racine.filePath("boulier-suivi.conf"), QSettings::IniFormat);
        // Opens the window twice on the same folder and settings, as two launches of the program
        // would.
        const auto ouvrirAvecReglages = [&] {
            fenetre_ = std::make_unique<suivi::FenetreSuivi>(
                eleves, [] { return aujourdhui; }, suivi::Periode{}, &reglages);
            fenetre_->show();
            fenetre_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
        };
        ouvrirAvecReglages();
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Suivi des élèves — CP-A"));
        QCOMPARE(fenetre_->champClasse()->text(), QStringLiteral("CP-A"));
        // A suggested name is made of the subject, the class and today's date in ISO form, which
        // makes files sort by date.
        QCOMPARE(QFileInfo(fenetre_->nomSuggere("Suivi", "pdf")).fileName(),
                 QStringLiteral("Suivi CP-A 2026-12-15.pdf"));

        QLineEdit* champ = fenetre_->champClasse();
        champ->setFocus();
        champ->selectAll();
        QTest::keyClicks(champ, QStringLiteral("Les dauphins"));
        // The name is taken on Return; the title, the report and the suggested names below follow
        // at once.
        QTest::keyClick(champ, Qt::Key_Return);
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Suivi des élèves — Les dauphins"));
        QCOMPARE(fenetre_->rapport().synthese->classe, QStringLiteral("Les dauphins"));
        QCOMPARE(QFileInfo(fenetre_->nomSuggere("Tableau", "csv")).fileName(),
                 QStringLiteral("Tableau Les dauphins 2026-12-15.csv"));
        // Hidden files and folders are listed too: any file added here would be one more pupil for
        // the game.
        QCOMPARE(QDir(eleves).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Lucas"});

        // The first window is gone before the second is built, so the name can reach the second
        // through the settings alone.
        fenetre_.reset();
        ouvrirAvecReglages();
        QCOMPARE(fenetre_->champClasse()->text(), QStringLiteral("Les dauphins"));
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Suivi des élèves — Les dauphins"));
    }

    // The screen of many school laptops: the whole window, its status bar included, on it.
    void theWindowFitsA1366By768Screen() {
        // The screen less what the desktop keeps for its panels.
        const QRect ecran = fenetre_->screen()->availableGeometry();
        // A condition on the machine that runs the test: on a larger screen the checks below would
        // prove little.
        QCOMPARE(fenetre_->screen()->geometry().size(), QSize(1366, 768));
        // The frame counts, title bar included, and not just the window's contents.
        QVERIFY2(ecran.contains(fenetre_->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(fenetre_->frameGeometry().x())
                                .arg(fenetre_->frameGeometry().y())
                                .arg(fenetre_->frameGeometry().width())
                                .arg(fenetre_->frameGeometry().height())));
        QStatusBar* etat = fenetre_->statusBar();
        QVERIFY(etat->isVisible());
        // Put into screen coordinates, since the bar knows its place only relative to its parent.
        const QRect barre(etat->mapToGlobal(QPoint(0, 0)), etat->size());
        QVERIFY(ecran.contains(barre));
        // The window must not only fit now: a smallest size above the screen's would make it
        // impossible to shrink into place.
        QVERIFY(fenetre_->minimumSizeHint().width() <= ecran.width());
        QVERIFY(fenetre_->minimumSizeHint().height() <= ecran.height());
    }

    // The window takes the screen, and the longest texts a class has are read in full without
    // scrolling sideways: a title, a name, a level passed, the longest remark (wrapped).
    void theWindowUsesTheScreenAndEveryColumnReadsInFull() {
        const QRect ecran = fenetre_->screen()->availableGeometry();
        // The window manager enlarges the window after it is shown, hence the wait. Two pixels are
        // allowed for borders.
        QTRY_VERIFY2_WITH_TIMEOUT(fenetre_->frameGeometry().width() >= ecran.width() - 2 &&
                                      fenetre_->frameGeometry().height() >= ecran.height() - 2,
                                  qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                                 .arg(fenetre_->frameGeometry().width())
                                                 .arg(fenetre_->frameGeometry().height())
                                                 .arg(ecran.width())
                                                 .arg(ecran.height())),
                                  attente);
        // A long name, the level cell of a pupil who passed the last level, and three digits of
        // points.
        dossier_->ecrire("Marie-Charlotte Lefèvre",
                         series("30", {"09/12/2026 -> Niveau 32. Nombres 2 à 10 : 11 point(s).",
                                       "10/12/2026 -> Niveau 29. Nombres 4 à 9 : 123 point(s)."}));
        // The longest remark a pupil's file brings: a damaged level line and lines to check.
        dossier_->ecrire("Nina", series("vingt-deux et demi, ou presque", {"???", "!!!"}));
        // The five pupils and the two just added; measuring earlier would measure columns not yet
        // fitted to the long texts.
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 7, attente);
        QTableView* tableau = fenetre_->tableau();
        QTRY_COMPARE_WITH_TIMEOUT(tableau->horizontalScrollBar()->maximum(), 0, attente);
        QHeaderView* entete = tableau->horizontalHeader();
        // The last column must end exactly at the right edge: further would scroll sideways, short
        // of it would leave the width unused.
        QCOMPARE(entete->sectionViewportPosition(suivi::nombreColonnes - 1) +
                     entete->sectionSize(suivi::nombreColonnes - 1),
                 tableau->viewport()->width());
        titresEnEntier(tableau);
        // A check that failed in the helper returned from the helper alone; this stops the test
        // there too.
        if (QTest::currentTestFailed()) {
            return;
        }
        const QFontMetrics fm(tableau->font());
        // The margins the view's items leave around their text.
        const int marge =
            tableau->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tableau) + 1;
        for (int r = 0; r < tableau->model()->rowCount(); ++r) {
            for (int c = 0; c < suivi::nombreColonnes; ++c) {
                const QModelIndex index = tableau->model()->index(r, c);
                const QString texte = index.data().toString();
                const QRect cellule = tableau->visualRect(index);
                // The room a cell's text has, inside the margins of the view's item.
                const QRect place = cellule.adjusted(marge, 0, -marge, 0);
                // The rectangle given is the room to wrap in. The one returned grows beyond it
                // when the text does not fit, and that is what the next check looks for.
                const QRect pris = fm.boundingRect(place, Qt::TextWordWrap, texte);
                QVERIFY2(pris.width() <= place.width() && pris.height() <= cellule.height(),
                         qPrintable(QStringLiteral("%1: %2 x %3 in %4 x %5")
                                        .arg(texte)
                                        .arg(pris.width())
                                        .arg(pris.height())
                                        .arg(place.width())
                                        .arg(cellule.height())));
                // The remarks alone may take several lines; other cells have to fit on one.
                if (c != suivi::colRemarques) {
                    QVERIFY2(fm.horizontalAdvance(texte) <= place.width(), qPrintable(texte));
                }
            }
        }
    }

    // What a power cut leaves: a tail of NUL bytes with no line end. That it leaves the
    // window's size alone is checked in a real X server (tests/x11/suivi_ecran.sh), where such a
    // line has a width.
    // A name of some fifty characters takes two lines in its column rather than the room of the
    // others: no scrolling sideways, "Remarques" in view and as wide as its title, the whole
    // name in the cell and in its tip.
    void aLongNameWrapsAndLeavesEveryColumnInView() {
        const QString nom = QStringLiteral("Marie-Charlotte-Éléonore de La Tour d'Auvergne");
        QVERIFY(dossier_->ecrire(nom, series("3", {"10/12/2026 -> Niveau 3. Nombres 0 à 6 : "
                                                   "4 point(s).",
                                                   "???"})));
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 6, attente);
        QTableView* tableau = fenetre_->tableau();
        const QRect ecran = fenetre_->screen()->availableGeometry();
        // The columns share out the window's width, so the window has to reach its full size
        // before they are measured.
        QTRY_VERIFY_WITH_TIMEOUT(fenetre_->frameGeometry().width() >= ecran.width() - 2, attente);
        QTRY_COMPARE_WITH_TIMEOUT(tableau->horizontalScrollBar()->maximum(), 0, attente);
        QHeaderView* entete = tableau->horizontalHeader();
        const QFontMetrics fmEntete(entete->font());
        // The long name must not squeeze the last column below its own title.
        QVERIFY2(entete->sectionSize(suivi::colRemarques) >=
                     fmEntete.horizontalAdvance(QStringLiteral("Remarques")),
                 qPrintable(QString::number(entete->sectionSize(suivi::colRemarques))));
        QCOMPARE(entete->sectionViewportPosition(suivi::colRemarques) +
                     entete->sectionSize(suivi::colRemarques),
                 tableau->viewport()->width());

        const int ligne = static_cast<int>(colonne(suivi::colEleve).indexOf(nom));
        QVERIFY(ligne >= 0);
        const QModelIndex index = tableau->model()->index(ligne, suivi::colEleve);
        // The tip may say more on further lines; the first one is the name in full.
        QCOMPARE(index.data(Qt::ToolTipRole).toString().section(QLatin1Char('\n'), 0, 0), nom);
        const QRect cellule = tableau->visualRect(index);
        const int marge =
            tableau->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tableau) + 1;
        const QRect place = cellule.adjusted(marge, 0, -marge, 0);
        // Breaking inside a word is allowed here, so that a part too long for the column still
        // counts as wrapped.
        const QRect pris = QFontMetrics(tableau->font())
                               .boundingRect(place, Qt::TextWordWrap | Qt::TextWrapAnywhere, nom);
        QVERIFY2(pris.width() <= place.width() && pris.height() <= cellule.height(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(pris.width())
                                .arg(pris.height())
                                .arg(place.width())
                                .arg(cellule.height())));
    }

    void aLineOfNulBytesIsDescribedNotShown() {
        dossier_->ecrire("Nul", series("1", {}) + QByteArray(4096, '\0'));
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 6, attente);
        cliquerEleve("Nul");
        // Told by its size, because the bytes cannot be shown. A narrow no-break space parts the
        // thousands.
        QCOMPARE(fenetre_->detailsEleve(),
                 QStringLiteral("1 ligne illisible.\nLigne 4 illisible : 4\u202f096 octets qui "
                                "ne sont pas du texte"));
    }

    // A picture and a broken link dropped in the pupil folder are no pupils: out of the table,
    // the counts, the levels and the sheets, and named with why on the line above the table.
    // Put right, the file becomes a pupil.
    void filesThatAreNoPupilsAreLeftOutAndNamedAboveTheTable() {
        const char photo[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\xff\xd8\r\nabc\r\n\x01\x02";
        // The size is passed explicitly: the picture holds NUL bytes, at which a plain C string
        // would stop. One is taken off for the terminator the literal adds.
        dossier_->ecrire("Photo", QByteArray(photo, sizeof photo - 1));
        // "Parti" does not exist, so the link leads nowhere.
        QVERIFY(::symlink("Parti", QFile::encodeName(dossier_->fichier("Lien")).constData()) == 0);
        // Waits on the heading, since the number of rows is 5 before and after and would not show
        // that the new files have been seen.
        QTRY_VERIFY_WITH_TIMEOUT(fenetre_->entete().contains(QStringLiteral("Photo")), attente);
        QCOMPARE(fenetre_->tableau()->model()->rowCount(), 5);
        QCOMPARE(colonne(suivi::colEleve).contains(QStringLiteral("Photo")), false);
        QVERIFY2(fenetre_->entete().startsWith(QStringLiteral("5 élèves, ")),
                 qPrintable(fenetre_->entete()));
        QVERIFY2(fenetre_->entete().endsWith(
                     QStringLiteral(" — 2 fichiers laissés de côté, qui ne sont pas des élèves : "
                                    "«\u00a0Lien\u00a0», «\u00a0Photo\u00a0»")),
                 qPrintable(fenetre_->entete()));
        // The label has no accessor of its own, so it is found by the text it shows.
        const QLabel* ligne = nullptr;
        for (const QLabel* l : fenetre_->findChildren<QLabel*>()) {
            ligne = l->text() == fenetre_->entete() ? l : ligne;
        }
        QVERIFY(ligne);
        // One reason for each name, in the order of the heading: a broken link and foreign content
        // are told apart.
        QCOMPARE(ligne->toolTip(),
                 QStringLiteral("«\u00a0Lien\u00a0» n’est pas un élève : lien vers un fichier qui "
                                "n’existe pas.\n«\u00a0Photo\u00a0» n’est pas un élève : son "
                                "contenu n’est pas une progression du jeu."));
        // The sum over the levels would be 6 or 7 if a stray file had been counted. The one pupil
        // at an unknown level is Chloé.
        int parNiveau = 0;
        for (const suivi::LigneNiveaux& l : fenetre_->niveaux().lignes()) {
            parNiveau += l.eleves;
            if (l.libelle == QStringLiteral("niveau inconnu")) {
                QCOMPARE(l.eleves, 1);
            }
        }
        QCOMPARE(parNiveau, 5);
        QCOMPARE(fenetre_->rapport().ordre.size(), std::size_t{5});

        // Written over with a real pupil's text under the same name: a file once left aside has to
        // be read again when it changes.
        dossier_->ecrire("Photo", series("2", {}));
        QTRY_COMPARE_WITH_TIMEOUT(fenetre_->tableau()->model()->rowCount(), 6, attente);
        // The link is still left aside, now in the singular.
        QVERIFY2(fenetre_->entete().endsWith(
                     QStringLiteral(" — 1 fichier laissé de côté, qui n’est pas un élève : "
                                    "«\u00a0Lien\u00a0»")),
                 qPrintable(fenetre_->entete()));
    }
};

// Supplies main() with a QApplication, which widgets need before the first of them is built. The
// .moc file included after it holds the code generated for the Q_OBJECT class above, as the class
// lives in a source file and not in a header.
QTEST_MAIN(FenetreTest)
#include "fenetre_test.moc"
