/*
 * Drives the tracking window through its table, headers and chart, and checks what it shows
 * against a folder of pupil files. Each test starts from a new folder holding the same four pupils
 * and a window opened on it with a fixed date; both sit in members that the helpers and tests
 * share. The helpers read cells from the table's own model and send real mouse clicks, so they see
 * the rows in the order the user does. Tests that change files then let the event loop run until
 * the table shows the change or the delay runs out.
 */
#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QObject>
#include <QTableView>
#include <QTest>
#include <memory>

#include "dossier.h"
#include "suivi/fenetre.h"
#include "suivi/modele.h"
#include "suivi/vue_courbe.h"

namespace {

constexpr int attente = 5000;  // ms: the watcher gathers events for a fraction of that
// Handed to the window as its clock by ouvrir(), so that the count of the last 7 days does not
// move with the real date.
const QDate aujourdhui(2026, 12, 15);

// Four pupils whose values differ in every column, today being the 15th of December 2026;
// their dates and levels sort otherwise as text than as dates and numbers.
void remplir(const DossierEleves& dossier) {
    // The last result, 12, is neither the best, 14, nor the lowest, 8, so a mix-up between the
    // points columns shows. Only the 12th and the 14th fall in the last 7 days, hence 2 in that
    // column.
    dossier.ecrire("Arthur",
                   "Ton niveau :\r\n5\r\nTes résultats :\r\n"
                   "05/12/2026 -> Niveau 3. Nombres 0 à 6 : 14 point(s).\r\n"
                   "12/12/2026 -> Niveau 4. Nombres 0 à 6 : 8 point(s).\r\n"
                   "14/12/2026 -> Niveau 4. Nombres 0 à 6 : 12 point(s).\r\n");
    // The second result line stops after the level: it gives a remark and is not counted, which
    // leaves one series.
    dossier.ecrire("Béa",
                   "Ton niveau :\r\n2\r\nTes résultats :\r\n"
                   "20/11/2026 -> Niveau 2. Nombres 0 à 5 : 4 point(s).\r\n"
                   "20/11/2026 -> Niveau 2.\r\n");
    // A level that is no number leaves its cell empty and gives a remark, while the two series are
    // still read.
    dossier.ecrire("Chloé",
                   "Ton niveau :\r\nx\r\nTes résultats :\r\n"
                   "13/11/2026 -> Niveau 1. Nombres 0 à 5 : 16 point(s).\r\n"
                   "15/12/2026 -> Niveau 2. Nombres 0 à 5 : 9 point(s).\r\n");
    // The 9th is the oldest day that counts in the 7 days ending on the 15th, so all four series
    // do. Three share the last date, and the one lowest in the file, with 15 points, is the last
    // series. As text, level 12 would come before 2 and 5.
    dossier.ecrire("Dylan",
                   "Ton niveau :\r\n12\r\nTes résultats :\r\n"
                   "09/12/2026 -> Niveau 8. Nombres 4 à 8 : 10 point(s).\r\n"
                   "10/12/2026 -> Niveau 9. Nombres 4 à 9 : 11 point(s).\r\n"
                   "10/12/2026 -> Niveau 10. Nombres 4 à 9 : 13 point(s).\r\n"
                   "10/12/2026 -> Niveau 11. Nombres 0 à 10 : 15 point(s).\r\n");
}

}  // namespace

// Qt Test runs each private slot as a test, except init() and cleanup(), which surround every run,
// and the _data slot, which supplies rows. Helpers therefore stay out of the slots section.
class FenetreTest : public QObject {
    Q_OBJECT

private:
    // The displayed text of one column, from the top row down in the current sort order. Comparing
    // the pupil column thus checks both who is listed and how the rows are sorted.
    QStringList colonne(int c) const {
        QStringList valeurs;
        const QAbstractItemModel* modele = fenetre_->tableau()->model();
        for (int r = 0; r < modele->rowCount(); ++r) {
            valeurs << modele->index(r, c).data().toString();
        }
        return valeurs;
    }
    void cliquerEnTete(int c) {
        QHeaderView* entete = fenetre_->tableau()->horizontalHeader();
        // Section positions are given in the viewport's coordinates, the same ones the click below
        // uses.
        const QPoint milieu(entete->sectionViewportPosition(c) + entete->sectionSize(c) / 2,
                            entete->height() / 2);
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, milieu);
    }
    void cliquerEleve(const QString& nom) {
        // The row is looked up at the time of the click, since sorting or a new reading of the
        // folder may have moved the pupil. An absent name gives -1, which the check below stops.
        const int ligne = static_cast<int>(colonne(suivi::colEleve).indexOf(nom));
        QVERIFY(ligne >= 0);
        QTableView* tableau = fenetre_->tableau();
        const QRect cellule = tableau->visualRect(tableau->model()->index(ligne, suivi::colNiveau));
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, cellule.center());
    }
    int ligneDe(const QString& nom) const {
        return static_cast<int>(colonne(suivi::colEleve).indexOf(nom));
    }
    // Gives an empty text while the pupil is not in the table, so that a retried comparison can go
    // on polling instead of reading row -1.
    QString cellule(const QString& nom, int c) const {
        const int ligne = ligneDe(nom);
        return ligne < 0 ? QString() : colonne(c).at(ligne);
    }
    // Also replaces a window already open: the new one is built first, then the old one is
    // destroyed by the assignment. Waiting until it is exposed matters because the clicks rely on
    // the sizes and positions of a window on screen.
    void ouvrir(const QString& chemin) {
        fenetre_ = std::make_unique<suivi::FenetreSuivi>(chemin, [] { return aujourdhui; });
        fenetre_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
    }

    std::unique_ptr<DossierEleves> dossier_;
    std::unique_ptr<suivi::FenetreSuivi> fenetre_;

