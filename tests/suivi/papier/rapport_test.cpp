/*
 * Draws class reports, pupils' sheets, progress charts and a two-period comparison, then checks
 * what a reader would see of them. Pupils are built in memory from text in the game's format, pass
 * through synthetiser or comparer, and the result is drawn to a PDF in a temporary folder. The
 * PDFs are read back with pdftoppm, pdftotext and pdfinfo, which must therefore be installed; one
 * chart is drawn straight to an image instead. A fixed current date keeps the figures the same on
 * every run. The QGuiApplication made in main has to exist before a test draws anything.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <QPainter>
#include <QPdfWriter>

#include "eleve.h"
#include "fichier_eleve.h"
#include "progression/format.h"
#include "suivi/ecriture/colonnes.h"
#include "suivi/lecture/synthese.h"
#include "suivi/papier/courbe.h"
#include "suivi/papier/deux_periodes.h"
#include "suivi/papier/fiche.h"
#include "suivi/papier/rapport.h"

namespace {

// The number is padded to two digits because the pages are searched for substrings: "Zoé 1" would
// also be found in "Zoé 10", whereas "Zoé 01" is not. It also makes the alphabetical order of up
// to 99 pupils the numeric one.
QString nomEleve(int i) {
    return QStringLiteral("Zoé %1").arg(i, 2, 10, QLatin1Char('0'));
}

// Taken as today by most of the tests, so that counts of elapsed days hold still: a last success
// on 01/12/2026 is 14 days old.
const QDate aujourdhui(2026, 12, 15);

// Pupils "Zoé 01" to "Zoé NN", each with a few series over two weeks.
suivi::Rapport classe(int eleves, const suivi::Periode& periode = {}) {
    std::vector<suivi::Eleve> resultat;
    for (int i = 1; i <= eleves; ++i) {
        std::vector<std::string> series;
        // Six to ten series a pupil, on the days from 10/11 to 19/11 at the latest, going up one
        // level every three series. Points run from 1 to 16: pupil 1 gets 2, 9 and 16 in the first
        // three, so failures and successes are mixed.
        for (int s = 0; s < 6 + i % 5; ++s) {
            series.push_back(progression::ligneResultat(std::to_string(10 + s) + "/11/2026",
                                                        1 + s / 3, 0, 5, (s * 7 + i) % 16 + 1));
        }
        resultat.push_back(eleve(nomEleve(i), progression::fichierEleve("3", series)));
    }
    // The pupils are moved into the synthesis, so resultat must not be read after this call. The
    // order is then computed from the finished synthesis.
    const auto s = suivi::synthetiser(QStringLiteral("/classes/BoulesKOVA1"), std::move(resultat),
                                      periode, aujourdhui);
    return {s, suivi::ordreDesNoms(*s)};
}

// Runs a tool to its end, for a minute at most, and gives its standard output read as UTF-8. A
// tool that cannot start, takes too long or returns non-zero marks the test as failed without
// stopping it; the caller then gets an empty string.
QString lancer(const QString& programme, const QStringList& arguments) {
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForFinished(60000) || processus.exitCode() != 0) {
        ADD_FAILURE() << programme.toStdString()
                      << " failed: " << processus.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(processus.readAllStandardOutput());
}

// One class size with the page count it must give and texts to look for page by page. A page
// without an entry still has its size, ink, colours and footer checked.
struct CasRapport {
    const char* nom;
    int eleves;
    int pages;
    // Texts that a page holds, pages counted from 1.
    std::vector<std::pair<int, std::vector<QString>>> presents;
    std::vector<std::pair<int, QString>> absents;
};

void PrintTo(const CasRapport& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// Turns pupil numbers into the names classe gives them, for the table of cases below.
std::vector<QString> eleves(std::initializer_list<int> numeros) {
    std::vector<QString> noms;
    for (const int i : numeros) {
        noms.push_back(nomEleve(i));
    }
    return noms;
}

// The page counts add up the table, one page of levels and the charts at six a page. Ten pupils
// make 1 + 1 + 2 = 4 pages, sixty make 2 + 1 + 10 = 13, the last holding pupils 55 to 60. An empty
// class has neither levels nor charts.
const CasRapport cas[] = {
    {"an empty class is one page that says so",
     0,
     1,
     {{1, {"Suivi des élèves", "Aucun élève dans ce dossier."}}},
     {}},
    {"ten pupils: the table, the levels of the class, then six charts a page",
     10,
     4,
     {{1,
       {"Suivi des élèves", "Remarques", "Bloqué", "Période : toutes les séries", nomEleve(1),
        nomEleve(10), "lire, 1 à 6, boulier 1"}},
      {2, {"Élèves par niveau atteint", "3 : lire, 1 à 6, boulier 1", "10 élèves"}},
      {3, eleves({1, 2, 3, 4, 5, 6})},
      {4, eleves({7, 8, 9, 10})}},
     {{3, nomEleve(7)}, {4, nomEleve(6)}}},
    {"sixty pupils: the table goes on to a second page",
     60,
     13,
     {{1, {nomEleve(1)}},
      {2, {"Élève", nomEleve(60)}},
      {3, {"Élèves par niveau atteint"}},
      {4, eleves({1, 2, 3, 4, 5, 6})},
      {13, eleves({55, 56, 57, 58, 59, 60})}},
     {{1, nomEleve(60)}, {13, nomEleve(54)}}},
};

class RapportPdf : public testing::TestWithParam<CasRapport> {};

// Each page is checked twice: as a picture for shape, ink and colour, and as extracted text for
// its words.
TEST_P(RapportPdf, hasTheExpectedA4LandscapePagesInGreysOnly) {
    const CasRapport& c = GetParam();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString pdf = dossier.filePath(QStringLiteral("rapport.pdf"));
    QString erreur;
    ASSERT_TRUE(suivi::exporterPdf(pdf, classe(c.eleves), &erreur)) << erreur.toStdString();

    // At 40 dots per inch an A4 landscape page is about 468 by 331 pixels, enough to judge ink and
    // colour while keeping the pixel loops short.
    lancer(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
            dossier.filePath(QStringLiteral("page"))});
    // pdftoppm pads page numbers with zeros to a common width, page-01 to page-13 for instance, so
    // sorting by name gives the order of the pages. The count is asserted because the loop below
    // indexes this list.
    const QStringList images =
        QDir(dossier.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(images.size(), c.pages);

    for (int page = 1; page <= c.pages; ++page) {
        SCOPED_TRACE(page);
        const QImage image(dossier.filePath(images[page - 1]));
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(static_cast<double>(image.width()) / image.height(), 297.0 / 210.0, 0.01);
        // A pixel counts as ink when its brightest channel is under 200 of 255. More than one
        // pixel in 200 must be ink, about 774 at this size, which a blank page cannot reach.
        int encre = 0;
        int couleur = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                encre += p.value() < 200 ? 1 : 0;
                // The widest gap between two channels is 0 for a pure grey. Up to 12 is let
                // through, so a slight rounding in the rendering is not taken for colour.
                const int ecart =
                    std::max({std::abs(p.red() - p.green()), std::abs(p.green() - p.blue()),
                              std::abs(p.red() - p.blue())});
                couleur += ecart > 12 ? 1 : 0;
            }
        }
        EXPECT_GT(encre, image.width() * image.height() / 200) << "a page with almost no ink";
        EXPECT_EQ(couleur, 0) << "colour on a page meant for black and white printing";

        // The same number as first and last page limits the text to this page, so a word found on
        // another page cannot satisfy the checks.
        const QString texte =
            lancer(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), pdf, QStringLiteral("-")});
        EXPECT_TRUE(texte.contains(QStringLiteral("page %1 sur %2").arg(page).arg(c.pages)))
            << texte.toStdString();
        for (const auto& [numero, attendus] : c.presents) {
            if (numero == page) {
                for (const QString& attendu : attendus) {
                    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString();
                }
            }
        }
        // These are what show where a page ends: with ten pupils, the seventh must not be on page
        // 3 nor the sixth on page 4.
        for (const auto& [numero, absent] : c.absents) {
            if (numero == page) {
                EXPECT_FALSE(texte.contains(absent)) << absent.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, RapportPdf, testing::ValuesIn(cas));

// The parent folder is never made, so the export must return false and fill erreur with a message
// naming both the file and the folder that is lacking.
TEST(RapportPdf, aFileThatCannotBeWrittenIsReportedInFrench) {
    QTemporaryDir dossier;
    QString erreur;
    const QString fichier = dossier.filePath(QStringLiteral("absent/rapport.pdf"));
    EXPECT_FALSE(suivi::exporterPdf(fichier, classe(1), &erreur));
    // Both paths go into a single arg call, which replaces the two markers in one pass: a percent
    // sign in the first path is not taken for a marker. The quotation marks hold no-break spaces,
    // so ordinary spaces would not compare equal.
    EXPECT_EQ(erreur, QStringLiteral("Le fichier «\u00a0%1\u00a0» ne peut pas être créé : le "
                                     "dossier «\u00a0%2\u00a0» n’existe pas.")
                          .arg(fichier, dossier.filePath(QStringLiteral("absent"))));
}

// Gives one text per page, page 1 at index 0. The -layout option keeps the columns in place, so
// that the cells of a table row stay on one line; callers mostly collapse the padding with
// simplified.
std::vector<QString> textesDesPages(const QString& pdf, int pages) {
    std::vector<QString> textes;
    for (int page = 1; page <= pages; ++page) {
        textes.push_back(
            lancer(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                    QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}));
    }
    return textes;
}

// Reads the count from the "Pages:" line of pdfinfo, dropping the six characters of the label.
// Without such a line it gives -1, which no expected count equals.
int pagesDe(const QString& pdf) {
    const QString infos = lancer(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& ligne : infos.split(QLatin1Char('\n'))) {
        if (ligne.startsWith(QStringLiteral("Pages:"))) {
            return ligne.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

// Each pupil on a page of their own, in the order given, with the figures of the period.
TEST(FichesPdf, onePagePerPupilWithTheFiguresOfThePeriod) {
    // One success at level 16 with 12 points, then five failures at level 17 with 4 points each.
    // That gives the six series, one of them passed, and the five series without success that make
    // Lucas stuck.
    std::vector<std::string> series{progression::ligneResultat("01/12/2026", 16, 0, 6, 12)};
    for (const char* jour : {"02", "03", "08", "09", "14"}) {
        series.push_back(progression::ligneResultat(std::string(jour) + "/12/2026", 17, 0, 6, 4));
    }
    const std::string stuck = progression::fichierEleve("17", series);
    // Zoé has a level but no series, which covers the sheet of a pupil who did not play in the
    // period.
    const auto s =
        suivi::synthetiser(QStringLiteral("/classes/CE1"),
                           {eleve(QStringLiteral("Lucas"), stuck),
                            eleve(QStringLiteral("Zoé"), progression::fichierEleve("1"))},
                           {QDate(2026, 12, 1), QDate(2026, 12, 31)}, aujourdhui);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("fiches.pdf"));
    {
        // The writer lives in its own block so that its file is closed before pdfinfo and
        // pdftotext open it.
        QPdfWriter ecrivain(pdf);
        ecrivain.setResolution(300);
        // The order {1, 0} is the reverse of the pupils' own, so Zoé must come on the first page
        // and Lucas on the second. The return value is the number of sheets drawn.
        ASSERT_EQ(suivi::dessinerFiches(ecrivain, {s, {1, 0}}), 2);
    }
    ASSERT_EQ(pagesDe(pdf), 2);
    const auto textes = textesDesPages(pdf, 2);
    for (const char* attendu :
         {"Zoé", "Niveau atteint", "1 : lire, nombres proposés de 1 à 5, boulier 1",
          "Séries jouées", "Aucune série sur la période.", "Fiche de Zoé"}) {
        EXPECT_TRUE(textes[0].contains(QString::fromUtf8(attendu))) << attendu;
    }
    for (const char* attendu :
         {"Lucas", "période : du 01/12/2026 au 31/12/2026",
          "17 : lire deux groupes, nombres proposés de 2 à 6, boulier 2",
          "6, dont 1 réussie (10 points ou plus)", "Temps de jeu", "6 minutes",
          "6 : 01/12/2026, 02/12/2026, 03/12/2026, 08/12/2026, 09/12/2026, 14/12/2026",
          "le 14/12/2026, 4 points", "12 points",
          "5 séries et 14 jours (dernière réussite le 01/12/2026)",
          "bloqué : 5 séries ou plus sans réussite", "Niveaux joués sur la période",
          "Niveau : activité, nombres proposés, boulier", "16 : lire, 1 à 6, boulier 2",
          "Fiche de Lucas"}) {
        // Both sides are simplified, since the layout pads columns with spaces and may break a
        // long value over lines. No-break spaces become plain ones as well.
        EXPECT_TRUE(textes[1].simplified().contains(QString::fromUtf8(attendu).simplified()))
            << attendu << "\n"
            << textes[1].toStdString();
    }
    // Each sheet goes to one family, who need not know of the others.
    for (const QString& texte : textes) {
        EXPECT_FALSE(texte.contains(QStringLiteral(" sur 2"))) << texte.toStdString();
    }
}

// The game gives every class's pupil folder the same name: the report and the pages name the
// class after the folder above the game's own, or as the teacher named it.
TEST(RapportPdf, theReportAndThePagesNameTheClassNeverAfterThePupilFolder) {
    // The class's name stands two levels above the pupil folder: CP-A, then Eleves, then
    // BoulesKOVA1.
    const QString dossier = QStringLiteral("/srv/boulier/CP-A/Eleves/BoulesKOVA1");
    const std::vector<suivi::Eleve> eleves{
        eleve(QStringLiteral("Lucas"), progression::fichierEleve("1"))};
    QTemporaryDir sorties;
    // With an empty given name the class is named from the path; a name that is given wins over
    // it. Both rounds write to the same two paths, so the second replaces the PDFs of the first.
    for (const auto& [donne, attendu] :
         {std::pair{QString(), QStringLiteral("CP-A")},
          std::pair{QStringLiteral("CM1 bis"), QStringLiteral("CM1 bis")}}) {
        SCOPED_TRACE(attendu.toStdString());
        const auto s = suivi::synthetiser(dossier, eleves, {}, aujourdhui, {}, donne);
        const QString rapport = sorties.filePath(QStringLiteral("rapport.pdf"));
        QString erreur;
        ASSERT_TRUE(suivi::exporterPdf(rapport, {s, {0}}, &erreur)) << erreur.toStdString();
        const QString fiche = sorties.filePath(QStringLiteral("fiche.pdf"));
        {
            QPdfWriter ecrivain(fiche);
            ASSERT_EQ(suivi::dessinerFiches(ecrivain, {s, {0}}), 1);
        }
        const QString classe = QStringLiteral("Classe « %1 »").arg(attendu);
        EXPECT_TRUE(textesDesPages(rapport, 1)[0].simplified().contains(classe));
        EXPECT_TRUE(textesDesPages(fiche, 1)[0].simplified().contains(classe));
        EXPECT_FALSE(textesDesPages(fiche, 1)[0].contains(QStringLiteral("BoulesKOVA1")));
    }
}

// The share of a picture drawn dark: a history of thousands of series drawn as a zig-zag
// through every series filled its panel.
double partSombre(const QImage& image) {
    qint64 sombres = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Dark means a lightness in the lower half of the range, so pale grid lines and the
            // faint edges of smoothed strokes do not count.
            sombres += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        }
    }
    return static_cast<double>(sombres) / (static_cast<double>(image.width()) * image.height());
}

// A history made to swing as much as it can: even entries score 0 at level 29 or 31, odd ones 15
// at level 30 or 32. The 4000 entries are spread 400 to a month over January to October, and days
// stop at 28 so that each date exists.
std::vector<progression::Resultat> longueHistoire() {
    std::vector<progression::Resultat> resultats;
    for (int i = 0; i < 4000; ++i) {
        resultats.push_back(
            {i + 4, {2026, 1 + i / 400, 1 + i % 28}, 29 + i % 4, 4, 9, i % 2 == 0 ? 0 : 15});
    }
    return resultats;
}

TEST(CourbeDUneLongueHistoire, isNoDarkBlockOnScreen) {
    QImage image(1200, 420, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so without this fill the share of dark ones would mean
    // nothing.
    image.fill(Qt::white);
    QPainter peintre(&image);
    suivi::dessinerCourbe(peintre, QRectF(image.rect()), longueHistoire(), suivi::StyleCourbe{});
    // Painting is ended before the pixels are read.
    peintre.end();
    EXPECT_LT(partSombre(image), 0.12);
}

// The same history and the same limit of 12 % as on screen, but drawn at 300 dots per inch through
// a PDF and with another style.
TEST(CourbeDUneLongueHistoire, isNoBlackBlockOnPaper) {
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("courbe.pdf"));
    {
        QPdfWriter ecrivain(pdf);
        ecrivain.setResolution(300);
        // Declared after the writer, the painter is destroyed first and so ends its work while the
        // writer still exists. The end of the block then closes the file for pdftoppm.
        QPainter peintre(&ecrivain);
        suivi::dessinerCourbe(peintre, QRectF(0, 0, ecrivain.width(), ecrivain.height() / 2.0),
                              longueHistoire(), suivi::StyleCourbe{false, 8});
    }
    // With -singlefile pdftoppm adds no page number, so the picture is courbe.png exactly. Only
    // the half with the chart is measured afterwards: counting the blank half too would halve the
    // share and hide a chart that is too dark.
    lancer(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, dossier.filePath(QStringLiteral("courbe"))});
    const QImage page(dossier.filePath(QStringLiteral("courbe.png")));
    ASSERT_FALSE(page.isNull());
    // The chart covers the top half of the page.
    EXPECT_LT(partSombre(page.copy(0, 0, page.width(), page.height() / 2)), 0.12);
}

}  // namespace

// Tests written below this function run as well, because the TEST macros register them during
// static initialisation, before main starts. A platform already chosen in the environment is kept.
int main(int argc, char** argv) {
    // Fonts and painting need a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Adèle passed all 32 levels and failed six replays since: her family's sheet and her row say
// she passed them all, and nothing of being stuck.
TEST(FichesPdf, aPupilWhoPassedAll32IsNeverStuck) {
    // Level 32 is passed with 12 points, then six series in a row at level 29 fail with 4. Five
    // failures are enough to call a pupil stuck, so only her having passed everything keeps her
    // out.
    std::vector<std::string> series{progression::ligneResultat("01/12/2026", 32, 2, 10, 12)};
    for (const char* jour : {"02", "03", "04", "07", "08", "09"}) {
        series.push_back(progression::ligneResultat(std::string(jour) + "/12/2026", 29, 4, 9, 4));
    }
    const auto s = suivi::synthetiser(
        QStringLiteral("/classes/CP"),
        {eleve(QStringLiteral("Adèle"), progression::fichierEleve("29", series))}, {}, aujourdhui);
    // Three places must agree: the table's cell is empty, the class's count of stuck pupils is 0,
    // and the sheet has no follow-up line.
    EXPECT_EQ(suivi::texteCellule(s->eleves[0], s->bilans[0], suivi::colBloque), QString());
    EXPECT_EQ(s->bloques, 0);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("fiche.pdf"));
    {
        QPdfWriter ecrivain(pdf);
        ASSERT_EQ(suivi::dessinerFiches(ecrivain, {s, {0}}), 1);
    }
    const QString texte = textesDesPages(pdf, 1)[0].simplified();
    EXPECT_TRUE(texte.contains(QStringLiteral("les 32 niveaux réussis"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("À suivre"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("bloqué"))) << texte.toStdString();
}

// A long name and a long remark take more lines in the report's table: every word of them is
// there, none cut off with "…", and the pupils after them still have their rows.
TEST(RapportPdf, aLongNameAndALongRemarkWrapInTheTable) {
    // Holds both spaces and hyphens, so the cell may be broken at either.
    const QString nom = QStringLiteral("Marie-Charlotte-Éléonore de La Tour d'Auvergne");
    suivi::Eleve longue = eleve(nom, progression::fichierEleve("3"));
    // Two remarks are set at once because they are joined with " ; " into one long text in a
    // single cell.
    longue.nomAncienCodage = true;
    longue.erreur = QStringLiteral(
        "un autre programme le tient ouvert et personne ne peut le lire pendant ce temps");
    std::vector<suivi::Eleve> classe{
        eleve(QStringLiteral("Arthur"), progression::fichierEleve("2")), longue,
        eleve(QStringLiteral("Zoé"), progression::fichierEleve("4"))};
    const auto s =
        suivi::synthetiser(QStringLiteral("/classes/CP"), std::move(classe), {}, aujourdhui);
    const QString remarque = s->bilans[1].remarques;
    // Asserted before the PDF is made, since its words are what is looked for on the page below: a
    // shorter remark would prove nothing about wrapping.
    ASSERT_EQ(remarque, QStringLiteral("Nom du fichier en ancien codage ; Fichier illisible : un "
                                       "autre programme le tient ouvert et personne ne peut le "
                                       "lire pendant ce temps"));
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("rapport.pdf"));
    QString erreur;
    ASSERT_TRUE(suivi::exporterPdf(pdf, {s, {0, 1, 2}}, &erreur)) << erreur.toStdString();
    const QString page = lancer(QStringLiteral("pdftotext"),
                                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                 QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_FALSE(page.contains(QStringLiteral("…"))) << page.toStdString();
    const QStringList mots = page.split(QRegularExpression(QStringLiteral("\\s+")));
    // pdftotext joins a word broken after its hyphen, and drops the hyphen.
    const QString sansTirets = QString(page).remove(QLatin1Char('-'));
    // Hyphens are removed on both sides, so a word matches wherever its line was broken: the page
    // may hold "Marie-CharlotteÉléonore" and both still come down to "MarieCharlotteÉléonore".
    for (const QString& mot : (nom + QLatin1Char(' ') + remarque).split(QLatin1Char(' '))) {
        EXPECT_TRUE(sansTirets.contains(QString(mot).remove(QLatin1Char('-'))))
            << mot.toStdString() << "\n"
            << page.toStdString();
    }
    // The short names are looked for as whole words in the split text, not as parts of longer
    // ones.
    for (const char* autre : {"Arthur", "Zoé"}) {
        EXPECT_TRUE(mots.contains(QString::fromUtf8(autre))) << autre;
    }
}

namespace {

// The sheets' files: "de" elided, what FAT refuses made "_", and names FAT would take for one
// (it ignores case) numbered.
TEST(FichesPdf, eachSheetsFileIsNamedForAMemoryStick) {
    // The number goes before the extension and the name keeps its own capitals. Replacing comes
    // before comparing: "A:b" and "A?b" both become "A_b", so the pupil really called that is the
    // third. In the last case eight characters, the tab among them, give eight underscores.
    const std::pair<QStringList, QStringList> cas[] = {
        {{"Adèle", "Paul", "Hugo"}, {"Fiche d'Adèle.pdf", "Fiche de Paul.pdf", "Fiche d'Hugo.pdf"}},
        {{"Léo", "léo", "LÉO"},
         {"Fiche de Léo.pdf", "Fiche de léo (2).pdf", "Fiche de LÉO (3).pdf"}},
        {{"A:b", "A?b", "A_b"}, {"Fiche d'A_b.pdf", "Fiche d'A_b (2).pdf", "Fiche d'A_b (3).pdf"}},
        {{"x\"*/<>\\|\tz"}, {"Fiche de x________z.pdf"}},
    };
    for (const auto& [noms, attendus] : cas) {
        EXPECT_EQ(suivi::fichiersDesFiches(noms), attendus) << noms.join(',').toStdString();
    }
}

