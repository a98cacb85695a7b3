/*
 * Checks the bytes of the two CSV exports and of a single field. Pupils are built from file texts
 * in memory, summed up by synthetiser for a period and a given today, then written by csvSeries or
 * csvTableau in an order passed as indexes into the summary's pupils. Expected texts are compared
 * whole where the format matters, byte order mark and line ends included. The last test looks at
 * the start of each row, where the level reached is told.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "eleve.h"
#include "fichier_eleve.h"
#include "progression/format.h"
#include "suivi/ecriture/csv.h"
#include "suivi/lecture/synthese.h"

namespace {

// Handed to synthetiser as today, so that the days without passing do not change with the clock.
const QDate aujourdhui(2026, 12, 15);

std::string csv(const QByteArray& octets) {
    return octets.toStdString();
}

// A field's text and the bytes expected for it in the file.
struct CasChamp {
    const char* texte;
    const char* champ;
};

void PrintTo(const CasChamp& c, std::ostream* sortie) {
    *sortie << '"' << c.texte << '"';
}

// Two steps, in this order. A text that opens with =, +, -, @, a tab or a carriage return gets an
// apostrophe, so that a spreadsheet does not run it as a formula; "-5" is a plain number and
// stays. Then a field holding a semicolon, a quote or a line break is quoted and its quotes
// doubled: "=a;b" first becomes '=a;b, then gains quotes around the apostrophe too.
const CasChamp casChamps[] = {
    {"Zoé", "Zoé"},
    {"=1+1", "'=1+1"},
    {"+33 6", "'+33 6"},
    {"-x", "'-x"},
    {"@SOMME(A1)", "'@SOMME(A1)"},
    {"\tx", "'\tx"},
    {"\rx", "\"'\rx\""},
    {"=a;b", "\"'=a;b\""},
    {"-5", "-5"},
    {"a;b", "\"a;b\""},
    {"dit \"non\"", "\"dit \"\"non\"\"\""},
    {"deux\nlignes", "\"deux\nlignes\""},
    {"", ""},
};

class ChampCsv : public testing::TestWithParam<CasChamp> {};

TEST_P(ChampCsv, isQuotedAndNeverAFormula) {
    EXPECT_EQ(csv(suivi::champCsv(QString::fromUtf8(GetParam().texte))), GetParam().champ);
}

INSTANTIATE_TEST_SUITE_P(Cas, ChampCsv, testing::ValuesIn(casChamps));

// Already in name order, with an awkward case in each: a formula as a name, quotes and a
// semicolon, month-first dates, narrow bounds, and a file with an unreadable level, an unreadable
// line and two date forms. In lucas's file 3/14/13 can only be month first, and 3/5/13 is then
// read the same way, as 5 March.
std::vector<suivi::Eleve> classe() {
    return {
        eleve("=1+1", progression::fichierEleve(
                          "1", {progression::ligneResultat("05/03/2013", 1, 0, 5, 3)})),
        eleve("Jean \"Jo\"; B", progression::fichierEleve(
                                    "2", {progression::ligneResultat("05/03/2013", 1, 0, 5, 11)})),
        eleve("lucas",
              "Ton niveau :\n1\nTes résultats :\n"
              "3/14/13 -> Niveau 1. Nombres 0 à 5 : 4 point(s).\n"
              "3/5/13 -> Niveau -1. Nombres 0 à 5 : 6 point(s).\n"),
        eleve("Noé", progression::fichierEleve(
                         "29", {progression::ligneResultat("05/03/2013", 28, 5, 9, 12)})),
        eleve("Zoé",
              "Ton niveau :\r\nabc\r\nTes résultats :\r\n"
              "2013-03-05 -> Niveau 12. Nombres 0 à 10 : 8 point(s).\r\n"
              "pas une série\r\n"
              "06.03.2013 -> Niveau 13. Nombres 0 à 5 : 15 point(s).\r\n"),
    };
}

// The three bytes at the start are the UTF-8 byte order mark, by which spreadsheets recognise the
// encoding of the accents.
const std::string enTeteSeries =
    "\xEF\xBB\xBF"
    "Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points;Nombres proposés\r\n";

// Every readable series of every pupil, dates in ISO 8601 whatever their form in the file;
// unreadable lines and pupils without a series give no row. The bounds stay as the file
// writes them, which spreadsheets rely on; the numbers proposed come beside them (reading two
// groups on the third abacus proposes from 6, whatever the file's lower bound).
TEST(ExportCsv, theSeriesOfTheWholeHistoryByteForByte) {
    const auto s = suivi::synthetiser("/classe", classe(), {}, aujourdhui);
    // Within a pupil the rows keep the file's order, not the dates': lucas's 14 March comes before
    // his 5 March.
    EXPECT_EQ(csv(suivi::csvSeries(*s, suivi::ordreDesNoms(*s))),
              enTeteSeries +
                  "'=1+1;2013-03-05;1;0;5;3;1 à 5\r\n"
                  "\"Jean \"\"Jo\"\"; B\";2013-03-05;1;0;5;11;1 à 5\r\n"
                  "lucas;2013-03-14;1;0;5;4;1 à 5\r\n"
                  "lucas;2013-03-05;-1;0;5;6;1 à 5\r\n"
                  "Noé;2013-03-05;28;5;9;12;6 à 9\r\n"
                  "Zoé;2013-03-05;12;0;10;8;1 à 10\r\n"
                  "Zoé;2013-03-06;13;0;5;15;1 à 5\r\n");
}

// The exports' order is the class's, whatever order the pupils come in: French alphabetical,
// "lucas" between "Jean" and "Noé" whatever its case.
TEST(ExportCsv, thePupilsComeInNameOrderWhateverOrderTheyAreGivenIn) {
    // Reversed, so that the expected order cannot come from the input by chance.
    std::vector<suivi::Eleve> eleves = classe();
    std::reverse(eleves.begin(), eleves.end());
    const auto s = suivi::synthetiser("/classe", eleves, {}, aujourdhui);
    std::vector<QString> noms;
    for (const std::size_t i : suivi::ordreDesNoms(*s)) {
        noms.push_back(s->eleves[i].nom);
    }
    EXPECT_EQ(noms, (std::vector<QString>{"=1+1", "Jean \"Jo\"; B", "lucas", "Noé", "Zoé"}));
}

TEST(ExportCsv, theSeriesOfAPeriodOnlyInTheOrderGiven) {
    // Both ends of a period count, so a single day is a period too: lucas's 14 March and Zoé's 6
    // March drop out. The indexes 4, 2, 0 are places in classe() and are followed as given,
    // without sorting.
    const auto s =
        suivi::synthetiser("/classe", classe(), {QDate(2013, 3, 5), QDate(2013, 3, 5)}, aujourdhui);
    EXPECT_EQ(csv(suivi::csvSeries(*s, {4, 2, 0})), enTeteSeries +
                                                        "Zoé;2013-03-05;12;0;10;8;1 à 10\r\n"
                                                        "lucas;2013-03-05;-1;0;5;6;1 à 5\r\n"
                                                        "'=1+1;2013-03-05;1;0;5;3;1 à 5\r\n");
}

// Lucas passed level 6 on the 1st, then failed level 7 five times: 415 s of play are 7 minutes.
TEST(ExportCsv, theClassTableByteForByte) {
    // His 14 days without passing run from 1 December to today, the 15th. The line "oups" is
    // counted in the remarks but not among the six series. The other pupil's level -2 is outside
    // the table of levels, so the cells on being stuck stay empty while the counts read 0.
    const auto s =
        suivi::synthetiser("/classe",
                           {eleve("=1+1", "Ton niveau :\r\n-2\r\n"),
                            eleve("Lucas",
                                  "Ton niveau :\r\n7\r\nTes résultats :\r\n"
                                  "01/12/2026 -> Niveau 6. Nombres 0 à 7 : 12 point(s).\r\n"
                                  "03/12/2026 -> Niveau 7. Nombres 4 à 8 : 6 point(s).\r\n"
                                  "04/12/2026 -> Niveau 7. Nombres 4 à 8 : 8 point(s).\r\n"
                                  "07/12/2026 -> Niveau 7. Nombres 4 à 8 : 9 point(s).\r\n"
                                  "10/12/2026 -> Niveau 7. Nombres 4 à 8 : 3 point(s).\r\n"
                                  "11/12/2026 -> Niveau 7. Nombres 4 à 8 : 5 point(s).\r\n"
                                  "oups\r\n")},
                           {}, aujourdhui);
    EXPECT_EQ(
        csv(suivi::csvTableau(*s, {1, 0})),
        "\xEF\xBB\xBF"
        "Élève;Niveau atteint;Activité, nombres proposés, boulier;Bloqué;Séries sans réussite;"
        "Jours sans réussite;Séries;Minutes de jeu;Jours joués;Dernière série;"
        "Points de la dernière;Meilleurs points;Remarques\r\n"
        "Lucas;7;lire, 5 à 8, boulier 1;bloqué;5;14;6;7;6;11/12/2026;5;12;"
        "1 ligne illisible\r\n"
        "'=1+1;-2;hors de la table des niveaux;;;;0;0;0;;;;\r\n");
}

// Whoever passed level 32 has passed them all, whatever level the game has them replay since:
// the table says so, with the level replayed beside it.
TEST(ExportCsv, aPupilWhoPassedTheLastLevelReadsAsHavingPassedThemAll) {
    // Anna has passed level 30 and no further, so her 31 is shown as it is. Hugo's file says 30,
    // but it holds a passed series at level 32. Zoé's 33 lies beyond the last level: she reads as
    // having passed them all and replays 29.
    const auto s = suivi::synthetiser(
        "/classe",
        {eleve("Anna", progression::fichierEleve(
                           "31", {progression::ligneResultat("10/12/2026", 30, 2, 10, 12)})),
         eleve("Hugo", progression::fichierEleve(
                           "30", {progression::ligneResultat("09/12/2026", 32, 2, 10, 11),
                                  progression::ligneResultat("10/12/2026", 29, 4, 9, 12)})),
         eleve("Zoé", progression::fichierEleve(
                          "33", {progression::ligneResultat("10/12/2026", 32, 2, 10, 14)}))},
        {}, aujourdhui);
    const QStringList lignes =
        QString::fromUtf8(suivi::csvTableau(*s, {0, 1, 2})).split(QStringLiteral("\r\n"));
    ASSERT_GE(lignes.size(), 4);
    EXPECT_TRUE(
        lignes[1].startsWith(QStringLiteral("Anna;31;lire deux groupes, 6 à 10, boulier 3;")))
        << lignes[1].toStdString();
    EXPECT_TRUE(lignes[2].startsWith(
        QStringLiteral("Hugo;tous réussis;rejoue le 30 : lire, 3 à 10, boulier 3;")))
        << lignes[2].toStdString();
    EXPECT_TRUE(lignes[3].startsWith(
        QStringLiteral("Zoé;tous réussis;rejoue le 29 : représenter, 5 à 9, boulier 3;")))
        << lignes[3].toStdString();
}

}  // namespace
