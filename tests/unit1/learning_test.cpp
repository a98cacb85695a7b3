/*
 * Drives learning mode by clicking, typing and advancing a simulated clock, then reads the form's
 * controls and its `etat`. `SetUp` starts the program with a pupil at level 7, copies the pupil's
 * file and enters the mode, so a test begins on the first abacus with no number. A kind button
 * then picks the abacus, an activity button proposes a number, and the typed or built answer
 * colours `Shape1`. Tests that end with `aucunScore` also show that no points, clock or file line
 * moved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace std::chrono_literals;

// `TColor` keeps red in the low byte, so this is red FF, green 78, blue 00. The frame takes it for
// a wrong answer.
constexpr tk::TColor orange = 0x0078FF;

// Learning mode entered from the entry screen, with a pupil chosen whose file must never change.
class Apprentissage : public JeuDeTest {
protected:
    void SetUp() override {
        deposerEleve(eleve, "7");
        demarrer();
        choisir();
        // Copied before learning mode is entered, so that a write made by the entry itself would
        // also show in `aucunScore`.
        fichierAvant = lignesDuFichier();
        allerApprentissage();
    }

    // Gives false when the control refuses the click, as a disabled button does.
    bool clic(tk::Component& controle) { return app.click(controle); }

    // Nothing of a series moves in learning mode.
    void aucunScore() {
        EXPECT_EQ(form1->etat.points, 0);
        EXPECT_FALSE(form1->Timer2.enabled());
        EXPECT_FALSE(form1->Timer3.enabled());
        EXPECT_EQ(lignesDuFichier(), fichierAvant);
    }

    std::vector<std::string> fichierAvant;
};

TEST_F(Apprentissage, entersWithNoNumberOnTheFirstKindAndAnEmptyAnswer) {
    EXPECT_EQ(ecran(), ecranApprentissage);
    EXPECT_FALSE(form1->BitBtn5.visible());
    EXPECT_EQ(form1->etat.modeApprentissage, 1);
    EXPECT_EQ(form1->etat.typeBoulier, 1);
    EXPECT_EQ(form1->Label6.caption(), "Mode apprentissage");
    EXPECT_EQ(form1->Edit1.text(), "");
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clWhite);
    EXPECT_EQ(form1->etat.nombrePropose, 0);
    EXPECT_FALSE(form1->Button9.enabled());
}

// Each activity button writes its instruction; "Lire 2" reads like "Lire".
TEST_F(Apprentissage, eachActivityButtonWritesItsInstruction) {
    const std::string lire =
        "Indique le nombre de boules actives de ce boulier.\rElles sont du côté de la butée "
        "violette.";
    const std::string representer = "Place les boules pour représenter le nombre proposé.";
    struct Pas {
        tk::Button& bouton;
        const std::string& consigne;
    };
    // The second abacus comes first because `Button9`, clicked in the loop, is disabled on the
    // first. The loop alternates the two texts, so a button that wrote nothing would be caught by
    // the text left from the step before.
    ASSERT_TRUE(clic(form1->Button4));
    for (const Pas& p : {Pas{form1->Button8, representer}, Pas{form1->Button9, lire},
                         Pas{form1->Button8, representer}, Pas{form1->Button7, lire}}) {
        ASSERT_TRUE(clic(p.bouton)) << p.bouton.name();
        EXPECT_EQ(form1->Label1.caption(), p.consigne) << p.bouton.name();
    }
    aucunScore();
}

// Entering again must bring back the kind last used: 3 after `Button6`, 2 after `Button4`. With
// two kinds tried, neither a fixed default nor a value kept from the first visit can pass. A
// series takes its kind from the level instead: 1 for level 7, although learning mode ended on 2.
TEST_F(Apprentissage, theKindLastUsedIsTheKindOfTheNextEntryButNotOfASeries) {
    EXPECT_TRUE(clic(form1->Button6));
    EXPECT_TRUE(clic(form1->Button10));
    EXPECT_TRUE(clic(form1->BitBtn6));
    EXPECT_EQ(form1->etat.typeBoulier, 3);
    EXPECT_TRUE(form1->Quinte1.visible());

    EXPECT_TRUE(clic(form1->Button4));
    EXPECT_TRUE(clic(form1->Button10));
    EXPECT_TRUE(clic(form1->BitBtn6));
    EXPECT_EQ(form1->etat.typeBoulier, 2);
    EXPECT_FALSE(form1->Quinte1.visible());

    // Level 7 plays on the first abacus, with "Vérifier" back in place.
    EXPECT_TRUE(clic(form1->Button10));
    ASSERT_NO_FATAL_FAILURE(choisir());
    EXPECT_TRUE(clic(form1->BitBtn1));
    EXPECT_TRUE(clic(form1->commence));
    EXPECT_EQ(form1->etat.typeBoulier, 1);
    EXPECT_TRUE(form1->BitBtn5.visible());
    EXPECT_TRUE(form1->BitBtn5.enabled());
}

// "Lire 2" needs two groups of beads, which the first abacus does not have: each excludes
// the other, step by step.
TEST_F(Apprentissage, lire2AndTheFirstAbacusExcludeEachOther) {
    struct Pas {
        const char* bouton;
        bool lire2Actif;     // Button9
        bool boulier1Actif;  // Button3
    };
    // Each row clicks on the state left by the rows before it, so their order matters. `Button9`
    // disables `Button3`, which stays disabled through a change to kind 2 until `Button7` or
    // `Button8` picks another activity. The last row leaves kind 2 with `Button8` in force, where
    // the clicks after the loop start.
    const std::vector<Pas> pas{
        {"Button3", false, true}, {"Button4", true, true},  {"Button3", false, true},
        {"Button6", true, true},  {"Button9", true, false}, {"Button7", true, true},
        {"Button9", true, false}, {"Button4", true, false}, {"Button8", true, true},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.bouton);
        EXPECT_TRUE(clic(form1->form.get<tk::Button>(p.bouton)));
        EXPECT_EQ(form1->Button9.enabled(), p.lire2Actif);
        EXPECT_EQ(form1->Button3.enabled(), p.boulier1Actif);
    }
    // Disabled, the buttons take no click.
    EXPECT_TRUE(clic(form1->Button9));
    EXPECT_FALSE(clic(form1->Button3));
    EXPECT_EQ(form1->etat.typeBoulier, 2);
    EXPECT_TRUE(clic(form1->Button7));
    EXPECT_TRUE(clic(form1->Button3));
    EXPECT_FALSE(clic(form1->Button9));
    EXPECT_EQ(form1->etat.typeBoulier, 1);
}

TEST_F(Apprentissage, aRightTypedAnswerTurnsTheFrameLimeAndEnterScoresNothing) {
    EXPECT_TRUE(clic(form1->Button7));
    const int propose = form1->etat.nombrePropose;
    ASSERT_GE(propose, 1);
    ASSERT_LE(propose, 10);

    // The wrong answer is the next number, wrapping within 1 to 10: 4 gives 5, 10 gives 1. For 9
    // it is the two-digit 10, hence the second backspace below; without it a 1 would stay in front
    // of the right answer.
    EXPECT_TRUE(app.type(form1->Edit1, std::to_string(propose % 10 + 1)));
    EXPECT_EQ(form1->Shape1.brushColor(), orange);
    EXPECT_TRUE(app.pressKey(form1->Edit1, 8));
    if (propose == 9) {
        EXPECT_TRUE(app.pressKey(form1->Edit1, 8));
    }
    EXPECT_TRUE(app.type(form1->Edit1, std::to_string(propose)));
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);

    EXPECT_TRUE(app.pressKey(form1->Edit1, U'\r'));
    // `BitBtn5` is hidden in this mode, so its handler is called directly. Neither it nor Enter
    // may change the number, clear the answer or show a message, even after two seconds.
    form1->BitBtn5Click();
    app.advance(2s);
    EXPECT_EQ(form1->etat.nombrePropose, propose);
    EXPECT_EQ(form1->Edit1.text(), std::to_string(propose));
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);
    EXPECT_EQ(app.messages(), std::vector<std::string>{});
    aucunScore();
}

TEST_F(Apprentissage, aBuiltNumberHandedInWithTheThumbTurnsTheFrameLimeAndScoresNothing) {
    EXPECT_TRUE(clic(form1->Button6));
    EXPECT_TRUE(clic(form1->Button8));
    const int propose = form1->etat.nombrePropose;
    EXPECT_EQ(form1->LabelAffichage1.caption(), std::to_string(propose));
    ASSERT_NO_FATAL_FAILURE(construire(propose));
    EXPECT_TRUE(clic(form1->Image11));
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);
    app.advance(2s);
    EXPECT_EQ(form1->etat.nombrePropose, propose);
    aucunScore();
}

TEST_F(Apprentissage, aKindChosenDuringRepresenterShowsZeroAndTheBeadsStillMove) {
    EXPECT_TRUE(clic(form1->Button8));
    ASSERT_GE(form1->etat.nombrePropose, 1);
    EXPECT_TRUE(clic(form1->Button4));

    EXPECT_EQ(form1->LabelAffichage1.caption(), "0");
    EXPECT_TRUE(form1->LabelAffichage1.visible());
    EXPECT_TRUE(form1->Image11.visible());
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clWhite);
    // No bead is active and the number is 0: the thumb says right.
    EXPECT_TRUE(clic(form1->Image11));
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);

    EXPECT_TRUE(clic(form1->Image8));
    EXPECT_EQ(form1->Image6.hint(), "1");
    EXPECT_EQ(form1->Image8.hint(), "1");
    // The click on `Image8` means the abacus no longer stands at 0, so the same thumb now says
    // wrong.
    EXPECT_TRUE(clic(form1->Image11));
    EXPECT_EQ(form1->Shape1.brushColor(), orange);
    aucunScore();
}

// The yellow marker stands 3 pixels left of the kind button, the activity marker 2 pixels left
// of the activity button.
TEST_F(Apprentissage, theMarkersMoveBesideTheChosenButton) {
    struct Cas {
        const char* bouton;
        const char* marqueur;
        int gauche;
    };
    // With the offsets above, 99 implies `Button4` at 102 and 315 implies `Button8` at 317.
    // `Button6` is clicked a second time because `Button3` went back to the first abacus, where
    // `Button9` is disabled.
    for (const Cas& c :
         {Cas{"Button4", "Shape4", 99}, Cas{"Button6", "Shape4", 188}, Cas{"Button3", "Shape4", 15},
          Cas{"Button8", "Shape5", 315}, Cas{"Button6", "Shape4", 188},
          Cas{"Button9", "Shape5", 200}, Cas{"Button7", "Shape5", 85}}) {
        SCOPED_TRACE(c.bouton);
        EXPECT_TRUE(clic(form1->form.get<tk::Button>(c.bouton)));
        EXPECT_EQ(form1->form.get<tk::Shape>(c.marqueur).left(), c.gauche);
    }
}

// A right answer on the third abacus is set up first, so that number, text and lime frame all have
// something to be cleared. The kind survives in `typeBoulierApprentissage` for the next entry.
TEST_F(Apprentissage, leavingRestoresTheEntryScreenAndVerifier) {
    EXPECT_TRUE(clic(form1->Button6));
    EXPECT_TRUE(clic(form1->Button9));
    ASSERT_TRUE(app.type(form1->Edit1, std::to_string(form1->etat.nombrePropose)));
    ASSERT_EQ(form1->Shape1.brushColor(), tk::clLime);

    EXPECT_TRUE(clic(form1->Button10));

    EXPECT_EQ(ecran(), ecranEntree);
    EXPECT_TRUE(form1->BitBtn5.visible());
    EXPECT_EQ(form1->etat.modeApprentissage, 0);
    EXPECT_EQ(form1->Edit1.text(), "");
    EXPECT_EQ(form1->etat.nombrePropose, 0);
    EXPECT_EQ(form1->LabelAffichage1.caption(), "0");
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clWhite);
    EXPECT_EQ(form1->etat.typeBoulierApprentissage, 3);
    EXPECT_TRUE(form1->BitBtn1.enabled());
    aucunScore();
}

}  // namespace
