/*
 * Drives the game through its controls and checks which phrases its recording voice is asked to
 * say, and when. The parameterised test writes the pupil's level, starts the game, goes to a given
 * stage, counts the phrases already said, produces one event and compares only what was added. The
 * later tests cover what such a list cannot show: the order of speech against boxes and panels in
 * the application's log, the stopping of the voice, and a whole series from its start. The voice
 * belongs to form1, so demarrer() must come before any reading of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"
#include "toolkit/recording/recording.h"

namespace {

using Phrases = std::vector<std::string>;

// A rule event, made by the user's actions on the game's controls.
enum class Evenement {
    Jouer,
    Commencer,
    Continuer,
    AutreJoueurPuisJouer,
    NiveauSuivant,
    FinDeSerie,
    VerifierSansReponse,
    VerifierFaux,
    ApprentissageLire,
    ApprentissageRepresenter,
    ApprentissageLire2,
    ApprentissageBoulier3,
    ClicSurLaConsigne,
    ChangerDeJoueur,
    FermerLaFenetre,
};

struct Cas {
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* nom;
    int niveau;
    Depart depart;
    // Handed to allerA with the stage. In the table 10 passes a level, while 3 and 4 do not.
    int points;
    Evenement evenement;
    // An empty list is a real expectation: the event must add no phrase.
    Phrases dites;

    // googletest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }
};

class PhraseDite : public JeuDeTest, public ::testing::WithParamInterface<Cas> {
protected:
    // The cast is to a reference, so a voice of another type throws std::bad_cast instead of
    // giving a null pointer.
    tk::recording::Voice& voix() { return dynamic_cast<tk::recording::Voice&>(form1->Voix); }

    // A failed ASSERT only returns from this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void produire(Evenement evenement) {
        // There is no default: a new event without its case here would do nothing, and a row
        // expecting silence would then pass for the wrong reason.
        switch (evenement) {
            case Evenement::Jouer:
                ASSERT_TRUE(app.click(form1->BitBtn1));
                break;
            case Evenement::Commencer:
                ASSERT_TRUE(pilote->commencer());
                break;
            case Evenement::Continuer:
                ASSERT_TRUE(app.click(form1->BitBtn2));
                break;
            // A player is chosen between the two clicks because BitBtn1 is disabled while nobody
            // is chosen.
            case Evenement::AutreJoueurPuisJouer:
                ASSERT_TRUE(app.click(form1->BitBtn3));
                choisir();
                ASSERT_TRUE(app.click(form1->BitBtn1));
                break;
            case Evenement::NiveauSuivant:
                ASSERT_TRUE(app.click(form1->MenuItem7));
                break;
            case Evenement::FinDeSerie:
                finirSerie();
                break;
            case Evenement::VerifierSansReponse:
                ASSERT_TRUE(app.click(form1->BitBtn5));
                break;
            case Evenement::VerifierFaux:
                // Any text makes the box non-empty, which keeps this event apart from the one that
                // says "rien-ecrit".
                ASSERT_TRUE(app.type(form1->Edit1, "0"));
                ASSERT_TRUE(app.click(form1->BitBtn5));
                break;
            case Evenement::ApprentissageLire:
                ASSERT_TRUE(app.click(form1->Button7));
                break;
            case Evenement::ApprentissageRepresenter:
                ASSERT_TRUE(app.click(form1->Button8));
                break;
            case Evenement::ApprentissageLire2:
                // Both clicks fall inside the measured event, so the expected single phrase also
                // means that one of them adds nothing.
                ASSERT_TRUE(app.click(form1->Button4));
                ASSERT_TRUE(app.click(form1->Button9));
                break;
            case Evenement::ApprentissageBoulier3:
                ASSERT_TRUE(app.click(form1->Button6));
                break;
            case Evenement::ClicSurLaConsigne:
                ASSERT_TRUE(app.click(form1->Label1));
                break;
            case Evenement::ChangerDeJoueur:
                ASSERT_TRUE(app.click(form1->MenuItem6));
                break;
            case Evenement::FermerLaFenetre:
                ASSERT_TRUE(app.closeWindow(form1->Form1));
                break;
        }
    }
};

// The phrases said during the event alone, in order: what the start said does not count.
TEST_P(PhraseDite, eachRuleEventSaysItsPhraseOnceAndNothingElse) {
    const Cas& c = GetParam();
    // The level is read from the pupil's file, which must therefore exist before the game starts
    // and the pupil is chosen.
    deposerEleve(eleve, std::to_string(c.niveau));
    demarrer();
    ASSERT_NO_FATAL_FAILURE(allerA(c.depart, c.points));
    // A count stays valid while the list grows, where an iterator might not. If one phrase was
    // said on the way, the comparison starts at the second.
    const auto avant = voix().said().size();

    ASSERT_NO_FATAL_FAILURE(produire(c.evenement));

    const Phrases dites(voix().said().begin() + static_cast<long>(avant), voix().said().end());
    EXPECT_EQ(dites, c.dites);
}

const char* const lire = "consigne-lire";
const char* const representer = "consigne-representer";

// Level 1 expects the reading instruction and level 2 the building one, so 10 points at level 1
// followed by Continuer give "consigne-representer". The end of a series names the level plus one
// on a pass, even 33 after 32, and the same level on a fail: 4 points at level 3 give
// "reste-niveau-3". With 0 points no level is named.
INSTANTIATE_TEST_SUITE_P(
    Evenements, PhraseDite,
    ::testing::Values(
        Cas{"jouerSaysTheReadingInstruction", 1, Depart::Entree, 0, Evenement::Jouer, {lire}},
        Cas{"jouerSaysTheBuildingInstruction",
            2,
            Depart::Entree,
            0,
            Evenement::Jouer,
            {representer}},
        Cas{"commencerSaysNothingMoreInTheSameSeries",
            1,
            Depart::Pret,
            0,
            Evenement::Commencer,
            {}},
        Cas{"continuerAfterAPassSaysTheNextLevelsInstruction",
            1,
            Depart::Fin,
            10,
            Evenement::Continuer,
            {representer}},
        Cas{"anotherPlayerWhoPlaysHearsItAgain",
            1,
            Depart::Fin,
            3,
            Evenement::AutreJoueurPuisJouer,
            {lire}},
        Cas{"theNextLevelFromTheMenuSaysItsInstruction",
            1,
            Depart::Pret,
            0,
            Evenement::NiveauSuivant,
            {representer}},
        Cas{"aPassSaysTheEndThenTheLevelReached",
            1,
            Depart::Serie,
            10,
            Evenement::FinDeSerie,
            {"fini", "bravo-niveau-2"}},
        Cas{"aFailSaysTheEndThenTheLevelKept",
            3,
            Depart::Serie,
            4,
            Evenement::FinDeSerie,
            {"fini", "reste-niveau-3"}},
        Cas{"aPassAtTheLastLevelNamesTheOnePast",
            32,
            Depart::Serie,
            10,
            Evenement::FinDeSerie,
            {"fini", "bravo-niveau-33"}},
        Cas{"aSeriesWithNoPointSaysOnlyTheEnd",
            5,
            Depart::Serie,
            0,
            Evenement::FinDeSerie,
            {"fini"}},
        Cas{"checkingAnEmptyBoxSaysSo",
            1,
            Depart::Serie,
            0,
            Evenement::VerifierSansReponse,
            {"rien-ecrit"}},
        Cas{"aWrongAnswerSaysNothing", 1, Depart::Serie, 0, Evenement::VerifierFaux, {}},
        Cas{"learningReadSaysTheReadingInstruction",
            1,
            Depart::Apprentissage,
            0,
            Evenement::ApprentissageLire,
            {lire}},
        Cas{"learningBuildSaysTheBuildingInstruction",
            1,
            Depart::Apprentissage,
            0,
            Evenement::ApprentissageRepresenter,
            {representer}},
        Cas{"learningReadTwoSaysTheReadingInstruction",
            1,
            Depart::Apprentissage,
            0,
            Evenement::ApprentissageLire2,
            {lire}},
        Cas{"choosingAnAbacusSaysNothing",
            1,
            Depart::Apprentissage,
            0,
            Evenement::ApprentissageBoulier3,
            {}},
        Cas{"aClickOnTheInstructionSaysItAgain",
            2,
            Depart::Serie,
            0,
            Evenement::ClicSurLaConsigne,
            {representer}},
        Cas{"aSeriesRecordedFromTheMenuIsNotSaid",
            1,
            Depart::Serie,
            10,
            Evenement::ChangerDeJoueur,
            {}},
        Cas{"aSeriesRecordedAtTheClosingIsNotSaid",
            1,
            Depart::Serie,
            10,
            Evenement::FermerLaFenetre,
            {}}),
    [](const auto& info) { return std::string(info.param.nom); });

class VoixDuJeu : public JeuDeTest {
protected:
    // Gives the index of the first log line equal to the text. A missing line fails the test here
    // and yields the log's size; EXPECT is used because ASSERT cannot return from a function with
    // a result.
    std::ptrdiff_t position(const std::string& ligne) {
        const auto& log = app.log();
        const auto trouve = std::find(log.begin(), log.end(), ligne);
        EXPECT_NE(trouve, log.end()) << ligne;
        return trouve - log.begin();
    }
};

// The box waits for the pupil; the voice must already be speaking when it opens.
TEST_F(VoixDuJeu, theEndIsSaidBeforeItsBoxOpensAndTheDecisionWhenTheEndPanelShows) {
    deposerEleve(eleve, "1");
    demarrer();
    allerSerie();
    marquer(10);
    // Since position() takes the first match, lines logged on the way to the end must go, or they
    // could be found instead.
    app.clearLog();
    finirSerie();

    // A smaller index means earlier. The log doubles an apostrophe inside quoted text and writes a
    // carriage return as #13, so the searched lines must do the same.
    EXPECT_LT(position("Voix.Say('fini')"),
              position("ShowMessage('C''est fini pour cette fois.')"));
    // The decision must follow both the panel and its caption; the order of those two is left
    // open.
    EXPECT_LT(position("Fini.Visible := true"), position("Voix.Say('bravo-niveau-2')"));
    EXPECT_LT(position("Label4.Caption := 'Bravo !'#13'Tu passes au niveau 2.'"),
              position("Voix.Say('bravo-niveau-2')"));
}

TEST_F(VoixDuJeu, leavingLearningModeStopsTheVoice) {
    deposerEleve(eleve, "1");
    demarrer();
    allerApprentissage();
    ASSERT_TRUE(app.click(form1->Button7));
    // Cleared after the instruction is asked for, so that only a stop caused by leaving is
    // counted, and it must come exactly once.
    app.clearLog();
    ASSERT_TRUE(app.click(form1->Button10));
    EXPECT_EQ(std::count(app.log().begin(), app.log().end(), "Voix.Stop"), 1);
}

// Only the rules' texts are said: no number, whatever the series shows.
TEST_F(VoixDuJeu, aWholeSeriesSaysOnlyTheInstructionTheEndAndTheDecision) {
    deposerEleve(eleve, "2");
    demarrer();
    allerSerie();
    marquer(12);
    finirSerie();
    const auto& voix = dynamic_cast<tk::recording::Voice&>(form1->Voix);
    // The whole list is compared, not a part of it, so starting the game and choosing the pupil
    // must be silent too. With 12 points at level 2, the decision names level 3.
    EXPECT_EQ(voix.said(), (Phrases{representer, "fini", "bravo-niveau-3"}));
}

}  // namespace
