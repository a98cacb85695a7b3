#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr tk::TColor orange = 0x0078FF;

// Learning mode entered from the entry screen, with a pupil chosen whose file must never change.
class Apprentissage : public JeuDeTest {
protected:
    void SetUp() override {
        deposerEleve(eleve, "7");
        demarrer();
        choisir();
        fichierAvant = fichier();
        allerApprentissage();
    }

    bool clic(tk::Component& controle) { return app.click(controle); }

    // Nothing of a series moves in learning mode.
    void aucunScore() {
        EXPECT_EQ(f().etat.points, 0);
        EXPECT_FALSE(f().Timer2.enabled());
        EXPECT_FALSE(f().Timer3.enabled());
        EXPECT_EQ(fichier(), fichierAvant);
    }

    std::vector<std::string> fichierAvant;
};

TEST_F(Apprentissage, entersWithNoNumberOnTheFirstKindAndAnEmptyAnswer) {
    EXPECT_EQ(ecran(), ecranApprentissage);
    EXPECT_FALSE(f().BitBtn5.visible());
    EXPECT_EQ(f().etat.modeApprentissage, 1);
    EXPECT_EQ(f().etat.typeBoulier, 1);
    EXPECT_EQ(f().Label6.caption(), "Mode apprentissage");
    EXPECT_EQ(f().Edit1.text(), "");
    EXPECT_EQ(f().Shape1.brushColor(), tk::clWhite);
    EXPECT_EQ(f().etat.nombrePropose, 0);
    EXPECT_FALSE(f().Button9.enabled());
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
    ASSERT_TRUE(clic(f().Button4));
    for (const Pas& p : {Pas{f().Button8, representer}, Pas{f().Button9, lire},
                         Pas{f().Button8, representer}, Pas{f().Button7, lire}}) {
        ASSERT_TRUE(clic(p.bouton)) << p.bouton.name();
        EXPECT_EQ(f().Label1.caption(), p.consigne) << p.bouton.name();
    }
    aucunScore();
}

TEST_F(Apprentissage, theKindLastUsedIsTheKindOfTheNextEntryButNotOfASeries) {
    EXPECT_TRUE(clic(f().Button6));
    EXPECT_TRUE(clic(f().Button10));
    EXPECT_TRUE(clic(f().BitBtn6));
    EXPECT_EQ(f().etat.typeBoulier, 3);
    EXPECT_TRUE(f().Quinte1.visible());

    EXPECT_TRUE(clic(f().Button4));
    EXPECT_TRUE(clic(f().Button10));
    EXPECT_TRUE(clic(f().BitBtn6));
    EXPECT_EQ(f().etat.typeBoulier, 2);
    EXPECT_FALSE(f().Quinte1.visible());

    // Level 7 plays on the first abacus, with "Vérifier" back in place.
    EXPECT_TRUE(clic(f().Button10));
    ASSERT_NO_FATAL_FAILURE(choisir());
    EXPECT_TRUE(clic(f().BitBtn1));
    EXPECT_TRUE(clic(f().commence));
    EXPECT_EQ(f().etat.typeBoulier, 1);
    EXPECT_TRUE(f().BitBtn5.visible());
    EXPECT_TRUE(f().BitBtn5.enabled());
}

// "Lire 2" needs two groups of beads, which the first abacus does not have: each excludes
// the other, step by step.
TEST_F(Apprentissage, lire2AndTheFirstAbacusExcludeEachOther) {
    struct Pas {
        const char* bouton;
        bool lire2Actif;     // Button9
        bool boulier1Actif;  // Button3
    };
    const std::vector<Pas> pas{
        {"Button3", false, true}, {"Button4", true, true},  {"Button3", false, true},
        {"Button6", true, true},  {"Button9", true, false}, {"Button7", true, true},
        {"Button9", true, false}, {"Button4", true, false}, {"Button8", true, true},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.bouton);
        EXPECT_TRUE(clic(f().form.get<tk::Button>(p.bouton)));
        EXPECT_EQ(f().Button9.enabled(), p.lire2Actif);
        EXPECT_EQ(f().Button3.enabled(), p.boulier1Actif);
    }
    // Disabled, the buttons take no click.
    EXPECT_TRUE(clic(f().Button9));
    EXPECT_FALSE(clic(f().Button3));
    EXPECT_EQ(f().etat.typeBoulier, 2);
    EXPECT_TRUE(clic(f().Button7));
    EXPECT_TRUE(clic(f().Button3));
    EXPECT_FALSE(clic(f().Button9));
    EXPECT_EQ(f().etat.typeBoulier, 1);
}

