/*
 * Checks what each level sets, from one table of rows, and that applying a level clears the last
 * series. A row goes through two checks: `parametresNiveau` must return its values, then
 * `leniveau` must carry them into `etat`, `Timer2` and the captions. A row also gives the level
 * really played, since numbers above 32 are brought back to 29. `NouvelleSerie` changes the form
 * between two calls of `leniveau` to show what the second one resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"
#include "unit1/exercises/activities.h"

namespace {

constexpr char texteLire[] =
    "Indique le nombre de boules actives de ce boulier.\rElles sont du côté de la butée violette.";
constexpr char texteRepresenter[] = "Place les boules pour représenter le nombre proposé.";

// What a level plays. `activite` nullptr: the level names none, so the activity in force
// before, `avant`, stays.
struct Niveau {
    std::int32_t niveau;
    const char* activite;
    int nombreMin, nombreMax, typeBoulier, intervalle;
    std::int32_t niveauJoue;  // what `niveau` reads once the level is applied
    // Matters where a row names no activity: level -1 starts from "lire2" and must keep it, which
    // a reset to a fixed activity would fail.
    const char* avant = "representer";
};

// googletest finds this through the type of its argument; without it a failing row would print as
// raw bytes.
void PrintTo(const Niveau& n, std::ostream* out) {
    *out << "level " << n.niveau;
}

class AppliquerNiveau : public FenetrePrincipale, public ::testing::WithParamInterface<Niveau> {};

TEST_P(AppliquerNiveau, setsTheActivityRangeAbacusAndClockOfTheLevel) {
    const Niveau& n = GetParam();
    const std::string activite = n.activite != nullptr ? n.activite : n.avant;

    const ParametresNiveau lu = parametresNiveau(n.niveau);
    // A null `activite` becomes a word before comparing, because building a `std::string` from a
    // null pointer is undefined.
    EXPECT_EQ(lu.activite == nullptr ? std::string("(none)") : std::string(lu.activite),
              n.activite == nullptr ? std::string("(none)") : std::string(n.activite));
    EXPECT_EQ(lu.nombreMin, n.nombreMin);
    EXPECT_EQ(lu.nombreMax, n.nombreMax);
    EXPECT_EQ(lu.typeBoulier, n.typeBoulier);
    EXPECT_EQ(lu.intervalle, n.intervalle);

    GameState& etat = form1->etat;
    etat.nomJoueur = "Lucas";
    etat.activite = n.avant;
    etat.niveau = n.niveau;
    // No row has 1234 as its interval, so the value read back has to come from `leniveau`.
    // Clearing the log just before the call limits the search for `Timer2.Enabled` to what the
    // call writes.
    form1->Timer2.setInterval(1234);
    app.clearLog();
    form1->leniveau();

    EXPECT_EQ(etat.niveau, n.niveauJoue);
    EXPECT_EQ(etat.activite, activite);
    EXPECT_EQ(etat.nombreMin, n.nombreMin);
    EXPECT_EQ(etat.nombreMax, n.nombreMax);
    EXPECT_EQ(etat.typeBoulier, n.typeBoulier);
    EXPECT_EQ(form1->Timer2.interval(), n.intervalle);
    // The callers start and stop the clock, never the level itself.
    EXPECT_EQ(std::count_if(app.log().begin(), app.log().end(),
                            [](const std::string& l) { return l.starts_with("Timer2.Enabled"); }),
              0);
    EXPECT_EQ(form1->Label1.caption(), activite == "representer" ? texteRepresenter : texteLire);
    const std::string niveauJoue = std::to_string(n.niveauJoue);
    EXPECT_EQ(form1->Label6.caption(), "Lucas, tu es au niveau " + niveauJoue + ".");
    EXPECT_EQ(form1->Form1.caption(),
              " Titre. Tu es Lucas et tu joues au niveau " + niveauJoue + ".");
}

// The ends of the 32-bit range: the largest must still be played as 29, and the smallest must be
// kept as it is.
constexpr std::int32_t plusGrand = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t plusPetit = std::numeric_limits<std::int32_t>::min();

// Values follow the fields of `Niveau`. Row 20, for example, is "lire2" with numbers 2 to 8 on
// abacus 2, interval 700, played as level 20.
INSTANTIATE_TEST_SUITE_P(
    EveryLevelAndBeyond, AppliquerNiveau,
    ::testing::Values(
        Niveau{1, "lire", 0, 5, 1, 500, 1}, Niveau{2, "representer", 0, 5, 1, 500, 2},
        Niveau{3, "lire", 0, 6, 1, 600, 3}, Niveau{4, "representer", 0, 6, 1, 600, 4},
        Niveau{5, "lire", 0, 7, 1, 650, 5}, Niveau{6, "representer", 0, 7, 1, 650, 6},
        Niveau{7, "lire", 4, 8, 1, 700, 7}, Niveau{8, "representer", 4, 8, 1, 700, 8},
        Niveau{9, "lire", 4, 9, 1, 750, 9}, Niveau{10, "representer", 4, 9, 1, 750, 10},
        Niveau{11, "lire", 0, 10, 1, 750, 11}, Niveau{12, "representer", 0, 10, 1, 750, 12},
        Niveau{13, "lire", 0, 5, 2, 500, 13}, Niveau{14, "lire2", 0, 5, 2, 500, 14},
        Niveau{15, "representer", 0, 5, 2, 500, 15}, Niveau{16, "lire", 0, 6, 2, 600, 16},
        Niveau{17, "lire2", 0, 6, 2, 600, 17}, Niveau{18, "representer", 0, 6, 2, 600, 18},
        Niveau{19, "lire", 3, 8, 2, 700, 19}, Niveau{20, "lire2", 2, 8, 2, 700, 20},
        Niveau{21, "representer", 3, 8, 2, 700, 21}, Niveau{22, "lire", 4, 10, 2, 750, 22},
        Niveau{23, "lire2", 2, 10, 2, 750, 23}, Niveau{24, "representer", 4, 10, 2, 750, 24},
        Niveau{25, "lire", 0, 8, 3, 700, 25}, Niveau{26, "representer", 0, 8, 3, 700, 26},
        Niveau{27, "lire", 4, 9, 3, 750, 27}, Niveau{28, "lire2", 5, 9, 3, 750, 28},
        Niveau{29, "representer", 4, 9, 3, 750, 29}, Niveau{30, "lire", 2, 10, 3, 750, 30},
        Niveau{31, "lire2", 5, 10, 3, 750, 31}, Niveau{32, "representer", 2, 10, 3, 750, 32},
        // Passing the last level leads back to level 29, however far above it.
        Niveau{33, "representer", 4, 9, 3, 750, 29},
        Niveau{plusGrand, "representer", 4, 9, 3, 750, 29},
        // Below level 1: the activity stays, numbers up to 10 on the first abacus.
        Niveau{0, nullptr, 0, 10, 1, 750, 0}, Niveau{-1, nullptr, 0, 10, 1, 750, -1, "lire2"},
        Niveau{plusPetit, nullptr, 0, 10, 1, 750, plusPetit}),
    [](const auto& info) {
        // Test names take no minus sign, so it becomes a word. The value is widened before it is
        // negated because the smallest 32-bit integer has no 32-bit positive: it gives
        // "levelMinus2147483648".
        const std::int32_t n = info.param.niveau;
        return n < 0 ? "levelMinus" + std::to_string(-static_cast<std::int64_t>(n))
                     : "level" + std::to_string(n);
    });

using Lignes = std::vector<std::string>;

class NouvelleSerie : public FenetrePrincipale {};

// Level 25 takes numbers 0 to 8, so 8 is within its range. The first call sets up the level, the
// lines after it change points, clock, answer box and abacus, and the second call has to undo them
// all.
TEST_F(NouvelleSerie, applyingALevelClearsThePointsTheClockTheAnswerBoxAndTheAbacus) {
    GameState& etat = form1->etat;
    etat.niveau = 25;
    form1->leniveau();
    form1->afficherNombreStandard(8);
    etat.points = 7;
    etat.temps = 42;
    form1->Edit1.setColor(0x0000DD);
    form1->Edit1.setEnabled(false);
    auto& surface = dynamic_cast<tk::recording::Surface&>(form1->gauge);
    // The gauge may hold earlier drawing; counting from here leaves just what the second call
    // draws.
    const std::size_t dessinsAvant = surface.operations().size();

    form1->leniveau();

    EXPECT_EQ(etat.points, 0);
    EXPECT_EQ(etat.temps, 0);
    EXPECT_EQ(form1->Edit1.color(), 0xFF9CFFu);
    EXPECT_TRUE(form1->Edit1.enabled());
    EXPECT_EQ(form1->compterPoints(), 0);
    // An empty gauge, then the score 0 on it.
    const Lignes dessin(surface.operations().begin() + static_cast<long>(dessinsAvant),
                        surface.operations().end());
    ASSERT_FALSE(dessin.empty());
    EXPECT_EQ(dessin.front(), "Rectangle(0, 0, 120, 418) brush $00AA10AA pen $00008000/3");
    EXPECT_NE(dessin.back().find(", '0') font 'Arial' 48pt bold"), std::string::npos)
        << dessin.back();
}

}  // namespace
