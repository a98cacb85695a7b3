#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "suivi/lecture/historique.h"

namespace {

struct CasJour {
    progression::Date date;
    int numero;  // days since the 1st of January 1970
};

void PrintTo(const CasJour& c, std::ostream* sortie) {
    *sortie << c.date.annee << '-' << c.date.mois << '-' << c.date.jour;
}

const CasJour casJours[] = {
    {{1970, 1, 1}, 0},     {{1969, 12, 31}, -1}, {{2000, 2, 29}, 11016}, {{2026, 12, 15}, 20802},
    {{2100, 3, 1}, 47541}, {{1, 1, 1}, -719162}, {{0, 1, 1}, -719528},   {{9999, 12, 31}, 2932896},
};

class NumeroDUnJour : public testing::TestWithParam<CasJour> {};

// Year 0 is no year of QDate's, yet a file may write it: it has a number too.
TEST_P(NumeroDUnJour, countsTheDaysAndGivesTheDateBack) {
    EXPECT_EQ(suivi::numeroJour(GetParam().date), GetParam().numero);
    EXPECT_EQ(suivi::dateDuNumero(GetParam().numero), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Cas, NumeroDUnJour, testing::ValuesIn(casJours));

// Levels, bounds and points of a forged line keep their values beside the ordinary ones.
TEST(Historique, givesEverySeriesBackAsRead) {
    const std::vector<progression::Resultat> lues{
        {4, {2013, 3, 5}, 1, 0, 5, 7},
        {5, {2013, 3, 6}, 300, -200, 1000, 250},
        {6, {2013, 3, 6}, 127, -127, 0, -127},
        {7, {0, 2, 29}, -128, 0, 5, 2147483647},
    };
    suivi::Historique historique;
    for (const auto& r : lues) {
        historique.ajouter(r);
    }
    historique.ajuster();
    ASSERT_EQ(historique.size(), lues.size());
    for (std::size_t i = 0; i < lues.size(); ++i) {
        progression::Resultat attendu = lues[i];
        attendu.ligne = 0;
        EXPECT_EQ(historique[i], attendu) << i;
        EXPECT_EQ(historique.jour(i), suivi::numeroJour(lues[i].date)) << i;
    }
}

// Series picked one run at a time, then out of order when a file's dates go back.
TEST(SeriesChoisies, keepTheOrderPlayedWhetherInOneRunOrNot) {
    auto historique = std::make_shared<suivi::Historique>();
    for (int i = 0; i < 6; ++i) {
        historique->ajouter({0, {2026, 12, 1 + i}, 1, 0, 5, i});
    }
    suivi::SeriesChoisies enSuite(historique);
    suivi::SeriesChoisies eparses(historique);
    for (const std::size_t place : {1u, 2u, 3u}) {
        enSuite.ajouter(place);
    }
    for (const std::size_t place : {0u, 2u, 3u, 5u}) {
        eparses.ajouter(place);
    }
    std::vector<int> points;
    for (const progression::Resultat& r : enSuite) {
        points.push_back(r.points);
    }
    EXPECT_EQ(points, (std::vector<int>{1, 2, 3}));
    points.clear();
    for (const progression::Resultat& r : eparses.copie()) {
        points.push_back(r.points);
    }
    EXPECT_EQ(points, (std::vector<int>{0, 2, 3, 5}));
    EXPECT_EQ(eparses.back().date, (progression::Date{2026, 12, 6}));
    EXPECT_EQ(eparses.jour(1), suivi::numeroJour({2026, 12, 3}));
}

}  // namespace
