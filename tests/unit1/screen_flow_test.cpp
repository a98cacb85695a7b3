/*
 * Drives the game from screen to screen and checks where it lands, what runs there and what the
 * pupil's file holds afterwards. The table test puts the pupil's file in place, starts the
 * program, goes to the row's departure screen, produces one event and compares the state with the
 * row. The other tests follow longer paths through the end panel, the closing of the window, a
 * change of player and a level command. A pupil's file has to exist before the pupil is chosen,
 * and time passes on a virtual clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace std::chrono_literals;

// A value is one gesture on the window, except CentiemeTop, which is time running out. A value
// added here needs its case in produire.
enum class Evenement {
    Jouer,
    ModeApprentissage,
    Sortie,
    Commencer,
    CentiemeTop,
    Continuer,
    AutreJoueur,
    QuitterFin,
    FermerFenetre,
};

// One row of the screen flow: where the pupil is, what happens, and the screen that follows.
struct Transition {
    // Also becomes the test's name in GoogleTest, so it has to be unique in the table and hold
    // nothing but letters, digits and underscores.
    const char* nom;
    Depart depart;
    int niveau;  // the pupil's level in the file
    Evenement evenement;
    Ecran arrivee;
    int niveauApres;
    bool horloge;        // Timer2 running
    bool verifierActif;  // BitBtn5 enabled
    bool verifierVisible;
    bool termine;  // the event loop was told to stop
    // A null pointer means that the event must show no message: the test then expects an empty
    // list, and one extra message fails the row.
    const char* message;
};

// A failing row prints by its name.
void PrintTo(const Transition& c, std::ostream* out) {
    *out << c.nom;
}

class FluxEcrans : public JeuDeTest, public ::testing::WithParamInterface<Transition> {
protected:
    // A failed ASSERT leaves this function but not the test that called it. The caller therefore
    // wraps the call in ASSERT_NO_FATAL_FAILURE, or its checks would go on from the wrong state.
    void produire(Evenement evenement) {
        switch (evenement) {
            case Evenement::Jouer:
                EXPECT_TRUE(app.click(form1->BitBtn1));
                break;
            case Evenement::ModeApprentissage:
                EXPECT_TRUE(app.click(form1->BitBtn6));
                break;
            case Evenement::Sortie:
                EXPECT_TRUE(app.click(form1->Button10));
                break;
            case Evenement::Commencer:
                EXPECT_TRUE(app.click(form1->commence));
                break;
            case Evenement::CentiemeTop:
                // A level-1 series lasts 100 ticks of 500 ms.
                app.advance(49'999ms);
                // At 49 999 ms the clock has ticked 99 times, the last at 49 500, so the series
                // must still be on; one more millisecond brings the hundredth tick. This holds if
                // allerA let no time pass once the series had begun.
                ASSERT_TRUE(form1->Timer2.enabled());
                ASSERT_EQ(ecran(), ecranSerie);
                app.advance(1ms);
                break;
            case Evenement::Continuer:
                EXPECT_TRUE(app.click(form1->BitBtn2));
                break;
            case Evenement::AutreJoueur:
                EXPECT_TRUE(app.click(form1->BitBtn3));
                break;
            case Evenement::QuitterFin:
                EXPECT_TRUE(app.click(form1->BitBtn4));
                break;
            case Evenement::FermerFenetre:
                EXPECT_TRUE(app.closeWindow(form1->Form1));
                break;
        }
    }
};

TEST_P(FluxEcrans, eachEventLeadsToTheScreenOfTheFlow) {
    const Transition& t = GetParam();
    deposerEleve(eleve, std::to_string(t.niveau));
    demarrer();
    ASSERT_NO_FATAL_FAILURE(allerA(t.depart));
    // Counted after the way to the departure screen, so that messages shown on that way are not
    // charged to the event.
    const std::size_t messagesAvant = app.messages().size();

    ASSERT_NO_FATAL_FAILURE(produire(t.evenement));

    // Closing the window leaves ecran() on the panel that was showing, so the FermerFenetre rows
    // have the same screen before and after and rely on termine.
    EXPECT_EQ(ecran(), t.arrivee);
    EXPECT_EQ(form1->etat.niveau, t.niveauApres);
    // The serie_fermer row expects the clock still enabled: closing stops the event loop and does
    // not switch Timer2 off.
    EXPECT_EQ(form1->Timer2.enabled(), t.horloge);
    EXPECT_EQ(form1->BitBtn5.enabled(), t.verifierActif);
    EXPECT_EQ(form1->BitBtn5.visible(), t.verifierVisible);
    EXPECT_EQ(app.terminated(), t.termine);
    const std::vector<std::string> nouveaux(app.messages().begin() + messagesAvant,
                                            app.messages().end());
    EXPECT_EQ(nouveaux,
              t.message ? std::vector<std::string>{t.message} : std::vector<std::string>{});
}

constexpr bool oui = true;
constexpr bool non = false;
using D = Depart;
using E = Evenement;
using T = Transition;

// The menu's commands have their own table, in menu_test.cpp.
// Each row: name, screen, pupil's level, event; then the screen after, the level after, Timer2
// running, BitBtn5 enabled, BitBtn5 shown, the program ended, the message shown.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TableDesEcrans, FluxEcrans,
    ::testing::Values(
        T{"entree_jouer", D::Entree, 5, E::Jouer,
          ecranPret, 5, non, non, oui, non, nullptr},
        T{"entree_modeApprentissage", D::Entree, 5, E::ModeApprentissage,
          ecranApprentissage, 5, non, non, non, non, nullptr},
        T{"apprentissage_sortie", D::Apprentissage, 5, E::Sortie,
          ecranEntree, 5, non, non, oui, non, nullptr},
        T{"pret_commencer", D::Pret, 5, E::Commencer,
          ecranSerie, 5, oui, oui, oui, non, nullptr},
        T{"serie_centiemeTop", D::Serie, 1, E::CentiemeTop,
          ecranFin, 1, non, non, oui, non, "C'est fini pour cette fois."},
        T{"fin_continuer", D::Fin, 5, E::Continuer,
          ecranPret, 5, non, non, oui, non, nullptr},
        T{"fin_autreJoueur", D::Fin, 5, E::AutreJoueur,
          ecranEntree, 5, non, non, oui, non, nullptr},
        T{"fin_quitter", D::Fin, 5, E::QuitterFin,
          ecranFin, 5, non, non, oui, oui, nullptr},
        T{"entree_fermer", D::Entree, 5, E::FermerFenetre,
          ecranEntree, 5, non, non, oui, oui, nullptr},
        T{"pret_fermer", D::Pret, 5, E::FermerFenetre,
          ecranPret, 5, non, non, oui, oui, nullptr},
        T{"serie_fermer", D::Serie, 5, E::FermerFenetre,
          ecranSerie, 5, oui, oui, oui, oui, nullptr},
        T{"fin_fermer", D::Fin, 5, E::FermerFenetre,
          ecranFin, 5, non, non, oui, oui, nullptr},
        T{"repos_fermer", D::Repos, 32, E::FermerFenetre,
          ecranRepos, 32, non, non, oui, oui, nullptr},
        T{"apprentissage_fermer", D::Apprentissage, 5, E::FermerFenetre,
          ecranApprentissage, 5, non, non, non, oui, nullptr}),
    [](const auto& info) { return std::string(info.param.nom); });
// clang-format on

class Fin : public JeuDeTest {
protected:
    // Starts the program with Lucas's file at level 1 and nobody chosen yet. At that level a
    // series lasts 50 seconds and ten points pass it, which the tests below build on.
    void SetUp() override {
        deposerEleve(eleve, "1");
        demarrer();
    }
};

TEST_F(Fin, closingOnTheEntryScreenBeforeAnySeriesWritesNothing) {
    // Taken before the choice and not after it, so that a write made by choosing the player would
    // show too.
    const auto avant = lignesDuFichier();
    choisir();
    EXPECT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_TRUE(app.terminated());
    EXPECT_FALSE(form1->Form1.visible());
    EXPECT_EQ(lignesDuFichier(), avant);
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

// Four points fall short of ten, so the level line stays at 1 and one result line is added.
// Checking the file before the click as well as after ties a difference to the button alone.
TEST_F(Fin, quittingFromTheEndPanelRecordsNothingMore) {
    allerSerie();
    ASSERT_NO_FATAL_FAILURE(marquer(4));
    finirSerie();
    const std::vector<std::string> enregistre{
        "Ton niveau :", "1",
        "Tes résultats :", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 4 point(s)."};
    ASSERT_EQ(lignesDuFichier(), enregistre);
    EXPECT_TRUE(app.click(form1->BitBtn4));
    EXPECT_TRUE(app.terminated());
    EXPECT_EQ(lignesDuFichier(), enregistre);
}

TEST_F(Fin, closingRightAfterTheEndOfASeriesWritesNothingMore) {
    allerSerie();
    ASSERT_NO_FATAL_FAILURE(marquer(10));
    finirSerie();
    const auto enregistre = lignesDuFichier();
    // Two headings, the level and one result line make four. Without this check, two empty files
    // would compare equal below.
    ASSERT_EQ(enregistre.size(), 4u);
    EXPECT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(lignesDuFichier(), enregistre);
}

// Closing breaks the series off, yet it counts exactly as if it had run to its end.
struct Interruption {
    const char* nom;
    int points;
    std::vector<std::string> fichier;
};

void PrintTo(const Interruption& c, std::ostream* out) {
    *out << c.nom;
}

class FermetureEnCours : public JeuDeTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(FermetureEnCours, closingMidSeriesRecordsItLikeAFinishedSeries) {
    const Interruption& c = GetParam();
    deposerEleve(eleve, "1");
    demarrer();
    allerSerie();
    ASSERT_NO_FATAL_FAILURE(marquer(c.points));
    app.advance(10s);
    EXPECT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_TRUE(app.terminated());
    EXPECT_EQ(lignesDuFichier(), c.fichier);
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

// The rows sit on either side of the threshold: 9 points keep level 1, 10 write level 2. The
// result line names level 1 in both, because it tells the level played and not the one reached.
INSTANTIATE_TEST_SUITE_P(
    PassOrNot, FermetureEnCours,
    ::testing::Values(Interruption{"nine_points_stays",
                                   9,
                                   {"Ton niveau :", "1", "Tes résultats :",
                                    "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 9 point(s)."}},
                      Interruption{"ten_points_passes",
                                   10,
                                   {"Ton niveau :", "2", "Tes résultats :",
                                    "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 10 point(s)."}}),
    [](const auto& info) { return std::string(info.param.nom); });

struct Suite {
    const char* nom;
    int points;
    int niveau;
};

void PrintTo(const Suite& c, std::ostream* out) {
    *out << c.nom;
}

class Continuer : public JeuDeTest, public ::testing::WithParamInterface<Suite> {};

TEST_P(Continuer, showsTheReadyScreenAtTheLevelTheSeriesLeft) {
    const Suite& c = GetParam();
    deposerEleve(eleve, "1");
    demarrer();
    allerSerie();
    ASSERT_NO_FATAL_FAILURE(marquer(c.points));
    finirSerie();
    EXPECT_TRUE(app.click(form1->BitBtn2));
    EXPECT_EQ(ecran(), ecranPret);
    EXPECT_EQ(form1->etat.niveau, c.niveau);
    EXPECT_EQ(form1->Label6.caption(), "Lucas, tu es au niveau " + std::to_string(c.niveau) + ".");
    EXPECT_EQ(form1->etat.points, 0);
}

INSTANTIATE_TEST_SUITE_P(TenPointsPass, Continuer,
                         ::testing::Values(Suite{"ten_points_next_level", 10, 2},
                                           Suite{"nine_points_same_level", 9, 1}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Fin, afterAnotherPlayerJouerStaysDisabledUntilAPlayerIsChosen) {
    // Emma's file is added after the start, which is early enough because she is chosen later. Her
    // level 4 differs from Lucas's 1, so the last check tells whose file was read.
    deposerEleve("Emma", "4");
    allerSerie();
    finirSerie();
    EXPECT_TRUE(app.click(form1->BitBtn3));
    ASSERT_EQ(ecran(), ecranEntree);
    EXPECT_FALSE(form1->BitBtn1.enabled());
    EXPECT_FALSE(app.click(form1->BitBtn1));
    // Coming back to the entry screen does not clear the previous player's name from the state;
    // that nobody is chosen shows in the disabled button.
    EXPECT_EQ(form1->etat.nomJoueur, "Lucas");
    EXPECT_EQ(ecran(), ecranEntree);

    choisir("Emma");
    EXPECT_TRUE(form1->BitBtn1.enabled());
    EXPECT_TRUE(app.click(form1->BitBtn1));
    EXPECT_EQ(ecran(), ecranPret);
    EXPECT_EQ(form1->etat.niveau, 4);
}

// Back on the entry screen the box still reads Lucas; choosing Lucas again from the list is a
// choice all the same, and "Jouer" comes back.
TEST_F(Fin, choosingOnesOwnNameAgainAfterLeavingPlayEnablesJouer) {
    allerPret();
    // The order matters: the first way plays a series from the ready screen, and the end of the
    // body comes back to that screen, where the second way uses the menu.
    for (const bool autreJoueur : {true, false}) {
        SCOPED_TRACE(autreJoueur ? "Autre joueur" : "Changer de joueur");
        if (autreJoueur) {
            ASSERT_TRUE(app.click(form1->commence));
            finirSerie();
            ASSERT_TRUE(app.click(form1->BitBtn3));
        } else {
            ASSERT_TRUE(app.click(form1->MenuItem6));
        }
        ASSERT_EQ(ecran(), ecranEntree);
        ASSERT_FALSE(form1->BitBtn1.enabled());
        // The box already holds the name to be chosen, so a choice that counted only when the text
        // changes would leave the button disabled.
        ASSERT_EQ(form1->ComboBox1.text(), eleve);

        choisir(eleve);
        EXPECT_TRUE(form1->BitBtn1.enabled());
        ASSERT_TRUE(app.click(form1->BitBtn1));
        ASSERT_EQ(ecran(), ecranPret);
    }
}

// A level command ends the series for good: only "Commencer" starts one again, from zero.
TEST_F(Fin, aSeriesBrokenOffByALevelCommandNeverResumes) {
    allerSerie();
    ASSERT_NO_FATAL_FAILURE(marquer(3));
    EXPECT_TRUE(app.click(form1->MenuItem7));
    ASSERT_EQ(ecran(), ecranPret);
    // Two minutes would be 240 ticks at level 1's 500 ms, more than twice a series; a clock left
    // running would have shown the end message and panel by now.
    app.advance(2min);
    EXPECT_EQ(ecran(), ecranPret);
    EXPECT_EQ(form1->etat.temps, 0);
    EXPECT_EQ(form1->etat.points, 0);
    EXPECT_EQ(app.messages(), std::vector<std::string>{});

    EXPECT_TRUE(app.click(form1->commence));
    EXPECT_TRUE(form1->Timer2.enabled());
    // The command moved the pupil from 1 to 2 although three points pass nothing, and starting
    // again neither moves the level nor brings the three points back.
    EXPECT_EQ(form1->etat.niveau, 2);
    EXPECT_EQ(form1->etat.points, 0);
}

}  // namespace
