/*
 * Checks the figures drawn from a pupil's file for a chosen period, then the summary of a whole
 * class. Small builders compose file contents with the game's own line format, eleve turns a name
 * and a content into a pupil, and bilan or synthetiser computes from it with a fixed today. Most
 * checks are tables of cases run through one parameterised test each. The recurring question is
 * which source wins, the file's level line or its series, and whether the period or the whole
 * history counts.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "eleve.h"
#include "fichier_eleve.h"
#include "progression/format.h"
#include "suivi/lecture/bilan.h"
#include "suivi/lecture/niveaux_atteints.h"
#include "suivi/lecture/synthese.h"

namespace {

// Passed in place of the system date, so that day counts such as joursSansReussite stay the same
// whenever the tests run.
const QDate aujourdhui(2026, 12, 15);  // a Tuesday

// Uses the writer the game's format defines, so the tests follow any change of that format. The
// numbers are level, lowest, highest, then points.
std::string serie(const char* date, int niveau, int min, int max, int points) {
    return progression::ligneResultat(date, niveau, min, max, points) + progression::finDeLigne;
}

// Series go straight after the header, whose last line is the results title. The level is text so
// that a case can put something unreadable there.
std::string fichier(const char* niveau, const std::string& series = {}) {
    return progression::fichierEleve(niveau) + series;
}

// In order: a pass (14), a failure (7), a pass (11), a failure (9). The last series leaves the
// pupil at 3 while the file says 4, so a case shows which of the two was used.
const std::string quatreSeries =
    fichier("4", serie("01/12/2026", 1, 0, 5, 14) + serie("08/12/2026", 2, 0, 5, 7) +
                     serie("08/12/2026", 2, 0, 5, 11) + serie("15/12/2026", 3, 0, 6, 9));
// A pass at level 6 and four failures at level 7, together 65 + 4 x 70 = 345 s. The stuck case
// appends a fifth failure itself.
const std::string cinqEchecs = serie("01/12/2026", 6, 0, 7, 12) + serie("03/12/2026", 7, 4, 8, 6) +
                               serie("04/12/2026", 7, 4, 8, 8) + serie("07/12/2026", 7, 4, 8, 9) +
                               serie("10/12/2026", 7, 4, 8, 3);

struct CasBilan {
    const char* nom;
    std::string contenu;
    suivi::Periode periode;
    // Empty when neither the level line nor the series can give a level.
    std::optional<int> niveau;
    int series;
    // Sum of the nominal length of each series at its level, not a measured time: quatreSeries
    // gives 50 + 50 + 50 + 60 = 210.
    qint64 secondes;
    // Distinct days, so the two series of 08/12 count once and quatreSeries gives 3.
    int jours;
    QDate derniereDate;  // null: none
    std::optional<int> derniersPoints;
    std::optional<int> meilleursPoints;
    // Failures inside the period after its last pass. A pass sets the count back to 0.
    int seriesSansReussite;
    // Days from the last pass, or from the first series if there is none, up to today or the
    // period's end, whichever comes first. For a pass on 08/12 that is 7 on 15/12 but 6 for a
    // period ended on 14/12. Empty without any series.
    std::optional<int> joursSansReussite;
    // True from five failures in seriesSansReussite: the cases with four and five stand on either
    // side of the limit.
    bool bloque;
    // Remarks are joined by " ; ", that on the level before that on unreadable lines.
    const char* remarques;
};

void PrintTo(const CasBilan& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// No bounds at all: the whole history. These periods stand before the tables that copy them,
// because objects of one source file are initialised from top to bottom.
const suivi::Periode tout{};
// Ends the day before today, so it counts as past and the level comes from its last series: 11
// points at level 2 leave 3, not the file's 4.
const suivi::Periode debutDecembre{QDate(2026, 12, 2), QDate(2026, 12, 14)};
// Monday to Sunday around today. As it isn't over, the file's level line still applies.
const suivi::Periode semaine{QDate(2026, 12, 14), QDate(2026, 12, 20)};
// Used with dates out of order: the series of 10/12 and 11/12 are in it, while that of 01/12,
// written between them, is not. A search that stopped at the first date outside would miss one.
const suivi::Periode semaineAvant{QDate(2026, 12, 7), QDate(2026, 12, 13)};

// Levels 1 and 2 last 50 s a series, level 3 60 s, level 6 65 s, level 7 70 s, level 32 75 s.
const CasBilan casBilan[] = {
    {"a pupil just registered", fichier("1"), tout, 1, 0, 0, 0, QDate(), std::nullopt, std::nullopt,
     0, std::nullopt, false, ""},
    {"the whole history: the last line is the last series", quatreSeries, tout, 4, 4, 210, 3,
     QDate(2026, 12, 15), 9, 14, 1, 7, false, ""},
    {"a period that ended keeps its days, and the level its last series left", quatreSeries,
     debutDecembre, 3, 2, 100, 1, QDate(2026, 12, 8), 11, 11, 0, 6, false, ""},
    {"this week, which ends after today: the file's level", quatreSeries, semaine, 4, 1, 60, 1,
     QDate(2026, 12, 15), 9, 9, 1, 7, false, ""},
    {"five series without passing since the last pass is stuck",
     fichier("7", cinqEchecs + serie("11/12/2026", 7, 4, 8, 5)), tout, 7, 6, 415, 6,
     QDate(2026, 12, 11), 5, 12, 5, 14, true, ""},
    {"four series without passing is not stuck yet", fichier("7", cinqEchecs), tout, 7, 5, 345, 5,
     QDate(2026, 12, 10), 3, 12, 4, 14, false, ""},
    {"never passed: counted from the first series",
     fichier("1", serie("10/12/2026", 1, 0, 5, 3) + serie("10/12/2026", 1, 0, 5, 4) +
                      serie("12/12/2026", 1, 0, 5, 2)),
     tout, 1, 3, 150, 2, QDate(2026, 12, 12), 2, 4, 3, 5, false, ""},
    {"dates that go back: the period's series are picked one by one",
     fichier("2", serie("10/12/2026", 1, 0, 5, 3) + serie("01/12/2026", 1, 0, 5, 4) +
                      serie("11/12/2026", 1, 0, 5, 12)),
     semaineAvant, 2, 2, 100, 2, QDate(2026, 12, 11), 12, 12, 0, 2, false, ""},
    {"values no byte holds, as a forged line has them",
     fichier("7", serie("10/12/2026", 7, 4, 8, 300) + serie("11/12/2026", 7, 4, 8, 9)), tout, 7, 2,
     140, 2, QDate(2026, 12, 11), 9, 300, 1, 5, false, ""},
    {"level 33 after passing the last level", fichier("33", serie("14/12/2026", 32, 2, 10, 14)),
     tout, 33, 1, 75, 1, QDate(2026, 12, 14), 14, 14, 0, 1, false, ""},
    {"a level line that is no number", fichier("deux", serie("14/12/2026", 1, 0, 5, 3)), tout,
     std::nullopt, 1, 50, 1, QDate(2026, 12, 14), 3, 3, 1, 1, false,
     "Niveau illisible : «\u00a0deux\u00a0»"},
    {"a huge level line is cut in the remark", fichier(std::string(5000, 'x').c_str()), tout,
     std::nullopt, 0, 0, 0, QDate(), std::nullopt, std::nullopt, 0, std::nullopt, false,
     "Niveau illisible : «\u00a0xxxxxxxxxxxxxxxxxxxx…\u00a0»"},
    {"an empty file", "", tout, std::nullopt, 0, 0, 0, QDate(), std::nullopt, std::nullopt, 0,
     std::nullopt, false, "Fichier vide"},
    {"a file of one line", "Ton niveau :\r\n", tout, std::nullopt, 0, 0, 0, QDate(), std::nullopt,
     std::nullopt, 0, std::nullopt, false, "Pas de ligne de niveau"},
    {"unreadable lines and an empty level line",
     "Ton niveau :\r\n\r\nTes résultats :\r\n?\r\n" + serie("10/12/2026", 1, 0, 5, 5) + "!\r\n",
     tout, std::nullopt, 1, 50, 1, QDate(2026, 12, 10), 5, 5, 1, 5, false,
     "Ligne du niveau vide ; 2 lignes illisibles"},
};

class BilanDUnEleve : public testing::TestWithParam<CasBilan> {};

TEST_P(BilanDUnEleve, givesTheFiguresOfThePeriod) {
    const CasBilan& c = GetParam();
    const suivi::Bilan b = suivi::bilan(eleve("Lucas", c.contenu), c.periode, aujourdhui);
    EXPECT_EQ(b.niveau, c.niveau);
    EXPECT_EQ(static_cast<int>(b.series.size()), c.series);
    EXPECT_EQ(b.secondes, c.secondes);
    EXPECT_EQ(static_cast<int>(b.jours.size()), c.jours);
    // The table marks "no date" with a null QDate, so the optional is unwrapped to the same value
    // before comparing.
    EXPECT_EQ(b.derniereDate.value_or(QDate()), c.derniereDate);
    EXPECT_EQ(b.derniersPoints, c.derniersPoints);
    EXPECT_EQ(b.meilleursPoints, c.meilleursPoints);
    EXPECT_EQ(b.seriesSansReussite, c.seriesSansReussite);
    EXPECT_EQ(b.joursSansReussite, c.joursSansReussite);
    EXPECT_EQ(b.bloque, c.bloque);
    // Converted to std::string so that a failure prints readable text.
    EXPECT_EQ(b.remarques.toStdString(), c.remarques);
}

INSTANTIATE_TEST_SUITE_P(Cas, BilanDUnEleve, testing::ValuesIn(casBilan));

// Shares its name with the parameterised suite without clashing, since GoogleTest registers that
// one as Cas/BilanDUnEleve.
TEST(BilanDUnEleve, theDaysPlayedComeOnceEachInDateOrder) {
    const suivi::Bilan b =
        suivi::bilan(eleve("Lucas", fichier("2", serie("08/12/2026", 1, 0, 5, 3) +
                                                     serie("01/12/2026", 1, 0, 5, 4) +
                                                     serie("08/12/2026", 1, 0, 5, 12))),
                     tout, aujourdhui);
    EXPECT_EQ(b.jours, (std::vector<QDate>{QDate(2026, 12, 1), QDate(2026, 12, 8)}));
}

// Who needs help: the failures of the period since the last pass; never who passed all 32.
struct CasBloque {
    const char* nom;
    std::string contenu;
    suivi::Periode periode;
    int seriesSansReussite;
    bool bloque;
};

void PrintTo(const CasBloque& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// One failed series of 4 points a day, on consecutive days of December 2026: echecs(14, 2, ...)
// gives 14/12 and 15/12. The last day must not go past 31, beyond which QDate is invalid and gives
// no text.
std::string echecs(int premierJour, int nombre, int niveau, int min, int max) {
    std::string lignes;
    for (int jour = premierJour; jour < premierJour + nombre; ++jour) {
        // The temporary byte array lives until the end of this statement, long enough for serie to
        // copy the date into its line.
        lignes += serie(QDate(2026, 12, jour).toString("dd/MM/yyyy").toLatin1().constData(), niveau,
                        min, max, 4);
    }
    return lignes;
}

// The first case has more than five failures and a file at 29, yet a pass at 32 rules out being
// stuck. The week cases show that failures before the period are not added: three before and two
// in it make 2. echecs(14, 5, ...) runs to 18/12, past today but inside the week, and all five
// count.
const CasBloque casBloque[] = {
    {"all 32 passed, then six replays failed",
     fichier("29", serie("01/12/2026", 32, 2, 10, 12) + echecs(2, 6, 29, 4, 9)), tout, 6, false},
    {"six failures, none this week: this week has none", fichier("3", echecs(1, 6, 3, 0, 6)),
     semaine, 0, false},
    {"three failures before this week and two in it",
     fichier("3", echecs(1, 3, 3, 0, 6) + echecs(14, 2, 3, 0, 6)), semaine, 2, false},
    {"five failures this week after a pass before it",
     fichier("3", serie("01/12/2026", 2, 0, 5, 12) + echecs(14, 5, 3, 0, 6)), semaine, 5, true},
    {"a pass this week after failures in it",
     fichier("4", echecs(14, 1, 3, 0, 6) + serie("15/12/2026", 3, 0, 6, 12)), semaine, 0, false},
};

class Bloque : public testing::TestWithParam<CasBloque> {};

TEST_P(Bloque, countsTheFailuresOfThePeriodAndNeverWhoPassedAll32) {
    const CasBloque& c = GetParam();
    const suivi::Bilan b = suivi::bilan(eleve("Hugo", c.contenu), c.periode, aujourdhui);
    EXPECT_EQ(b.seriesSansReussite, c.seriesSansReussite);
    EXPECT_EQ(b.bloque, c.bloque);
}

INSTANTIATE_TEST_SUITE_P(Cas, Bloque, testing::ValuesIn(casBloque));

// A past period: the level at its end, which only a series moves.
struct CasNiveauPasse {
    const char* nom;
    std::string contenu;
    std::optional<int> niveau;
};

void PrintTo(const CasNiveauPasse& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// Over well before today, so a later change of the file's level must not show in it.
const suivi::Periode novembre{QDate(2026, 11, 1), QDate(2026, 11, 30)};

// The file's level serves only when no series follows the period. In the third case it says 5, but
// 7 points at level 2 are a failure and leave 2. In the fourth, nothing precedes the end of
// November, so the level is the 4 at which the first December series was played.
const CasNiveauPasse casNiveauPasse[] = {
    {"no series after it: the file's level", fichier("3", serie("20/11/2026", 2, 0, 5, 12)), 3},
    {"an unreadable level line: what the last series left",
     fichier("x", serie("20/11/2026", 2, 0, 5, 12)), 3},
    {"series after it: what the last one before its end left",
     fichier("5", serie("20/11/2026", 2, 0, 5, 7) + serie("02/12/2026", 2, 0, 5, 12)), 2},
    {"none before its end: the level the first one after was played at",
     fichier("5", serie("02/12/2026", 4, 0, 6, 12) + serie("03/12/2026", 5, 0, 6, 12)), 4},
    {"no series at all: the file's level", fichier("2"), 2},
};

class NiveauPasse : public testing::TestWithParam<CasNiveauPasse> {};

TEST_P(NiveauPasse, isTheLevelAtItsEnd) {
    const CasNiveauPasse& c = GetParam();
    EXPECT_EQ(suivi::bilan(eleve("Paul", c.contenu), novembre, aujourdhui).niveau, c.niveau);
}

INSTANTIATE_TEST_SUITE_P(Cas, NiveauPasse, testing::ValuesIn(casNiveauPasse));

struct CasTousReussis {
    const char* nom;
    std::string contenu;
    suivi::Periode periode;
    bool tousReussis;
};

void PrintTo(const CasTousReussis& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// The pupil passes 32 on 09/12, then replays 29 and passes it, which leaves the file at 30. The
// level line alone no longer tells that the table was completed.
const std::string apresLe32 =
    fichier("30", serie("09/12/2026", 32, 2, 10, 11) + serie("10/12/2026", 29, 4, 9, 12));

// The end of a period is included: with the pass on 09/12, a period ending that day says true and
// one ending on 08/12 says false. Level 33 in the file is enough without any series, but 32
// reached and failed is not.
const CasTousReussis casTousReussis[] = {
    {"level 32 passed, playing on at 30", apresLe32, tout, true},
    {"level 32 passed within a period that ended before",
     apresLe32,
     {QDate(2026, 12, 1), QDate(2026, 12, 9)},
     true},
    {"a period that ended before level 32 was passed",
     apresLe32,
     {QDate(2026, 12, 1), QDate(2026, 12, 8)},
     false},
    {"level 33 in the file, no series left", fichier("33"), tout, true},
    {"level 32 played and failed", fichier("32", serie("10/12/2026", 32, 2, 10, 9)), tout, false},
};

class ToutReussi : public testing::TestWithParam<CasTousReussis> {};

TEST_P(ToutReussi, isWhoeverPassedLevel32AtTheEndOfThePeriod) {
    const CasTousReussis& c = GetParam();
    EXPECT_EQ(suivi::bilan(eleve("Hugo", c.contenu), c.periode, aujourdhui).tousReussis,
              c.tousReussis);
}

INSTANTIATE_TEST_SUITE_P(Cas, ToutReussi, testing::ValuesIn(casTousReussis));

// The gaps between the levels show; levels outside the table and unknown ones come apart.
TEST(NiveauxDeLaClasse, countThePupilsAtEachLevelFromTheLowestToTheHighest) {
    // Seven pupils chosen to cover each kind of row: two at the same level, a gap between 2 and 5,
    // a 0 outside the table, an unreadable level, and two who finished, one at 33 and one back at
    // 30.
    std::vector<suivi::Eleve> eleves{
        eleve("Arthur", fichier("5")), eleve("Béa", fichier("2")),  eleve("Chloé", fichier("5")),
        eleve("Dylan", fichier("33")), eleve("Emma", fichier("0")), eleve("Farid", fichier("x")),
        eleve("Hugo", apresLe32),
    };
    // The vector is moved into the summary and must not be read after this line.
    const auto synthese = suivi::synthetiser("/classe", std::move(eleves), tout, aujourdhui);
    std::vector<std::pair<std::string, int>> lignes;
    for (const suivi::LigneNiveaux& l : suivi::lignesNiveaux(*synthese)) {
        lignes.emplace_back(l.libelle.toStdString(), l.eleves);
    }
    // Rows run from the lowest level present to the highest, so 3 and 4 appear with 0 but there is
    // no row for 1. Hugo counts among those who finished, not at 30. The counts add up to the
    // seven pupils, each in one row.
    EXPECT_EQ(lignes, (std::vector<std::pair<std::string, int>>{
                          {"0 : hors de la table des niveaux", 1},
                          {"2 : représenter, 1 à 5, boulier 1", 1},
                          {"3 : lire, 1 à 6, boulier 1", 0},
                          {"4 : représenter, 1 à 6, boulier 1", 0},
                          {"5 : lire, 1 à 7, boulier 1", 2},
                          {"les 32 niveaux réussis", 2},
                          {"niveau inconnu", 1},
                      }));
}

}  // namespace

namespace {

// Two files whose names differ only by case are two pupils for the game: each row says so.
TEST(Synthese, twoPupilsWhoseNamesDifferOnlyByCaseAreSaidSo) {
    // The capital É matters: a comparison that ignored case only for unaccented letters would not
    // match "Léo" with "LÉO".
    const auto s = suivi::synthetiser(
        QStringLiteral("/classes/CP"),
        {eleve(QStringLiteral("Léo"), fichier("2")), eleve(QStringLiteral("LÉO"), fichier("1")),
         eleve(QStringLiteral("léo"), fichier("x")), eleve(QStringLiteral("Lucas"), fichier("3"))},
        tout, aujourdhui);
    ASSERT_EQ(s->bilans.size(), 4u);
    // Names the other pupils and not the one the row is about, in the order they were given.
    EXPECT_EQ(s->bilans[0].remarques.toStdString(),
              "Ne diffère de «\u00a0LÉO\u00a0», «\u00a0léo\u00a0» que par les majuscules");
    // The remark on the name comes after those on the file and doesn't replace them.
    EXPECT_EQ(s->bilans[2].remarques.toStdString(),
              "Niveau illisible : «\u00a0x\u00a0» ; Ne diffère de «\u00a0Léo\u00a0», "
              "«\u00a0LÉO\u00a0» que par les majuscules");
    EXPECT_EQ(s->bilans[3].remarques.toStdString(), "");
}

}  // namespace
