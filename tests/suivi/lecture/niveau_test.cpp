#include <gtest/gtest.h>

#include <ostream>

#include "suivi/ecriture/colonnes.h"
#include "suivi/lecture/niveau.h"

namespace {

struct CasNiveau {
    int niveau;
    const char* sens;
};

void PrintTo(const CasNiveau& c, std::ostream* sortie) {
    *sortie << "level " << c.niveau;
}

// The activity, the numbers proposed and the abacus of the game's level table; the "lire2"
// levels propose from 2 up, or from 6 up on the third abacus.
const CasNiveau casNiveaux[] = {
    {1, "1 : lire, 1 à 5, boulier 1"},
    {7, "7 : lire, 5 à 8, boulier 1"},
    {12, "12 : représenter, 1 à 10, boulier 1"},
    {13, "13 : lire, 1 à 5, boulier 2"},
    {14, "14 : lire deux groupes, 2 à 5, boulier 2"},
    {17, "17 : lire deux groupes, 2 à 6, boulier 2"},
    {20, "20 : lire deux groupes, 2 à 8, boulier 2"},
    {25, "25 : lire, 1 à 8, boulier 3"},
    {28, "28 : lire deux groupes, 6 à 9, boulier 3"},
    {31, "31 : lire deux groupes, 6 à 10, boulier 3"},
    {32, "32 : représenter, 3 à 10, boulier 3"},
    {33, "33 : les 32 niveaux réussis, le jeu reprend au niveau 29"},
    {40, "40 : les 32 niveaux réussis, le jeu reprend au niveau 29"},
    {0, "0 : hors de la table des niveaux"},
    {-3, "-3 : hors de la table des niveaux"},
};

class SensDUnNiveau : public testing::TestWithParam<CasNiveau> {};

TEST_P(SensDUnNiveau, tellsTheActivityTheNumbersAndTheAbacus) {
    EXPECT_EQ(suivi::sensNiveau(GetParam().niveau).toStdString(), GetParam().sens);
}

INSTANTIATE_TEST_SUITE_P(Cas, SensDUnNiveau, testing::ValuesIn(casNiveaux));

// The levels' series last from 50 seconds (level 1) to 75 (level 9 and others).
TEST(ExplicationDesColonnes, theMinutesSayHowLongTheLevelsSeriesLast) {
    EXPECT_EQ(suivi::explicationColonne(suivi::colMinutes).toStdString(),
              "Le temps de jeu sur la période : chaque série dure le temps de son niveau (50 à "
              "75 secondes).");
}

}  // namespace