TEST_F(Apprentissage, aRightTypedAnswerTurnsTheFrameLimeAndEnterScoresNothing) {
    EXPECT_TRUE(clic(f().Button7));
    const int propose = f().etat.nombrePropose;
    ASSERT_GE(propose, 1);
    ASSERT_LE(propose, 10);

    EXPECT_TRUE(app.type(f().Edit1, std::to_string(propose % 10 + 1)));
    EXPECT_EQ(f().Shape1.brushColor(), orange);
    EXPECT_TRUE(app.pressKey(f().Edit1, 8));
    if (propose == 9) {
        EXPECT_TRUE(app.pressKey(f().Edit1, 8));
    }
    EXPECT_TRUE(app.type(f().Edit1, std::to_string(propose)));
    EXPECT_EQ(f().Shape1.brushColor(), tk::clLime);

    EXPECT_TRUE(app.pressKey(f().Edit1, U'\r'));
    f().BitBtn5Click();
    app.advance(2s);
    EXPECT_EQ(f().etat.nombrePropose, propose);
    EXPECT_EQ(f().Edit1.text(), std::to_string(propose));
    EXPECT_EQ(f().Shape1.brushColor(), tk::clLime);
    EXPECT_EQ(app.messages(), std::vector<std::string>{});
    aucunScore();
}

TEST_F(Apprentissage, aBuiltNumberHandedInWithTheThumbTurnsTheFrameLimeAndScoresNothing) {
    EXPECT_TRUE(clic(f().Button6));
    EXPECT_TRUE(clic(f().Button8));
    const int propose = f().etat.nombrePropose;
    EXPECT_EQ(f().LabelAffichage1.caption(), std::to_string(propose));
    ASSERT_NO_FATAL_FAILURE(construire(propose));
    EXPECT_TRUE(clic(f().Image11));
    EXPECT_EQ(f().Shape1.brushColor(), tk::clLime);
    app.advance(2s);
    EXPECT_EQ(f().etat.nombrePropose, propose);
    aucunScore();
}

TEST_F(Apprentissage, aKindChosenDuringRepresenterShowsZeroAndTheBeadsStillMove) {
    EXPECT_TRUE(clic(f().Button8));
    ASSERT_GE(f().etat.nombrePropose, 1);
    EXPECT_TRUE(clic(f().Button4));

    EXPECT_EQ(f().LabelAffichage1.caption(), "0");
    EXPECT_TRUE(f().LabelAffichage1.visible());
    EXPECT_TRUE(f().Image11.visible());
    EXPECT_EQ(f().Shape1.brushColor(), tk::clWhite);
    // No bead is active and the number is 0: the thumb says right.
    EXPECT_TRUE(clic(f().Image11));
    EXPECT_EQ(f().Shape1.brushColor(), tk::clLime);

    EXPECT_TRUE(clic(f().Image8));
    EXPECT_EQ(f().Image6.hint(), "1");
    EXPECT_EQ(f().Image8.hint(), "1");
    EXPECT_TRUE(clic(f().Image11));
    EXPECT_EQ(f().Shape1.brushColor(), orange);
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
    for (const Cas& c :
         {Cas{"Button4", "Shape4", 99}, Cas{"Button6", "Shape4", 188}, Cas{"Button3", "Shape4", 15},
          Cas{"Button8", "Shape5", 315}, Cas{"Button6", "Shape4", 188},
          Cas{"Button9", "Shape5", 200}, Cas{"Button7", "Shape5", 85}}) {
        SCOPED_TRACE(c.bouton);
        EXPECT_TRUE(clic(f().form.get<tk::Button>(c.bouton)));
        EXPECT_EQ(f().form.get<tk::Shape>(c.marqueur).left(), c.gauche);
    }
}

TEST_F(Apprentissage, leavingRestoresTheEntryScreenAndVerifier) {
    EXPECT_TRUE(clic(f().Button6));
    EXPECT_TRUE(clic(f().Button9));
    ASSERT_TRUE(app.type(f().Edit1, std::to_string(f().etat.nombrePropose)));
    ASSERT_EQ(f().Shape1.brushColor(), tk::clLime);

    EXPECT_TRUE(clic(f().Button10));

    EXPECT_EQ(ecran(), ecranEntree);
    EXPECT_TRUE(f().BitBtn5.visible());
    EXPECT_EQ(f().etat.modeApprentissage, 0);
    EXPECT_EQ(f().Edit1.text(), "");
    EXPECT_EQ(f().etat.nombrePropose, 0);
    EXPECT_EQ(f().LabelAffichage1.caption(), "0");
    EXPECT_EQ(f().Shape1.brushColor(), tk::clWhite);
    EXPECT_EQ(f().etat.typeBoulierApprentissage, 3);
    EXPECT_TRUE(f().BitBtn1.enabled());
    aucunScore();
}

}  // namespace