private slots:
    void init() {
        dossier_ = std::make_unique<DossierEleves>();
        remplir(*dossier_);
        ouvrir(dossier_->chemin());
    }
    // The window goes before the folder it looks at, so it never outlives the object that provides
    // that folder.
    void cleanup() {
        fenetre_.reset();
        dossier_.reset();
    }

    void showsEachPupilsRow() {
        QCOMPARE(colonne(suivi::colEleve), (QStringList{"Arthur", "Béa", "Chloé", "Dylan"}));
        QCOMPARE(colonne(suivi::colNiveau), (QStringList{"5", "2", "", "12"}));
        QCOMPARE(colonne(suivi::colSeries), (QStringList{"3", "1", "2", "4"}));
        QCOMPARE(colonne(suivi::colDerniereDate),
                 (QStringList{"14/12/2026", "20/11/2026", "15/12/2026", "10/12/2026"}));
        QCOMPARE(colonne(suivi::colDerniersPoints), (QStringList{"12", "4", "9", "15"}));
        QCOMPARE(colonne(suivi::colMeilleursPoints), (QStringList{"14", "4", "16", "15"}));
        QCOMPARE(colonne(suivi::colSemaine), (QStringList{"2", "0", "1", "4"}));
        QCOMPARE(colonne(suivi::colRemarques),
                 (QStringList{"", "1 ligne illisible", "Niveau illisible : «\u00a0x\u00a0»", ""}));
    }

    void aClickOnAHeaderSortsUpAndASecondOneDown_data() {
        // The columns must be declared in the types the rows stream in, which is why each row
        // casts its column to int.
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QStringList>("montant");
        QTest::addColumn<QStringList>("descendant");
        // Empty cells first going up; equal cells keep the name order either way.
        QTest::newRow("pupil") << int(suivi::colEleve)
                               << QStringList{"Arthur", "Béa", "Chloé", "Dylan"}
                               << QStringList{"Dylan", "Chloé", "Béa", "Arthur"};
        QTest::newRow("level") << int(suivi::colNiveau)
                               << QStringList{"Chloé", "Béa", "Arthur", "Dylan"}
                               << QStringList{"Dylan", "Arthur", "Béa", "Chloé"};
        QTest::newRow("series") << int(suivi::colSeries)
                                << QStringList{"Béa", "Chloé", "Arthur", "Dylan"}
                                << QStringList{"Dylan", "Arthur", "Chloé", "Béa"};
        QTest::newRow("last series date")
            << int(suivi::colDerniereDate) << QStringList{"Béa", "Dylan", "Arthur", "Chloé"}
            << QStringList{"Chloé", "Arthur", "Dylan", "Béa"};
        QTest::newRow("last points")
            << int(suivi::colDerniersPoints) << QStringList{"Béa", "Chloé", "Arthur", "Dylan"}
            << QStringList{"Dylan", "Arthur", "Chloé", "Béa"};
        QTest::newRow("best points")
            << int(suivi::colMeilleursPoints) << QStringList{"Béa", "Arthur", "Dylan", "Chloé"}
            << QStringList{"Chloé", "Dylan", "Arthur", "Béa"};
        QTest::newRow("last 7 days")
            << int(suivi::colSemaine) << QStringList{"Béa", "Chloé", "Arthur", "Dylan"}
            << QStringList{"Dylan", "Arthur", "Chloé", "Béa"};
        QTest::newRow("remarks") << int(suivi::colRemarques)
                                 << QStringList{"Arthur", "Dylan", "Béa", "Chloé"}
                                 << QStringList{"Chloé", "Béa", "Arthur", "Dylan"};
    }
    void aClickOnAHeaderSortsUpAndASecondOneDown() {
        QFETCH(int, colonne);
        QFETCH(QStringList, montant);
        QFETCH(QStringList, descendant);
        // Sorting by another column first makes the next click a first click. On a column already
        // sorted upwards, that click would turn the order round at once.
        fenetre_->tableau()->sortByColumn(
            colonne == suivi::colEleve ? suivi::colSeries : suivi::colEleve, Qt::AscendingOrder);
        cliquerEnTete(colonne);
        // The fetched variable hides the method of the same name, hence the explicit this.
        QCOMPARE(this->colonne(suivi::colEleve), montant);
        cliquerEnTete(colonne);
        QCOMPARE(this->colonne(suivi::colEleve), descendant);

        // The report must list the pupils in the order the table has after the second click, not
        // in the folder's order.
        QStringList imprimes;
        for (const suivi::Eleve& eleve : fenetre_->rapport().eleves) {
            imprimes << eleve.nom;
        }
        QCOMPARE(imprimes, descendant);
    }

    void choosingAPupilShowsTheirChart() {
        cliquerEleve("Dylan");
        QCOMPARE(fenetre_->courbe().resultats().size(), std::size_t{4});
        // Three of the series share one date, so the last point on the chart depends on the order
        // of the lines in the file.
        QCOMPARE(fenetre_->courbe().resultats().back().points, 15);
        QCOMPARE(fenetre_->titreEleve(),
                 QStringLiteral("Dylan — niveau 12, 4 séries, meilleur résultat : 15 points"));
        QCOMPARE(fenetre_->detailsEleve(), QString());
        cliquerEleve("Béa");
        // The details give the count, then each unreadable line with its number in the file: three
        // heading lines and one good series come before it, hence 5.
        QCOMPARE(fenetre_->detailsEleve(),
                 QStringLiteral("1 ligne illisible.\nLigne 5 illisible : «\u00a020/11/2026 -> "
                                "Niveau 2.\u00a0»"));
        cliquerEleve("Chloé");
        QCOMPARE(fenetre_->courbe().resultats().size(), std::size_t{2});
        QCOMPARE(
            fenetre_->titreEleve(),
            QStringLiteral("Chloé — niveau illisible, 2 séries, meilleur résultat : 16 points"));
    }

    void aSeriesRecordedByTheGameAppearsWithoutARestart() {
        cliquerEleve("Béa");
        QVERIFY(dossier_->reecrireCommeLeJeu(
            "Béa",
            "Ton niveau :\r\n3\r\nTes résultats :\r\n"
            "20/11/2026 -> Niveau 2. Nombres 0 à 5 : 4 point(s).\r\n"
            "20/11/2026 -> Niveau 2.\r\n"
            "15/12/2026 -> Niveau 2. Nombres 0 à 5 : 11 point(s).\r\n"));
        // Once the new count shows, the row has been refreshed, so the other cells can be compared
        // without waiting. The file now has three result lines, of which two can be read.
        QTRY_COMPARE_WITH_TIMEOUT(cellule("Béa", suivi::colSeries), QStringLiteral("2"), attente);
        QCOMPARE(cellule("Béa", suivi::colNiveau), QStringLiteral("3"));
        QCOMPARE(cellule("Béa", suivi::colSemaine), QStringLiteral("1"));
        // The chosen pupil stays chosen, with the new series on the chart.
        QCOMPARE(fenetre_->courbe().resultats().size(), std::size_t{2});
        QVERIFY(fenetre_->titreEleve().startsWith(QStringLiteral("Béa — niveau 3")));
    }

    void aFileWrittenInPlaceIsReadAgainToo() {
        // Appending changes the content of the existing file and leaves the folder's list of names
        // as it was, so noticing new or gone names would not be enough here.
        QFile fichier(dossier_->fichier("Dylan"));
        QVERIFY(fichier.open(QIODevice::Append));
        fichier.write("15/12/2026 -> Niveau 11. Nombres 0 à 10 : 3 point(s).\r\n");
        fichier.close();
        QTRY_COMPARE_WITH_TIMEOUT(cellule("Dylan", suivi::colSeries), QStringLiteral("5"), attente);
        QCOMPARE(cellule("Dylan", suivi::colDerniersPoints), QStringLiteral("3"));
    }

    void aNewPupilAppearsAndADeletedOneGoes() {
        // The arrival is waited for before the removal is made, so each change has to be noticed
        // by itself.
        QVERIFY(dossier_->ecrire("Emma", "Ton niveau :\r\n1\r\nTes résultats :\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve),
                                  (QStringList{"Arthur", "Béa", "Chloé", "Dylan", "Emma"}),
                                  attente);
        QVERIFY(QFile::remove(dossier_->fichier("Arthur")));
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve),
                                  (QStringList{"Béa", "Chloé", "Dylan", "Emma"}), attente);
    }

    void aFolderTheGameHasNotCreatedYetIsWaitedFor() {
        // The folder and its parents are missing when the window opens. The table must start
        // empty, then fill once the whole path and a first file have been made.
        const QString eleves = dossier_->fichier("jeu/Eleves/BoulesKOVA1");
        ouvrir(eleves);
        QCOMPARE(fenetre_->tableau()->model()->rowCount(), 0);
        QVERIFY(QDir().mkpath(eleves));
        QFile lucas(QDir(eleves).filePath("Lucas"));
        QVERIFY(lucas.open(QIODevice::WriteOnly));
        lucas.write("Ton niveau :\r\n1\r\nTes résultats :\r\n");
        lucas.close();
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve), QStringList{"Lucas"}, attente);
    }
};

// The class is declared in a .cpp file, so the meta-object code generated for it has to be
// included after it, as done below.
QTEST_MAIN(FenetreTest)
#include "fenetre_test.moc"