// A family's sheet says nothing of the file's troubles, nor of the other pupils' pages.
TEST(FichesPdf, aFamilysSheetHasNoTechnicalRemarkAndNoPageCount) {
    // One result that can be read, then two lines that cannot; with the old encoding of the name
    // they give the file something to remark on.
    suivi::Eleve adele = eleve(QStringLiteral("Adèle"),
                               "Ton niveau :\r\n3\r\nTes résultats :\r\n"
                               "05/12/2026 -> Niveau 2. Nombres 0 à 5 : 12 point(s).\r\n"
                               "n'importe quoi\r\nencore rien\r\n");
    adele.nomAncienCodage = true;
    const auto s = suivi::synthetiser(
        QStringLiteral("/classes/CP"),
        {adele, eleve(QStringLiteral("Paul"), "Ton niveau :\r\n1\r\n")}, {}, aujourdhui);
    // Makes sure there are remarks to leave out; otherwise finding none on the sheet would prove
    // nothing.
    ASSERT_FALSE(s->bilans[0].remarques.isEmpty());
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("fiches.pdf"));
    {
        QPdfWriter ecrivain(pdf);
        ASSERT_EQ(suivi::dessinerFiches(ecrivain, {s, {0, 1}}), 2);
    }
    const auto textes = textesDesPages(pdf, 2);
    EXPECT_TRUE(textes[0].contains(QStringLiteral("Fiche d'Adèle"))) << textes[0].toStdString();
    for (const QString& texte : textes) {
        for (const char* absent :
             {"Remarques", "illisible", "codage", "Fiche de Adèle", "page 1", "page 2", "sur 2"}) {
            EXPECT_FALSE(texte.contains(QString::fromUtf8(absent))) << absent << "\n"
                                                                    << texte.toStdString();
        }
    }
}

