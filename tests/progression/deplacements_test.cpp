/*
 * Pins down the school year of a date, the grounds on which a name is refused, and the note that
 * records moves and level changes. The note() helper writes good entries with ligneDeplacement and
 * ligneNiveau, mixes in damaged ones and parses the whole with lireNoteDuSuivi, so the writers and
 * the reader are checked against each other. The parameterised cases then hand those entries to
 * suivre with a start index and a path, and check where the path ends and whether a level was set
 * on the way. A start index counts the entries kept, not the lines of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/deplacements.h"
#include "progression/format.h"
#include "progression/inscription.h"

namespace {

using progression::RefusDuNom;

// The arguments are the year, then the month: August 2027 still closes 2026-2027, while September
// 2027 opens 2027-2028.
TEST(AnneeScolaire, runsFromTheFirstOfSeptemberToTheThirtyFirstOfAugust) {
    EXPECT_EQ(progression::anneeScolaire(2027, 1), "2026-2027");
    EXPECT_EQ(progression::anneeScolaire(2027, 8), "2026-2027");
    EXPECT_EQ(progression::anneeScolaire(2027, 9), "2027-2028");
    EXPECT_EQ(progression::anneeScolaire(2026, 12), "2026-2027");
}

TEST(RefusDuNom, isTheGamesOneRuleForANameItRegisters) {
    EXPECT_EQ(progression::refusDuNom(""), RefusDuNom::vide);
    EXPECT_EQ(progression::refusDuNom(" "), RefusDuNom::unBlanc);
    EXPECT_EQ(progression::refusDuNom("Inscrire nouveau joueur ici."), RefusDuNom::texteDuChamp);
    EXPECT_EQ(progression::refusDuNom("a/b"), RefusDuNom::pasUnNomDeFichier);
    EXPECT_EQ(progression::refusDuNom("a\\b"), RefusDuNom::pasUnNomDeFichier);
    EXPECT_EQ(progression::refusDuNom(".."), RefusDuNom::pasUnNomDeFichier);
    EXPECT_EQ(progression::refusDuNom("L\xC3\xA9o\r\n"), RefusDuNom::caractereDeControle);
    EXPECT_EQ(progression::refusDuNom(".~boulier-verrou.tmp"), RefusDuNom::fichierDuJeu);
    // Only a single blank is refused as unBlanc; two blanks pass the rule.
    EXPECT_EQ(progression::refusDuNom("  "), std::nullopt);
    EXPECT_EQ(progression::refusDuNom("Marie-Lou"), std::nullopt);
    EXPECT_EQ(progression::refusDuNom("L\xC3\xA9o"), std::nullopt);
}

// A note the game reads: its title, a damaged line, a line leading out of the folder, then the
// teacher's gestures.
std::vector<progression::EntreeDuSuivi> note() {
    // Of these nine lines the title and the four damaged ones are dropped: too few fields, a
    // target climbing out with "..", a source starting with "/", and a level in words. The kept
    // entries are 0, Leo renamed; 1, level 5 for the new name; 2, the move to the archives; 3,
    // level 7 for another path.
    return progression::lireNoteDuSuivi(progression::contenu({
        progression::enteteNoteDuSuivi,
        "coupée\td",
        "2027-01-03T08:00:00Z\td\xC3\xA9plac\xC3\xA9\tBoulesKOVA1/L\xC3\xA9o\t../../etc/passwd",
        "2027-01-03T08:00:00Z\td\xC3\xA9plac\xC3\xA9\t/BoulesKOVA1/Hugo\tArchives/Hugo",
        "2027-01-03T08:00:00Z\tniveau\tBoulesKOVA1/L\xC3\xA9o\tcinq",
        progression::ligneDeplacement("2027-01-03T08:01:00Z", "BoulesKOVA1/Leo",
                                      "BoulesKOVA1/L\xC3\xA9o"),
        progression::ligneNiveau("2027-01-03T08:02:00Z", "BoulesKOVA1/L\xC3\xA9o", 5),
        progression::ligneDeplacement("2027-01-03T08:03:00Z", "BoulesKOVA1/L\xC3\xA9o",
                                      "Archives/2026-2027/L\xC3\xA9o"),
        progression::ligneNiveau("2027-01-03T08:04:00Z", "BoulesKOVA1/Zo\xC3\xA9", 7),
    }));
}

TEST(NoteDuSuivi, keepsOnlyWellFormedLinesThatStayBelowItsFolder) {
    const auto entrees = note();
    // A wrong count must stop the test here, as the checks below index entries up to 3.
    ASSERT_EQ(entrees.size(), 4u);
    EXPECT_EQ(entrees[0].de, "BoulesKOVA1/Leo");
    EXPECT_EQ(entrees[0].vers, "BoulesKOVA1/L\xC3\xA9o");
    EXPECT_EQ(entrees[1].geste, progression::EntreeDuSuivi::Geste::niveau);
    EXPECT_EQ(entrees[1].niveau, 5);
    EXPECT_EQ(entrees[1].quand, "2027-01-03T08:02:00Z");
    EXPECT_EQ(entrees[3].de, "BoulesKOVA1/Zo\xC3\xA9");
}

struct CasSuite {
    const char* nom;
    // Index of the first entry that counts; 4 is one past the last, so nothing is applied.
    std::size_t depuis;
    const char* chemin;
    const char* arrivee;
    bool niveauFixe;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CasSuite& c, std::ostream* sortie) {
    *sortie << c.nom;
}

class SuiteDuSuivi : public ::testing::TestWithParam<CasSuite> {};

TEST_P(SuiteDuSuivi, followsTheFileFromMoveToMoveAndSeesALevelSetOnTheWay) {
    const CasSuite& c = GetParam();
    // From index 0, BoulesKOVA1/Leo takes its new name at entry 0, meets its level at entry 1 and
    // ends in the archives at entry 2. From index 2 the same move applies, but the level lies
    // behind, so niveauFixe is false.
    const progression::Suite suite = progression::suivre(note(), c.depuis, c.chemin);
    EXPECT_EQ(suite.chemin, c.arrivee);
    EXPECT_EQ(suite.niveauFixe, c.niveauFixe);
}

// Tests are named by index because GoogleTest allows only letters, digits and underscores in a
// name, and these descriptions hold blanks and commas.
INSTANTIATE_TEST_SUITE_P(
    Suites, SuiteDuSuivi,
    ::testing::Values(CasSuite{"renamed, its level set, then archived", 0, "BoulesKOVA1/Leo",
                               "Archives/2026-2027/L\xC3\xA9o", true},
                      CasSuite{"loaded after the renaming", 1, "BoulesKOVA1/L\xC3\xA9o",
                               "Archives/2026-2027/L\xC3\xA9o", true},
                      CasSuite{"loaded after the level was set", 2, "BoulesKOVA1/L\xC3\xA9o",
                               "Archives/2026-2027/L\xC3\xA9o", false},
                      CasSuite{"loaded after everything", 4, "BoulesKOVA1/L\xC3\xA9o",
                               "BoulesKOVA1/L\xC3\xA9o", false},
                      CasSuite{"another pupil's level", 0, "BoulesKOVA1/Zo\xC3\xA9",
                               "BoulesKOVA1/Zo\xC3\xA9", true},
                      CasSuite{"a pupil the note never names", 0, "BoulesKOVA1/Hugo",
                               "BoulesKOVA1/Hugo", false}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
