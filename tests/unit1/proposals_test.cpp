#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "fixture.h"

namespace {

using namespace std::chrono_literals;
using Nombres = std::set<int>;

Nombres deA(int premier, int dernier) {
    Nombres n;
    for (int i = premier; i <= dernier; ++i) {
        n.insert(i);
    }
    return n;
}

// The draws are repeatable: the generator is seeded from a fixed start-up tick count.
class Propositions : public JeuDemarre {
protected:
    void SetUp() override {
        app.setTickCount(20130305);
        demarrer();
    }
    void appliquer(int niveau) {
        form1->etat.niveau = niveau;
        form1->leniveau();
    }
};

// Every (lowest, highest) pair that the levels and the learning mode draw from.
TEST_F(Propositions, theDrawNeverRepeatsStaysInRangeAndReachesEveryNumber) {
    struct Plage {
        int plusPetit, borneHaute;
    };
    GameState& etat = form1->etat;
    for (const Plage p :
         {Plage{1, 5}, Plage{1, 6}, Plage{1, 7}, Plage{5, 8}, Plage{5, 9}, Plage{1, 10},
          Plage{2, 5}, Plage{2, 6}, Plage{4, 8}, Plage{2, 8}, Plage{5, 10}, Plage{2, 10},
          Plage{1, 8}, Plage{6, 9}, Plage{3, 10}, Plage{6, 10}}) {
        SCOPED_TRACE(std::to_string(p.plusPetit) + " to " + std::to_string(p.borneHaute));
        std::map<int, int> vus;
        int horsPlage = 0, repetes = 0, precedentFaux = 0;
        for (int i = 0; i < 10000; ++i) {
            // Timer1 ticks now and then between two draws, never during one.
            etat.compteurTemps += i % 3 == 0 ? 1 : 0;
            const int avant = etat.nombrePropose;
            form1->tirerNombre(p.plusPetit, p.borneHaute);
            const int n = etat.nombrePropose;
            horsPlage += n < p.plusPetit || n > p.borneHaute ? 1 : 0;
            repetes += n == avant ? 1 : 0;
            precedentFaux += etat.nombrePrecedent != n ? 1 : 0;
            ++vus[n];
        }
        EXPECT_EQ(horsPlage, 0);
        EXPECT_EQ(repetes, 0);
        EXPECT_EQ(precedentFaux, 0);
        Nombres sortis;
        for (const auto& [n, fois] : vus) {
            sortis.insert(n);
        }
        EXPECT_EQ(sortis, deA(p.plusPetit, p.borneHaute));
    }
}

// Each candidate is (r + compteurTemps) mod (M + 1), r uniform over the twelve numbers 0 to 11:
// with M + 1 residues, 11 - M of them take two values of r and come up about twice as often as
// the others. Which ones moves with the tick counter.
TEST_F(Propositions, theTickCounterDecidesWhichNumbersTheDrawFavours) {
    struct Cas {
        int plusPetit, borneHaute, compteurTemps;
        Nombres favoris;
    };
    GameState& etat = form1->etat;
    for (const Cas& c : {Cas{1, 10, 3, {3}}, Cas{1, 10, 18, {7}}, Cas{1, 10, 32, {10}},
                         Cas{1, 9, 4, {4, 5}}, Cas{5, 9, 27, {7, 8}}, Cas{1, 7, 13, {5, 6, 7}}}) {
        SCOPED_TRACE(std::to_string(c.plusPetit) + " to " + std::to_string(c.borneHaute) +
                     " at tick " + std::to_string(c.compteurTemps));
        etat.compteurTemps = c.compteurTemps;
        std::map<int, int> vus;
        for (int i = 0; i < 20000; ++i) {
            form1->tirerNombre(c.plusPetit, c.borneHaute);
            ++vus[etat.nombrePropose];
        }
        // Twice the weight; the number just drawn is never drawn again, which brings the
        // favoured ones down to about 1.8 times as often.
        for (int favori : c.favoris) {
            for (int n = c.plusPetit; n <= c.borneHaute; ++n) {
                if (!c.favoris.contains(n)) {
                    EXPECT_GT(vus[favori], vus[n] * 3 / 2) << favori << " against " << n;
                }
            }
        }
    }
}

// Timer1 runs from start-up to the end and feeds the draw its tick counter.
TEST_F(Propositions, timer1AddsOneToTheTickCounterEvery456Milliseconds) {
    EXPECT_TRUE(form1->Timer1.enabled());
    EXPECT_EQ(form1->Timer1.interval(), 456);
    EXPECT_EQ(form1->etat.compteurTemps, 0);
    app.advance(455ms);
    EXPECT_EQ(form1->etat.compteurTemps, 0);
    app.advance(1ms);
    EXPECT_EQ(form1->etat.compteurTemps, 1);
    app.advance(9 * 456ms);
    EXPECT_EQ(form1->etat.compteurTemps, 10);
}

struct Tirage {
    int niveau;
    int premier, dernier;  // the numbers the level proposes
};

void PrintTo(const Tirage& t, std::ostream* out) {
    *out << "level " << t.niveau << ": " << t.premier << " to " << t.dernier;
}

class NombresDuNiveau : public Propositions, public ::testing::WithParamInterface<Tirage> {};

// The reading levels with two groups start at 2, or at 6 with the five-bead block, whatever
// their lower bound says.
TEST_P(NombresDuNiveau, proposesExactlyTheNumbersOfTheLevelNeverTheSameTwiceInARow) {
    const Tirage& t = GetParam();
    appliquer(t.niveau);
    Nombres sortis;
    int repetes = 0;
    int precedent = form1->etat.nombrePropose;
    for (int i = 0; i < 300; ++i) {
        form1->proposer();
        const int n = form1->etat.nombrePropose;
        repetes += n == precedent ? 1 : 0;
        precedent = n;
        sortis.insert(n);
        app.advance(500ms);
    }
    EXPECT_EQ(sortis, deA(t.premier, t.dernier));
    EXPECT_EQ(repetes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, NombresDuNiveau,
    ::testing::Values(Tirage{1, 1, 5}, Tirage{2, 1, 5}, Tirage{3, 1, 6}, Tirage{4, 1, 6},
                      Tirage{5, 1, 7}, Tirage{6, 1, 7}, Tirage{7, 5, 8}, Tirage{8, 5, 8},
                      Tirage{9, 5, 9}, Tirage{10, 5, 9}, Tirage{11, 1, 10}, Tirage{12, 1, 10},
                      Tirage{13, 1, 5}, Tirage{14, 2, 5}, Tirage{15, 1, 5}, Tirage{16, 1, 6},
                      Tirage{17, 2, 6}, Tirage{18, 1, 6}, Tirage{19, 4, 8}, Tirage{20, 2, 8},
                      Tirage{21, 4, 8}, Tirage{22, 5, 10}, Tirage{23, 2, 10}, Tirage{24, 5, 10},
                      Tirage{25, 1, 8}, Tirage{26, 1, 8}, Tirage{27, 5, 9}, Tirage{28, 6, 9},
                      Tirage{29, 5, 9}, Tirage{30, 3, 10}, Tirage{31, 6, 10}, Tirage{32, 3, 10}),
    [](const auto& info) { return "level" + std::to_string(info.param.niveau); });

TEST_F(Propositions, readingInTwoGroupsIgnoresTheLowerBoundOfTheLevel) {
    struct Cas {
        int typeBoulier, nombreMin, nombreMax;
        int premier;
    };
    GameState& etat = form1->etat;
    for (const Cas c :
         {Cas{2, 0, 5, 2}, Cas{2, 4, 10, 2}, Cas{1, 6, 10, 2}, Cas{3, 0, 9, 6}, Cas{3, 8, 10, 6}}) {
        SCOPED_TRACE("kind " + std::to_string(c.typeBoulier) + ", lower bound " +
                     std::to_string(c.nombreMin));
        etat.activite = "lire2";
        etat.typeBoulier = c.typeBoulier;
        etat.nombreMin = c.nombreMin;
        etat.nombreMax = c.nombreMax;
        form1->PositionInitialeBoulier();
        Nombres sortis;
        for (int i = 0; i < 300; ++i) {
            form1->proposer();
            sortis.insert(etat.nombrePropose);
            ++etat.compteurTemps;
        }
        EXPECT_EQ(sortis, deA(c.premier, c.nombreMax));
    }
}

// Two groups: the smaller half left of the middle stop, or the block and the rest.
TEST_F(Propositions, readingInTwoGroupsShowsEveryNumberSplitAtTheStop) {
    struct Cas {
        int niveau;
        std::map<int, std::string> pieces;
    };
    const Cas deuxMoities{23,
                          {{2, "5 6"},
                           {3, "5 6 7"},
                           {4, "4 5 6 7"},
                           {5, "4 5 6 7 8"},
                           {6, "3 4 5 6 7 8"},
                           {7, "3 4 5 6 7 8 9"},
                           {8, "2 3 4 5 6 7 8 9"},
                           {9, "2 3 4 5 6 7 8 9 10"},
                           {10, "1 2 3 4 5 6 7 8 9 10"}}};
    const Cas bloc{
        31, {{6, "Q 6"}, {7, "Q 6 7"}, {8, "Q 6 7 8"}, {9, "Q 6 7 8 9"}, {10, "Q 6 7 8 9 10"}}};
    for (const Cas& c : {deuxMoities, bloc}) {
        appliquer(c.niveau);
        std::map<int, std::string> montres;
        for (int i = 0; i < 2000 && montres.size() < c.pieces.size(); ++i) {
            form1->proposer();
            const int n = form1->etat.nombrePropose;
            if (!montres.contains(n)) {
                montres[n] = piecesActives(*form1);
            }
            ++form1->etat.compteurTemps;
        }
        EXPECT_EQ(montres, c.pieces) << "level " << c.niveau;
    }
}

// What each activity leaves on screen, from a screen left in the opposite state.
TEST_F(Propositions, eachActivitySetsUpTheScreenForItsKindOfAnswer) {
    struct Cas {
        int niveau;
        bool lecture;            // the answer is typed; else built with the beads
        bool button3Active;      // after a proposal with the button disabled
        const char* abaqueVide;  // the pieces shown when the number is to be built
    };
    auto& edit = dynamic_cast<tk::recording::Edit&>(form1->Edit1);
    for (const Cas c :
         {Cas{1, true, true, nullptr}, Cas{14, true, false, nullptr}, Cas{2, false, true, ""}}) {
        SCOPED_TRACE("level " + std::to_string(c.niveau));
        appliquer(c.niveau);
        form1->Edit2.setFocus();
        form1->Entree.hide();
        form1->Edit1.setText("9");
        form1->Shape1.setBrushColor(tk::clLime);
        form1->Edit1.setVisible(!c.lecture);
        form1->Edit1.setEnabled(false);
        form1->LabelAffichage1.setVisible(c.lecture);
        form1->Image11.setVisible(c.lecture);
        form1->Button3.setEnabled(false);
        form1->etat.manipulable = c.lecture;

        form1->proposer();

        const int n = form1->etat.nombrePropose;
        EXPECT_EQ(form1->Shape1.brushColor(), tk::clWhite);
        EXPECT_EQ(form1->etat.manipulable, !c.lecture);
        EXPECT_EQ(form1->Edit1.visible(), c.lecture);
        EXPECT_EQ(form1->LabelAffichage1.visible(), !c.lecture);
        EXPECT_EQ(form1->Image11.visible(), !c.lecture);
        EXPECT_EQ(form1->Button3.enabled(), c.button3Active);
        EXPECT_EQ(form1->LabelAffichage1.caption(), std::to_string(n));
        EXPECT_EQ(form1->etat.repondu, 0);
        if (c.lecture) {
            EXPECT_EQ(form1->Edit1.text(), "");
            EXPECT_TRUE(form1->Edit1.enabled());
            EXPECT_TRUE(edit.focused());
            EXPECT_EQ(form1->compterPoints(), n);
        } else {
            EXPECT_EQ(piecesActives(*form1), c.abaqueVide);
        }
    }
}

// The number just proposed is never proposed again at once, also across series and levels.
TEST_F(Propositions, theFirstNumberOfASeriesDiffersFromTheLastOneProposed) {
    int repetes = 0;
    for (int i = 0; i < 60; ++i) {
        for (const int niveau : {1, 2, 13, 14, 15}) {
            form1->etat.niveau = niveau;
            form1->jouer();
            const int dernier = form1->etat.nombrePropose;
            form1->commenceClick();
            repetes += form1->etat.nombrePropose == dernier ? 1 : 0;
            app.clearLog();
        }
    }
    EXPECT_EQ(repetes, 0);
}

}  // namespace
