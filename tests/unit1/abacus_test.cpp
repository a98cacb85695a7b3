/*
 * Checks the abacus of the main window: ten beads, Image1 to Image10, and the block Quinte1, in
 * three kinds of layout. A piece's state is read from its visibility, its hint marker and its left
 * edge, and the tests hold these against each other and against compterPoints. A test sets the
 * kind, which brings the pieces to their initial position, then moves the halves by direct calls
 * or clicks. It then compares the list of active pieces and looks for pieces whose marker and
 * place disagree. Clicks need etat.manipulable set beforehand.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// Both values are left edges, compared with left() of the picture.
struct Places {
    int active;
    int inactive;
};

// The two places of every bead, kind 1 and kinds 2 and 3, as the geometry table gives them.
constexpr std::array<Places, 11> placesType1{{{},
                                              {76, 303},
                                              {122, 349},
                                              {168, 395},
                                              {214, 441},
                                              {260, 487},
                                              {306, 533},
                                              {352, 579},
                                              {398, 625},
                                              {444, 671},
                                              {490, 717}}};
// Entry 0 is an empty filler so that places[j] belongs to "Image" + j. Here the halves slide in
// opposite directions: beads 1 to 5 become active 112 to the right (76 to 188), beads 6 to 10
// become active 103 to the left (533 to 430). In the kind 1 table every bead becomes active 227 to
// the left.
constexpr std::array<Places, 11> placesTypes23{{{},
                                                {188, 76},
                                                {234, 122},
                                                {280, 168},
                                                {326, 214},
                                                {372, 260},
                                                {430, 533},
                                                {476, 579},
                                                {522, 625},
                                                {568, 671},
                                                {614, 717}}};
constexpr Places placesQuinte{319, 77};

// Finds the bead by its control name and returns the live control, so j must stay within 1 to 10.
tk::Picture& bille(TForm1& f, int j) {
    return f.form.get<tk::Picture>("Image" + std::to_string(j));
}

// The shown active pieces, "Q" for the block, e.g. "Q 6 7".
std::string actives(TForm1& f) {
    std::ostringstream out;
    // Visibility has to be tested along with the marker, because a hidden piece can keep the
    // marker of an earlier kind. The block's active marker is "5", a bead's is "1".
    if (f.Quinte1.visible() && f.Quinte1.hint() == "5") {
        out << "Q ";
    }
    for (int j = 1; j <= 10; ++j) {
        if (bille(f, j).visible() && bille(f, j).hint() == "1") {
            out << j << ' ';
        }
    }
    std::string s = out.str();
    // Drops the space after the last piece. With no active piece the string is empty, and pop_back
    // on an empty string is undefined.
    if (!s.empty()) {
        s.pop_back();
    }
    return s;
}

// Every shown piece must stand at the place its marker names for the current kind.
std::string piecesMalPlacees(TForm1& f) {
    // Both tables have the same type, so this binds to one of them without a copy.
    const auto& places = f.etat.typeBoulier == 1 ? placesType1 : placesTypes23;
    std::ostringstream out;
    for (int j = 1; j <= 10; ++j) {
        tk::Picture& b = bille(f, j);
        if (!b.visible()) {
            continue;
        }
        // Any marker other than "1" picks the inactive place here, but the next test reports an
        // unknown marker before the place is compared. An empty result means that no shown piece
        // is out of place.
        const int attendu = b.hint() == "1" ? places[j].active : places[j].inactive;
        if (b.hint() != "1" && b.hint() != "0") {
            out << "Image" << j << " marker '" << b.hint() << "' ";
        } else if (b.left() != attendu) {
            out << "Image" << j << " at " << b.left() << " not " << attendu << ' ';
        }
    }
    if (f.Quinte1.visible()) {
        const int attendu = f.Quinte1.hint() == "5" ? placesQuinte.active : placesQuinte.inactive;
        if (f.Quinte1.left() != attendu) {
            out << "Quinte1 at " << f.Quinte1.left() << " not " << attendu;
        }
    }
    return out.str();
}

// The base fixture starts the game before each test, so form1 is ready in every test body.
class Boulier : public JeuDemarre {
protected:
    // The kind must be stored first, since the layout that PositionInitialeBoulier makes depends
    // on it.
    void typeBoulier(int type) {
        form1->etat.typeBoulier = type;
        form1->PositionInitialeBoulier();
    }
    // Puts the abacus in a state by its two halves, as the activities do.
    void poser(int type, int gauche, int droite) {
        // Returning to the initial position first makes the result independent of the previous
        // state. The halves then add up: poser(1, 5, 2) shows 7.
        typeBoulier(type);
        form1->deplaceBoulesGauches(gauche);
        form1->deplaceBoulesDroites(droite);
    }
};

TEST_F(Boulier, startsOnTheRodWithTheEndDiscAndAllTenBeadsInactive) {
    EXPECT_EQ(form1->etat.typeBoulier, 1);
    EXPECT_TRUE(form1->barre1.visible());
    EXPECT_FALSE(form1->Barre2.visible());
    EXPECT_FALSE(form1->Quinte1.visible());
    for (int j = 1; j <= 10; ++j) {
        EXPECT_EQ(bille(*form1, j).left(), placesType1[j].inactive) << "Image" << j;
        EXPECT_EQ(bille(*form1, j).hint(), "0") << "Image" << j;
    }
    EXPECT_EQ(form1->compterPoints(), 0);
}

TEST_F(Boulier, everyPieceStandsAtBothItsPlacesInEachKind) {
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE("kind " + std::to_string(type));
        poser(type, 0, 0);
        EXPECT_EQ(piecesMalPlacees(*form1), "");
        EXPECT_EQ(actives(*form1), "");
        poser(type, 5, 5);
        EXPECT_EQ(piecesMalPlacees(*form1), "");
        // In kind 3 beads 1 to 5 are hidden and the block stands for them, so the list differs
        // while the count is still 5 + 5 = 10.
        EXPECT_EQ(actives(*form1), type == 3 ? "Q 6 7 8 9 10" : "1 2 3 4 5 6 7 8 9 10");
        EXPECT_EQ(form1->compterPoints(), 10);
    }
}

TEST_F(Boulier, eachKindShowsItsRodAndPutsTheDisplaysAtItsStop) {
    struct Cas {
        int type;
        bool barre1, barre2, billesGauches, quinte;
        int label, edit;
    };
    // The edit field stands 10 to the left of the label at both stops: 30 and 40, or 387 and 397.
    for (const Cas& c :
         {Cas{1, true, false, true, false, 40, 30}, Cas{2, false, true, true, false, 397, 387},
          Cas{3, false, true, false, true, 397, 387}}) {
        SCOPED_TRACE("kind " + std::to_string(c.type));
        typeBoulier(c.type);
        EXPECT_EQ(form1->barre1.visible(), c.barre1);
        EXPECT_EQ(form1->Barre2.visible(), c.barre2);
        EXPECT_EQ(form1->Quinte1.visible(), c.quinte);
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(bille(*form1, j).visible(), c.billesGauches) << "Image" << j;
        }
        for (int j = 6; j <= 10; ++j) {
            EXPECT_TRUE(bille(*form1, j).visible()) << "Image" << j;
        }
        EXPECT_EQ(form1->LabelAffichage1.left(), c.label);
        EXPECT_EQ(form1->Edit1.left(), c.edit);
    }
}

TEST_F(Boulier, initialPositionShowsZeroButLabelsTheProposedNumber) {
    form1->etat.nombrePropose = 7;
    // Seven pieces are active before the reset, so the zero below shows that the beads were
    // cleared while the caption kept the proposed number.
    poser(1, 5, 2);
    typeBoulier(1);
    EXPECT_EQ(form1->compterPoints(), 0);
    EXPECT_EQ(form1->LabelAffichage1.caption(), "7");
}

TEST_F(Boulier, leftBeadsComeBackInactiveAfterAGameOnTheBlock) {
    poser(2, 4, 0);
    // Kind 3 hides beads 1 to 5 without clearing their markers, so it is the return to kind 2 that
    // must reset both marker and place.
    typeBoulier(3);
    typeBoulier(2);
    EXPECT_EQ(actives(*form1), "");
    EXPECT_EQ(piecesMalPlacees(*form1), "");
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(bille(*form1, j).left(), placesTypes23[j].inactive) << "Image" << j;
    }
}

TEST_F(Boulier, theBlockOnlyAnswersToFive) {
    // Three is not rounded or shown in part: the block stays at its inactive place.
    poser(3, 3, 0);
    EXPECT_EQ(form1->Quinte1.left(), 77);
    EXPECT_EQ(form1->Quinte1.hint(), "0");
    form1->deplaceBoulesGauches(5);
    EXPECT_EQ(form1->Quinte1.left(), 319);
    EXPECT_EQ(form1->Quinte1.hint(), "5");
}

TEST_F(Boulier, staleMarkersOfHiddenPiecesAreNeverCounted) {
    // Leave beads 1 to 5 active, then hide them under the block.
    poser(2, 5, 0);
    form1->etat.typeBoulier = 3;
    form1->PositionInitialeBoulier();
    form1->deplaceBoulesGauches(5);
    form1->deplaceBoulesDroites(2);
    EXPECT_EQ(bille(*form1, 1).hint(), "1");
    // Block 5 plus beads 6 and 7 make 7. Counting the five hidden beads as well would give 12.
    EXPECT_EQ(form1->compterPoints(), 7);

    // Back on kind 1 the hidden block still says "5" and adds nothing.
    poser(1, 3, 0);
    EXPECT_EQ(form1->Quinte1.hint(), "5");
    EXPECT_EQ(form1->compterPoints(), 3);
}

// Showing a number: every kind, every n from 0 to 10.
struct Nombre {
    int type;
    int n;
    const char* actives;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from Boulier.
class AfficherNombre : public Boulier, public ::testing::WithParamInterface<Nombre> {};

// The number goes out through the pieces and comes back through compterPoints, so the display and
// the count are checked against each other as well as against the table.
TEST_P(AfficherNombre, showsTheNumberInTheStandardWayOfTheKind) {
    const Nombre& c = GetParam();
    typeBoulier(c.type);
    form1->afficherNombreStandard(c.n);
    EXPECT_EQ(actives(*form1), c.actives);
    EXPECT_EQ(piecesMalPlacees(*form1), "");
    EXPECT_EQ(form1->compterPoints(), c.n);
    EXPECT_EQ(form1->LabelAffichage1.caption(), std::to_string(c.n));
}

// Kind 1 fills from bead 1 upwards. Kinds 2 and 3 show 1 to 4 on the right half from bead 6, and
// from 5 on use the whole left half or the block plus the rest: 7 is "1 2 3 4 5 6 7" in kind 2 and
// "Q 6 7" in kind 3.
INSTANTIATE_TEST_SUITE_P(
    EveryKindAndNumber, AfficherNombre,
    ::testing::Values(Nombre{1, 0, ""}, Nombre{1, 1, "1"}, Nombre{1, 2, "1 2"},
                      Nombre{1, 3, "1 2 3"}, Nombre{1, 4, "1 2 3 4"}, Nombre{1, 5, "1 2 3 4 5"},
                      Nombre{1, 6, "1 2 3 4 5 6"}, Nombre{1, 7, "1 2 3 4 5 6 7"},
                      Nombre{1, 8, "1 2 3 4 5 6 7 8"}, Nombre{1, 9, "1 2 3 4 5 6 7 8 9"},
                      Nombre{1, 10, "1 2 3 4 5 6 7 8 9 10"}, Nombre{2, 0, ""}, Nombre{2, 1, "6"},
                      Nombre{2, 2, "6 7"}, Nombre{2, 3, "6 7 8"}, Nombre{2, 4, "6 7 8 9"},
                      Nombre{2, 5, "1 2 3 4 5"}, Nombre{2, 6, "1 2 3 4 5 6"},
                      Nombre{2, 7, "1 2 3 4 5 6 7"}, Nombre{2, 8, "1 2 3 4 5 6 7 8"},
                      Nombre{2, 9, "1 2 3 4 5 6 7 8 9"}, Nombre{2, 10, "1 2 3 4 5 6 7 8 9 10"},
                      Nombre{3, 0, ""}, Nombre{3, 1, "6"}, Nombre{3, 2, "6 7"},
                      Nombre{3, 3, "6 7 8"}, Nombre{3, 4, "6 7 8 9"}, Nombre{3, 5, "Q"},
                      Nombre{3, 6, "Q 6"}, Nombre{3, 7, "Q 6 7"}, Nombre{3, 8, "Q 6 7 8"},
                      Nombre{3, 9, "Q 6 7 8 9"}, Nombre{3, 10, "Q 6 7 8 9 10"}),
    [](const auto& info) {
        // Gives names such as kind2_n7. GoogleTest needs them unique and made of letters, digits
        // and underscores.
        return "kind" + std::to_string(info.param.type) + "_n" + std::to_string(info.param.n);
    });

// The click rule, by its worked examples. The state before is set by its two halves.
struct Clic {
    int type;
    // In kind 3 the left half is the block, so gauche is 0 or 5 in the rows.
    int gauche, droite;  // active pieces of each half before the click
    const char* avant;
    const char* piece;  // "Image4", "Quinte1"
    const char* apres;
};

class ClicSurUnePiece : public Boulier, public ::testing::WithParamInterface<Clic> {};

TEST_P(ClicSurUnePiece, movesThePieceWithTheBeadsItPushes) {
    const Clic& c = GetParam();
    poser(c.type, c.gauche, c.droite);
    // A wrong starting state would make the result of the click meaningless, so the test stops
    // here.
    ASSERT_EQ(actives(*form1), c.avant);
    form1->etat.manipulable = true;
    EXPECT_TRUE(app.click(form1->form.get<tk::Picture>(c.piece)));
    EXPECT_EQ(actives(*form1), c.apres);
    EXPECT_EQ(piecesMalPlacees(*form1), "");
}

// An inactive bead takes along those between it and the active side, an active one those that lie
// behind it. In kind 1, Image4 from none gives 1 to 4, and Image2 then leaves only 1. The left
// half of kind 2 is mirrored: Image2 from none gives 2 to 5, and Image3 then leaves 4 and 5. There
// the other half stays as it was.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ClicSurUnePiece,
    ::testing::Values(
        Clic{1, 0, 0, "", "Image4", "1 2 3 4"}, Clic{1, 4, 0, "1 2 3 4", "Image2", "1"},
        Clic{1, 4, 0, "1 2 3 4", "Image9", "1 2 3 4 5 6 7 8 9"},
        Clic{1, 5, 4, "1 2 3 4 5 6 7 8 9", "Image7", "1 2 3 4 5 6"},
        Clic{1, 5, 5, "1 2 3 4 5 6 7 8 9 10", "Image1", ""},
        Clic{1, 5, 5, "1 2 3 4 5 6 7 8 9 10", "Image6", "1 2 3 4 5"},
        Clic{2, 0, 0, "", "Image2", "2 3 4 5"}, Clic{2, 4, 0, "2 3 4 5", "Image3", "4 5"},
        Clic{2, 2, 2, "4 5 6 7", "Image9", "4 5 6 7 8 9"}, Clic{2, 0, 4, "6 7 8 9", "Image6", ""},
        Clic{2, 0, 3, "6 7 8", "Image2", "2 3 4 5 6 7 8"},
        Clic{2, 5, 0, "1 2 3 4 5", "Image10", "1 2 3 4 5 6 7 8 9 10"},
        Clic{3, 0, 0, "", "Quinte1", "Q"}, Clic{3, 5, 3, "Q 6 7 8", "Image7", "Q 6"},
        Clic{3, 5, 0, "Q", "Quinte1", ""}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// Two clicks need not restore the start. From 5, bead 3 goes back with 4 and 5, leaving 1 2, then
// returns alone, giving 1 2 3. From 2, bead 3 comes and goes, leaving 1 2.
TEST_F(Boulier, clickingABeadTwiceInKind1) {
    struct Cas {
        int avant;
        int bille;
        const char* apres;
    };
    // Active at first: it goes back and returns; inactive at first: the reverse.
    for (const Cas& c : {Cas{5, 3, "1 2 3"}, Cas{2, 3, "1 2"}, Cas{8, 8, "1 2 3 4 5 6 7 8"}}) {
        // Splits the count over the halves, the left filled first: 8 becomes 5 and 3.
        poser(1, c.avant <= 5 ? c.avant : 5, c.avant > 5 ? c.avant - 5 : 0);
        form1->etat.manipulable = true;
        app.click(bille(*form1, c.bille));
        app.click(bille(*form1, c.bille));
        EXPECT_EQ(actives(*form1), c.apres) << "bead " << c.bille << " from " << c.avant;
    }
}

TEST_F(Boulier, frozenBeadsIgnoreClicks) {
    poser(1, 2, 0);
    form1->etat.manipulable = false;
    // Setting up the abacus comes before this, so the empty log below speaks for the clicks alone:
    // they must leave no logged call, not just the same beads.
    app.clearLog();
    for (int j = 1; j <= 10; ++j) {
        app.click(bille(*form1, j));
    }
    EXPECT_EQ(actives(*form1), "1 2");
    EXPECT_EQ(app.log(), std::vector<std::string>{});
}

TEST_F(Boulier, noPieceMovesWhileTheEndPanelOrTheStartButtonIsShown) {
    for (const char* panneau : {"Fini", "commence"}) {
        SCOPED_TRACE(panneau);
        poser(1, 2, 0);
        // Beads are free to move here, so only the shown control can be what stops them.
        form1->etat.manipulable = true;
        form1->form.get<tk::Control>(panneau).show();
        // Calls the move directly as well as through a click, so the refusal must hold in the
        // method itself. Bead 7 would otherwise become active, and bead 1 would go back.
        form1->DeplacerBouleActive(bille(*form1, 7));
        app.click(bille(*form1, 1));
        EXPECT_EQ(actives(*form1), "1 2");
        // Hidden again so that the next round tests its own control alone.
        form1->form.get<tk::Control>(panneau).hide();
    }
}

}  // namespace
