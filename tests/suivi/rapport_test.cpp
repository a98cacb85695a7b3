/*
 * Has suivi::exporterPdf write reports for invented classes and examines the PDF from outside,
 * with the tools pdftoppm and pdftotext, which must be on the PATH. The images give the number of
 * pages, their proportions, the amount of ink and the absence of colour; the extracted text shows
 * which pupils stand on which page. The table of cases says what to expect for classes of 0, 10
 * and 60 pupils. main creates the QGuiApplication before any test runs, because drawing the report
 * depends on it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "suivi/rapport.h"

namespace {

// The number is filled to two digits so that no name is part of another: "Zoé 1" would also be
// found in "Zoé 10" and spoil the checks for absent names.
QString nomEleve(int i) {
    return QStringLiteral("Zoé %1").arg(i, 2, 10, QLatin1Char('0'));
}

// Pupils "Zoé 01" to "Zoé NN", each with a few series over two weeks.
std::vector<suivi::Eleve> classe(int eleves) {
    std::vector<suivi::Eleve> resultat;
    for (int i = 1; i <= eleves; ++i) {
        std::string contenu = "Ton niveau :\r\n3\r\nTes résultats :\r\n";
        // Between 6 and 10 series according to the pupil's number, on the days from 10 to 19
        // November at most.
        for (int s = 0; s < 6 + i % 5; ++s) {
            // For pupil 3 and s = 4 this gives 14/11/2026, level 1 + 4 / 3 = 2 and (28 + 3) % 16 +
            // 1 = 16 points. The points stay between 1 and 16 and are the same on every run.
            contenu += std::to_string(10 + s) + "/11/2026 -> Niveau " + std::to_string(1 + s / 3) +
                       ". Nombres 0 à 5 : " + std::to_string((s * 7 + i) % 16 + 1) +
                       " point(s).\r\n";
        }
        resultat.push_back({nomEleve(i), progression::lireReleve(contenu), 1, {}, {}});
    }
    return resultat;
}

// A tool that is missing, too slow or unsuccessful marks the test as failed but does not stop it;
// the caller goes on with an empty text.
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

std::vector<QString> eleves(std::initializer_list<int> numeros) {
    std::vector<QString> noms;
    for (const int i : numeros) {
        noms.push_back(nomEleve(i));
    }
    return noms;
}

// The page counts add the table and the charts: 10 pupils take 1 page of table and 2 of charts (8
// + 2), 60 pupils take 2 and 8 (7 × 8 + 4), so the last page starts at pupil 57.
const CasRapport cas[] = {
    {"an empty class is one page that says so",
     0,
     1,
     {{1, {"Suivi des élèves", "Aucun élève dans ce dossier."}}},
     {}},
    {"ten pupils: the table, then eight charts a page",
     10,
     3,
     {{1, {"Suivi des élèves", "Remarques", nomEleve(1), nomEleve(10)}},
      {2, eleves({1, 2, 3, 4, 5, 6, 7, 8})},
      {3, eleves({9, 10})}},
     {{2, nomEleve(9)}, {3, nomEleve(8)}}},
    {"sixty pupils: the table goes on to a second page",
     60,
     10,
     {{1, {nomEleve(1)}},
      {2, {"Élève", nomEleve(60)}},
      {3, eleves({1, 2, 3, 4, 5, 6, 7, 8})},
      {10, eleves({57, 58, 59, 60})}},
     {{1, nomEleve(60)}, {10, nomEleve(56)}}},
};

class RapportPdf : public testing::TestWithParam<CasRapport> {};

TEST_P(RapportPdf, hasTheExpectedA4PagesInGreysOnly) {
    const CasRapport& c = GetParam();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString pdf = dossier.filePath(QStringLiteral("rapport.pdf"));
    QString erreur;
    ASSERT_TRUE(suivi::exporterPdf(
        pdf, {QStringLiteral("/classes/BoulesKOVA1"), QDate(2026, 12, 15), classe(c.eleves)},
        &erreur))
        << erreur.toStdString();

    // At 40 dots per inch an A4 page is about 331 by 468 pixels, which keeps the loop over all
    // pixels short.
    lancer(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
            dossier.filePath(QStringLiteral("page"))});
    // pdftoppm fills the page numbers with zeros to equal length (page-01 to page-10), so the
    // order by name is the order of the pages.
    const QStringList images =
        QDir(dossier.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    // This has to stop the test, because the loop below uses the page number as an index into the
    // list.
    ASSERT_EQ(images.size(), c.pages);

    for (int page = 1; page <= c.pages; ++page) {
        SCOPED_TRACE(page);
        const QImage image(dossier.filePath(images[page - 1]));
        ASSERT_FALSE(image.isNull());
        // The tolerance absorbs the rounding of both sides to whole pixels.
        EXPECT_NEAR(static_cast<double>(image.height()) / image.width(), 297.0 / 210.0, 0.01);
        int encre = 0;
        int couleur = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                // value() is the largest of the three components, so mid greys count as ink as
                // well as black.
                encre += p.value() < 200 ? 1 : 0;
                // The widest gap between two components is 0 for a pure grey; up to 12 is still
                // accepted as grey.
                const int ecart =
                    std::max({std::abs(p.red() - p.green()), std::abs(p.green() - p.blue()),
                              std::abs(p.red() - p.blue())});
                couleur += ecart > 12 ? 1 : 0;
            }
        }
        // At least one pixel in 200 must be dark, roughly 770 at this resolution.
        EXPECT_GT(encre, image.width() * image.height() / 200) << "a page with almost no ink";
        EXPECT_EQ(couleur, 0) << "colour on a page meant for black and white printing";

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
        for (const auto& [numero, absent] : c.absents) {
            if (numero == page) {
                EXPECT_FALSE(texte.contains(absent)) << absent.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, RapportPdf, testing::ValuesIn(cas));

TEST(RapportPdf, aFileThatCannotBeWrittenIsReportedInFrench) {
    QTemporaryDir dossier;
    QString erreur;
    // The folder "absent" is never created, so the file cannot be opened for writing.
    const QString fichier = dossier.filePath(QStringLiteral("absent/rapport.pdf"));
    EXPECT_FALSE(
        suivi::exporterPdf(fichier, {dossier.path(), QDate(2026, 12, 15), classe(1)}, &erreur));
    EXPECT_EQ(erreur,
              QStringLiteral("Le fichier «\u00a0%1\u00a0» ne peut pas être créé.").arg(fichier));
}

}  // namespace

// A main of its own is needed so that the application object exists while the tests run. The
// platform is set before that object is built, since Qt reads the variable at that moment, and a
// value chosen by the caller is kept.
int main(int argc, char** argv) {
    // Fonts and painting need a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