// Uses lstat, which describes a link itself where stat would follow it to its target. The
// structure starts at zero, so if the call fails the mode is of no type and the check for a link
// fails too.
struct stat etat(const QString& chemin) {
    struct stat infos {};
    ::lstat(QFile::encodeName(chemin).constData(), &infos);
    return infos;
}

// One PDF a pupil, each the pupil's sheet alone; a plain file there is replaced, a link, a
// pipe or a folder under a sheet's name is left as it was and said; the pupil folder and the
// folders below it are refused.
TEST(FichesPdf, oneFileAPupilWrittenSafelyNeverInThePupilFolder) {
    // The five pupils cover one outcome each: Adèle's old file is replaced, Léo's sheet is new,
    // léo's needs a number, Paul's name is held by a link and Zoé's by a folder.
    QTemporaryDir racine;
    const QString eleves = racine.filePath(QStringLiteral("Eleves/BoulesKOVA1"));
    ASSERT_TRUE(QDir().mkpath(eleves + QStringLiteral("/dessous")));
    const auto s =
        suivi::synthetiser(eleves,
                           {eleve(QStringLiteral("Adèle"), progression::fichierEleve("2")),
                            eleve(QStringLiteral("Léo"), progression::fichierEleve("3")),
                            eleve(QStringLiteral("léo"), progression::fichierEleve("4")),
                            eleve(QStringLiteral("Paul"), progression::fichierEleve("5")),
                            eleve(QStringLiteral("Zoé"), progression::fichierEleve("6"))},
                           {}, aujourdhui);
    const QString sortie = racine.filePath(QStringLiteral("Fiches"));  // made by the export
    ASSERT_TRUE(QDir().mkpath(sortie + QStringLiteral("/Fiche de Zoé.pdf")));
    {
        QFile ancienne(sortie + QStringLiteral("/Fiche d'Adèle.pdf"));
        ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
        ancienne.write("ancienne fiche");
    }
    const QString autre = racine.filePath(QStringLiteral("autre.txt"));
    {
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("à garder");
    }
    // The link leads to a file with known contents, so writing through it would show in autre.txt.
    ASSERT_TRUE(QFile::link(autre, sortie + QStringLiteral("/Fiche de Paul.pdf")));
    QStringList ecrits;
    QString erreurs;
    // The result is false as soon as one sheet is not written, yet the others are: ecrits lists
    // the three that succeeded, in the order asked, and erreurs has one line for each of the two
    // refused.
    EXPECT_FALSE(suivi::ecrireFiches({s, {0, 1, 2, 3, 4}}, sortie, eleves, &ecrits, &erreurs));
    EXPECT_EQ(ecrits, (QStringList{sortie + "/Fiche d'Adèle.pdf", sortie + "/Fiche de Léo.pdf",
                                   sortie + "/Fiche de léo (2).pdf"}));
    EXPECT_EQ(erreurs,
              QStringLiteral("«\u00a0%1/Fiche de Paul.pdf\u00a0» existe et n’est pas un simple "
                             "fichier : la fiche n’y est pas écrite.\n"
                             "«\u00a0%1/Fiche de Zoé.pdf\u00a0» existe et n’est pas un simple "
                             "fichier : la fiche n’y est pas écrite.\n")
                  .arg(sortie));
    // The number belongs to the file's name alone: the sheet in "Fiche de léo (2).pdf" is still
    // titled "Fiche de léo".
    for (const auto& [fichier, nom] : {std::pair{"Fiche d'Adèle.pdf", "Fiche d'Adèle"},
                                       std::pair{"Fiche de léo (2).pdf", "Fiche de léo"}}) {
        const QString chemin = sortie + QLatin1Char('/') + QString::fromUtf8(fichier);
        ASSERT_EQ(pagesDe(chemin), 1) << fichier;
        const QString texte = textesDesPages(chemin, 1)[0];
        EXPECT_TRUE(texte.contains(QString::fromUtf8(nom))) << texte.toStdString();
    }
    EXPECT_TRUE(S_ISLNK(etat(sortie + QStringLiteral("/Fiche de Paul.pdf")).st_mode));
    QFile garde(autre);
    ASSERT_TRUE(garde.open(QIODevice::ReadOnly));
    EXPECT_EQ(garde.readAll(), QByteArray("à garder"));
    // The folder is still a folder. With the three sheets and the link it makes up the five
    // entries counted next, hidden ones included.
    EXPECT_TRUE(QFileInfo(sortie + QStringLiteral("/Fiche de Zoé.pdf")).isDir());
    // No temporary left beside the sheets.
    EXPECT_EQ(QDir(sortie)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)
                  .size(),
              5);

    // The third folder does not exist yet, so the refusal has to come from the path alone, before
    // anything is created. The listing of the pupil folder further down confirms that "nouveau"
    // was not made.
    for (const QString& refuse :
         {eleves, eleves + QStringLiteral("/dessous"), eleves + QStringLiteral("/nouveau")}) {
        SCOPED_TRACE(refuse.toStdString());
        QStringList rien;
        QString refus;
        EXPECT_FALSE(suivi::ecrireFiches({s, {0}}, refuse, eleves, &rien, &refus));
        EXPECT_TRUE(rien.isEmpty());
        EXPECT_EQ(refus, QStringLiteral("Le dossier «\u00a0%1\u00a0» est dans le dossier des "
                                        "élèves, où le jeu prend chaque fichier pour un élève. "
                                        "Choisissez un autre dossier.\n")
                             .arg(refuse));
    }
    // Only the last folder is made.
    QStringList rien;
    QString absent;
    // Two levels are lacking here, Fiches and its parent, so the call fails and must leave neither
    // behind.
    EXPECT_FALSE(suivi::ecrireFiches({s, {0}}, racine.filePath(QStringLiteral("absent/Fiches")),
                                     eleves, &rien, &absent));
    EXPECT_EQ(absent.toStdString(),
              QStringLiteral("Le dossier «\u00a0%1/absent/Fiches\u00a0» ne peut pas être "
                             "créé : le dossier «\u00a0%1/absent\u00a0» n’existe pas.\n")
                  .arg(racine.path())
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(racine.filePath(QStringLiteral("absent"))));
    // The game takes each file in this folder for a pupil, so after all the calls above it must
    // hold nothing but the subfolder made at the start.
    EXPECT_EQ(QDir(eleves).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"dessous"});
    EXPECT_TRUE(QDir(eleves + QStringLiteral("/dessous")).isEmpty());
}

}  // namespace

