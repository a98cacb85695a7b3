#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eleve.h"
#include "fichier_eleve.h"
#include "progression/format.h"
#include "suivi/lecture/comparaison.h"

namespace {

const QDate aujourdhui(2027, 6, 1);
const suivi::Periode trimestre1{QDate(2026, 9, 1), QDate(2026, 12, 18)};
const suivi::Periode trimestre2{QDate(2027, 1, 4), QDate(2027, 4, 4)};

std::string ligne(const char* date, int niveau, int points) {
    return progression::ligneResultat(date, niveau, 0, 5, points);
}

// Lucas climbs three levels in the first term and one in the second; Zoé only plays in the
// second; Paul never plays. A series lasts 50 s at levels 1
// and 2, a minute at levels 3 to 5.
std::vector<suivi::Eleve> classe() {
    return {
        eleve(QStringLiteral("Lucas"),
              progression::fichierEleve("5",
                                        {ligne("02/09/2026", 1, 12), ligne("10/09/2026", 2, 4),
                                         ligne("10/09/2026", 2, 14), ligne("05/10/2026", 3, 15),
                                         ligne("05/01/2027", 4, 3), ligne("06/01/2027", 4, 11)})),
        eleve(QStringLiteral("Zoé"),
              progression::fichierEleve("3", {ligne("06/01/2027", 2, 12), ligne("11/01/2027", 3, 5),
                                              ligne("12/01/2027", 3, 5)})),
        eleve(QStringLiteral("Paul"), progression::fichierEleve("1")),
    };
}

struct Attendu {
    const char* niveaux;
    qint64 series;
    qint64 minutes;
    qint64 jours;
};

void verifier(const suivi::ChiffresPeriode& c, const Attendu& a, const char* quoi) {
    EXPECT_EQ(suivi::texteNiveauxGagnes(c.niveauxGagnes), QString::fromUtf8(a.niveaux)) << quoi;
    EXPECT_EQ(c.series, a.series) << quoi;
    EXPECT_EQ(c.minutes, a.minutes) << quoi;
    EXPECT_EQ(c.jours, a.jours) << quoi;
}

// Each pupil's and the class's figures in each term; the class's days are the days anyone
// played, a day two pupils played counted once.
TEST(Comparaison, givesEachPupilsAndTheClasssFiguresInEachPeriod) {
    const suivi::Comparaison c = suivi::comparer(classe(), trimestre1, trimestre2, aujourdhui);
    ASSERT_EQ(c.eleves.size(), 3U);
    verifier(c.eleves[0].first, {"+3", 4, 4, 3}, "Lucas, first term");
    verifier(c.eleves[0].second, {"+1", 2, 2, 2}, "Lucas, second term");
    verifier(c.eleves[1].first, {"0", 0, 0, 0}, "Zoé, first term");
    // She starts the term at the level of her first series in it, 2, and ends at 3.
    verifier(c.eleves[1].second, {"+1", 3, 3, 3}, "Zoé, second term");
    verifier(c.eleves[2].first, {"0", 0, 0, 0}, "Paul, first term");
    verifier(c.eleves[2].second, {"0", 0, 0, 0}, "Paul, second term");
    verifier(c.classe.first, {"+3", 4, 4, 3}, "the class, first term");
    // 05/01, 06/01 (both), 11/01, 12/01.
    verifier(c.classe.second, {"+2", 5, 5, 4}, "the class, second term");
}

// A level lowered by the teacher between two series shows as a loss; a file whose level
// cannot be read and which has no series gives no level gained.
TEST(Comparaison, aLevelLoweredIsALossAndAnUnknownLevelIsNone) {
    const std::vector<suivi::Eleve> eleves{
        eleve(QStringLiteral("Hugo"), progression::fichierEleve("2", {ligne("10/09/2026", 5, 3),
                                                                      ligne("15/01/2027", 2, 4)})),
        eleve(QStringLiteral("Inès"), "Ton niveau :\r\nx\r\n"),
    };
    const suivi::Comparaison c = suivi::comparer(eleves, trimestre1, trimestre2, aujourdhui);
    verifier(c.eleves[0].first, {"0", 1, 1, 1}, "Hugo, first term");
    verifier(c.eleves[0].second, {"−3", 1, 1, 1}, "Hugo, second term");
    verifier(c.eleves[1].second, {"", 0, 0, 0}, "Inès, second term");
    verifier(c.classe.second, {"−3", 1, 1, 1}, "the class, second term");
}

}  // namespace