namespace {

// The two periods on paper: their dates, the class's row first, then each pupil's, the
// figures as on screen.
TEST(DeuxPeriodesPdf, givesThePeriodsAndTheClasssAndEachPupilsFigures) {
    const auto ligne = [](const char* date, int niveau, int points) {
        return progression::ligneResultat(date, niveau, 0, 5, points);
    };
    // In the first period Lucas plays four series on three days, two of them on 10/09, and passes
    // levels 1, 2 and 3; in the second, two series on two days, and he passes level 4. Zoé has
    // none, so the class's row carries the same figures as his.
    const std::vector<suivi::Eleve> eleves{
        eleve(QStringLiteral("Lucas"),
              progression::fichierEleve("5",
                                        {ligne("02/09/2026", 1, 12), ligne("10/09/2026", 2, 4),
                                         ligne("10/09/2026", 2, 14), ligne("05/10/2026", 3, 15),
                                         ligne("05/01/2027", 4, 3), ligne("06/01/2027", 4, 11)})),
        eleve(QStringLiteral("Zoé"), progression::fichierEleve("1")),
    };
    // The periods leave a gap between 18/12 and 04/01, in which no series falls, so each series
    // counts in exactly one of them.
    const suivi::Periode premiere{QDate(2026, 9, 1), QDate(2026, 12, 18)};
    const suivi::Periode seconde{QDate(2027, 1, 4), QDate(2027, 4, 4)};
    const QDate jour(2027, 6, 1);
    // The names are in the same order as the pupils given to comparer, so that each row gets its
    // own figures.
    const suivi::RapportDeuxPeriodes r{QStringLiteral("CP-A"),
                                       jour,
                                       {"Lucas", "Zoé"},
                                       suivi::comparer(eleves, premiere, seconde, jour)};
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("deux.pdf"));
    {
        // pdfDeuxPeriodes gives the PDF as bytes, so the test saves them itself. Leaving the block
        // flushes and closes the file before it is read.
        QFile sortie(pdf);
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
        sortie.write(suivi::pdfDeuxPeriodes(r));
    }
    ASSERT_EQ(pagesDe(pdf), 1);
    // Simplified, a table row becomes its cells with one space between, so a whole row is compared
    // as one string. Figures go in pairs, first period then second: "+3 +1" for the levels gained,
    // "4 2" for the series, and "3 2" at the end for the days.
    const QString texte = textesDesPages(pdf, 1)[0].simplified();
    for (const char* attendu :
         {"Deux périodes côte à côte",
          "Classe « CP-A » — 1re période : du 01/09/2026 au 18/12/2026 — 2de période : du "
          "04/01/2027 au 04/04/2027 — le 01/06/2027",
          "Toute la classe +3 +1 4 2 4 2 3 2", "Lucas +3 +1 4 2 4 2 3 2", "Zoé 0 0 0 0 0 0 0 0",
          "Deux périodes — classe CP-A — page 1 sur 1"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n"
                                                                << texte.toStdString();
    }
    EXPECT_LT(texte.indexOf(QStringLiteral("Toute la classe")),
              texte.indexOf(QStringLiteral("Lucas")));
}

}  // namespace
