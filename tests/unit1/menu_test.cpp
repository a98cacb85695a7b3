/*
 * Checks the menu commands from six starting screens against one table, then looks closer at a few
 * of them. A row deposits a pupil's file, starts the program, leads it to a screen with a given
 * score, clicks one item and compares screen, clock, buttons, level, points and file. The later
 * tests cover the pause after a right answer, the order of steps when quitting, the About box, and
 * the backdrop window with its own button. Two levels must be kept apart: the one in `etat`, and
 * the one in the pupil's file, which a move by the menu alone does not change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "fixture.h"
#include "unit1/settings.h"

namespace {

using namespace std::chrono_literals;

enum class Commande { NiveauPrecedent, NiveauSuivant, ChangerDeJoueur, Quitter };

class Menu : public JeuDeTest {
protected:
    // `Quitter` leaves the switch and reaches the final return, so each path gives back a
    // reference. With no default label, a compiler can warn when a command is added without its
    // item here.
    tk::MenuItem& item(Commande commande) {
        switch (commande) {
            case Commande::NiveauPrecedent:
                return form1->MenuItem5;
            case Commande::NiveauSuivant:
                return form1->MenuItem7;
            case Commande::ChangerDeJoueur:
                return form1->MenuItem6;
            case Commande::Quitter:
                break;
        }
        return form1->MenuItem4;
    }
};

// The fields up to `commande` set the scene; those from `arrivee` on must hold after the click.
// Rows are filled by position and four neighbouring fields are booleans, so swapping two of those
// fields would compile and quietly change what every row says.
struct CasMenu {
    const char* nom;
    Depart depart;
    int niveau;
    // The rows try both sides of the mark that raises the level when a series is recorded: 10
    // points raise it by one, 9 leave it.
    int points;
    Commande commande;
    // When the level cannot move, the result depends on the screen: the ready screen and a running
    // series stay as they are, but the end panel gives way to the play area at rest. On the end
    // panel the level has already been raised: 31 with 10 points stands at 32, so `NiveauSuivant`
    // leads to rest.
    Ecran arrivee;
    // True where the command leaves a series alone, as `NiveauPrecedent` does at level 1, and also
    // after `Quitter`, which ends the loop but does not stop this clock.
    bool horloge;        // the series clock runs: a series goes on
    bool verifierActif;  // BitBtn5 enabled
    bool verifierVisible;
    bool termine;  // the event loop was told to stop
    // The level in `etat`. When a series is left, recording comes first and the move second: from
    // 1 with 10 points, recording gives 2 and `NiveauSuivant` gives 3. From 31 the same steps give
    // 32, then 33, which is played as 29. From 32 with 10 points, `NiveauPrecedent` goes up to 33
    // and back to 32.
    int niveauApres;
    // Back to 0 once a series is left, but kept where the level cannot move. That is judged before
    // any recording: at 32 with 10 points, `NiveauSuivant` does nothing, so the series goes on
    // with its 10 points and no line is written.
    int pointsApres;
    // Carries the level set by recording, not the one reached through the menu: from 1 with 10
    // points, `NiveauSuivant` leaves 2 in the file while `etat` is at 3. The file can hold 33, one
    // above the last level, after 10 points at 32.
    std::vector<std::string> fichier;  // the pupil's file afterwards
};

// A failing row prints by its name.
void PrintTo(const CasMenu& c, std::ostream* out) {
    *out << c.nom;
}

class CommandesDuMenu : public Menu, public ::testing::WithParamInterface<CasMenu> {};

// Every command of the menu from every screen, the one table of what it does.
TEST_P(CommandesDuMenu, actOnEachScreenAsTheCommandTableSays) {
    const CasMenu& c = GetParam();
    deposerEleve(eleve, std::to_string(c.niveau));
    demarrer();
    ASSERT_NO_FATAL_FAILURE(allerA(c.depart, c.points));
    // Messages shown on the way to the screen are left out, so the check below concerns the
    // command alone. `app.errors()` is compared whole and so covers the way there too.
    const std::size_t messagesAvant = app.messages().size();

    // The click must be accepted even where the command does nothing, so a row without effect
    // cannot be put down to a refused click.
    EXPECT_TRUE(app.click(item(c.commande)));

    EXPECT_EQ(ecran(), c.arrivee);
    EXPECT_EQ(form1->Timer2.enabled(), c.horloge);
    EXPECT_EQ(form1->BitBtn5.enabled(), c.verifierActif);
    EXPECT_EQ(form1->BitBtn5.visible(), c.verifierVisible);
    EXPECT_EQ(app.terminated(), c.termine);
    EXPECT_EQ(form1->etat.niveau, c.niveauApres);
    EXPECT_EQ(form1->etat.points, c.pointsApres);
    EXPECT_EQ(lignesDuFichier(), c.fichier);
    const std::vector<std::string> nouveaux(app.messages().begin() + messagesAvant,
                                            app.messages().end());
    EXPECT_EQ(nouveaux, std::vector<std::string>{});
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

using D = Depart;
using C = Commande;
constexpr bool oui = true;
constexpr bool non = false;
using M = CasMenu;

// The file of a pupil with no recorded series. Whole vectors are compared, so one line too many
// fails as well as a wrong one.
std::vector<std::string> fichierNiveau(const char* niveau) {
    return {"Ton niveau :", niveau, "Tes résultats :"};
}
// One recorded series adds one line after the results heading. That line names the level the
// series was played at, so after 10 points it says 1 while the level line says 2. Its numbers are
// the range of that level, such as 5 to 10 for level 31.
std::vector<std::string> fichierNiveau(const char* niveau, const char* resultat) {
    return {"Ton niveau :", niveau, "Tes résultats :", resultat};
}

// Each row: name, screen, pupil's level, points scored, command; then the screen after, the
// series clock running, BitBtn5 enabled, BitBtn5 shown, the program ended, the level after,
// the points after, the pupil's file.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TableDesCommandes, CommandesDuMenu,
    ::testing::Values(
        // The entry screen: level commands do nothing at all, even where the level could move.
        M{"entree_31_precedent", D::Entree, 31, 0, C::NiveauPrecedent,
          ecranEntree, non, non, oui, non, 31, 0, fichierNiveau("31")},
        M{"entree_31_suivant", D::Entree, 31, 0, C::NiveauSuivant,
          ecranEntree, non, non, oui, non, 31, 0, fichierNiveau("31")},
        M{"entree_31_changerDeJoueur", D::Entree, 31, 0, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 31, 0, fichierNiveau("31")},
        M{"entree_5_changerDeJoueur", D::Entree, 5, 0, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 5, 0, fichierNiveau("5")},
        M{"entree_5_quitter", D::Entree, 5, 0, C::Quitter,
          ecranEntree, non, non, oui, oui, 5, 0, fichierNiveau("5")},
        // The ready screen.
        M{"pret_1_precedent", D::Pret, 1, 0, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 1, 0, fichierNiveau("1")},
        M{"pret_32_precedent", D::Pret, 32, 0, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 31, 0, fichierNiveau("32")},
        M{"pret_31_suivant", D::Pret, 31, 0, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 32, 0, fichierNiveau("31")},
        M{"pret_32_suivant", D::Pret, 32, 0, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 32, 0, fichierNiveau("32")},
        M{"pret_31_changerDeJoueur", D::Pret, 31, 0, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 31, 0, fichierNiveau("31")},
        M{"pret_5_precedent", D::Pret, 5, 0, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 4, 0, fichierNiveau("5")},
        M{"pret_5_suivant", D::Pret, 5, 0, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 6, 0, fichierNiveau("5")},
        M{"pret_5_changerDeJoueur", D::Pret, 5, 0, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 5, 0, fichierNiveau("5")},
        M{"pret_5_quitter", D::Pret, 5, 0, C::Quitter,
          ecranPret, non, non, oui, oui, 5, 0, fichierNiveau("5")},
        // A running series: where the level cannot move it goes on, points and all. A series
        // without a point is not recorded.
        M{"serie_1_10points_precedent", D::Serie, 1, 10, C::NiveauPrecedent,
          ecranSerie, oui, oui, oui, non, 1, 10, fichierNiveau("1")},
        M{"serie_32_10points_suivant", D::Serie, 32, 10, C::NiveauSuivant,
          ecranSerie, oui, oui, oui, non, 32, 10, fichierNiveau("32")},
        M{"serie_31_0points_suivant", D::Serie, 31, 0, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 32, 0, fichierNiveau("31")},
        M{"serie_31_9points_suivant", D::Serie, 31, 9, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 32, 0,
          fichierNiveau("31", "05/03/2013 -> Niveau 31. Nombres 5 à 10 : 9 point(s).")},
        M{"serie_31_10points_suivant_joue29", D::Serie, 31, 10, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 29, 0,
          fichierNiveau("32", "05/03/2013 -> Niveau 31. Nombres 5 à 10 : 10 point(s).")},
        M{"serie_1_9points_suivant", D::Serie, 1, 9, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 2, 0,
          fichierNiveau("1", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 9 point(s).")},
        M{"serie_1_10points_suivant_deuxPlusHaut", D::Serie, 1, 10, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 3, 0,
          fichierNiveau("2", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 10 point(s).")},
        M{"serie_32_9points_precedent", D::Serie, 32, 9, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 31, 0,
          fichierNiveau("32", "05/03/2013 -> Niveau 32. Nombres 2 à 10 : 9 point(s).")},
        M{"serie_32_10points_precedent_memeNiveau", D::Serie, 32, 10, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 32, 0,
          fichierNiveau("33", "05/03/2013 -> Niveau 32. Nombres 2 à 10 : 10 point(s).")},
        M{"serie_31_0points_changerDeJoueur", D::Serie, 31, 0, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 31, 0, fichierNiveau("31")},
        M{"serie_31_9points_changerDeJoueur", D::Serie, 31, 9, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 31, 0,
          fichierNiveau("31", "05/03/2013 -> Niveau 31. Nombres 5 à 10 : 9 point(s).")},
        M{"serie_31_10points_changerDeJoueur", D::Serie, 31, 10, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 32, 0,
          fichierNiveau("32", "05/03/2013 -> Niveau 31. Nombres 5 à 10 : 10 point(s).")},
        M{"serie_5_0points_precedent", D::Serie, 5, 0, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 4, 0, fichierNiveau("5")},
        M{"serie_5_0points_suivant", D::Serie, 5, 0, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 6, 0, fichierNiveau("5")},
        M{"serie_5_0points_changerDeJoueur", D::Serie, 5, 0, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 5, 0, fichierNiveau("5")},
        M{"serie_5_0points_quitter", D::Serie, 5, 0, C::Quitter,
          ecranSerie, oui, oui, oui, oui, 5, 0, fichierNiveau("5")},
        // The end panel: the series was recorded when it ended.
        M{"fin_1_10points_suivant_niveauSaute", D::Fin, 1, 10, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 3, 0,
          fichierNiveau("2", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 10 point(s).")},
        M{"fin_1_10points_precedent", D::Fin, 1, 10, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 1, 0,
          fichierNiveau("2", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 10 point(s).")},
        M{"fin_1_9points_precedent_repos", D::Fin, 1, 9, C::NiveauPrecedent,
          ecranRepos, non, non, oui, non, 1, 0,
          fichierNiveau("1", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 9 point(s).")},
        M{"fin_1_0points_precedent_repos", D::Fin, 1, 0, C::NiveauPrecedent,
          ecranRepos, non, non, oui, non, 1, 0, fichierNiveau("1")},
        M{"fin_32_9points_suivant_repos", D::Fin, 32, 9, C::NiveauSuivant,
          ecranRepos, non, non, oui, non, 32, 0,
          fichierNiveau("32", "05/03/2013 -> Niveau 32. Nombres 2 à 10 : 9 point(s).")},
        M{"fin_31_10points_suivant_repos", D::Fin, 31, 10, C::NiveauSuivant,
          ecranRepos, non, non, oui, non, 32, 0,
          fichierNiveau("32", "05/03/2013 -> Niveau 31. Nombres 5 à 10 : 10 point(s).")},
        M{"fin_32_10points_precedent", D::Fin, 32, 10, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 32, 0,
          fichierNiveau("33", "05/03/2013 -> Niveau 32. Nombres 2 à 10 : 10 point(s).")},
        M{"fin_31_9points_changerDeJoueur", D::Fin, 31, 9, C::ChangerDeJoueur,
          ecranFin, non, non, oui, non, 31, 0,
          fichierNiveau("31", "05/03/2013 -> Niveau 31. Nombres 5 à 10 : 9 point(s).")},
        M{"fin_5_0points_precedent", D::Fin, 5, 0, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 4, 0, fichierNiveau("5")},
        M{"fin_5_0points_suivant", D::Fin, 5, 0, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 6, 0, fichierNiveau("5")},
        M{"fin_32_0points_suivant_repos", D::Fin, 32, 0, C::NiveauSuivant,
          ecranRepos, non, non, oui, non, 32, 0, fichierNiveau("32")},
        M{"fin_5_0points_quitter", D::Fin, 5, 0, C::Quitter,
          ecranFin, non, non, oui, oui, 5, 0, fichierNiveau("5")},
        // The play area at rest.
        M{"repos_1_precedent", D::Repos, 1, 0, C::NiveauPrecedent,
          ecranRepos, non, non, oui, non, 1, 0, fichierNiveau("1")},
        M{"repos_1_suivant", D::Repos, 1, 0, C::NiveauSuivant,
          ecranPret, non, non, oui, non, 2, 0, fichierNiveau("1")},
        M{"repos_32_precedent", D::Repos, 32, 0, C::NiveauPrecedent,
          ecranPret, non, non, oui, non, 31, 0, fichierNiveau("32")},
        M{"repos_32_suivant", D::Repos, 32, 0, C::NiveauSuivant,
          ecranRepos, non, non, oui, non, 32, 0, fichierNiveau("32")},
        M{"repos_32_changerDeJoueur", D::Repos, 32, 0, C::ChangerDeJoueur,
          ecranEntree, non, non, oui, non, 32, 0, fichierNiveau("32")},
        M{"repos_1_quitter", D::Repos, 1, 0, C::Quitter,
          ecranRepos, non, non, oui, oui, 1, 0, fichierNiveau("1")},
        // Learning mode: nothing but "Quitter".
        M{"apprentissage_31_precedent", D::Apprentissage, 31, 0, C::NiveauPrecedent,
          ecranApprentissage, non, non, non, non, 31, 0, fichierNiveau("31")},
        M{"apprentissage_31_suivant", D::Apprentissage, 31, 0, C::NiveauSuivant,
          ecranApprentissage, non, non, non, non, 31, 0, fichierNiveau("31")},
        M{"apprentissage_31_changerDeJoueur", D::Apprentissage, 31, 0, C::ChangerDeJoueur,
          ecranApprentissage, non, non, non, non, 31, 0, fichierNiveau("31")},
        M{"apprentissage_5_quitter", D::Apprentissage, 5, 0, C::Quitter,
          ecranApprentissage, non, non, non, oui, 5, 0, fichierNiveau("5")}),
    [](const auto& info) { return std::string(info.param.nom); });
// clang-format on

TEST_F(Menu, changingPlayerDuringThePauseStopsBothClocksAndNoNumberFollows) {
    deposerEleve(eleve, "1");
    demarrer();
    allerSerie();
    // A right answer opens a pause in which `Timer3` runs before the next number. The check that
    // it is enabled makes sure the click below falls inside that pause.
    ASSERT_NO_FATAL_FAILURE(repondreJuste());
    ASSERT_TRUE(form1->Timer3.enabled());
    const int propose = form1->etat.nombrePropose;

    EXPECT_TRUE(app.click(form1->MenuItem6));
    EXPECT_FALSE(form1->Timer2.enabled());
    EXPECT_FALSE(form1->Timer3.enabled());
    EXPECT_FALSE(form1->Edit1.enabled());
    EXPECT_FALSE(form1->BitBtn5.enabled());
    // Five seconds give a clock left running the time to fire; the number must still be the one
    // seen before the click.
    app.advance(5s);
    EXPECT_EQ(form1->etat.nombrePropose, propose);
    // Changing player records the series from the pause too: one point is enough for a line, but
    // the level stays 1.
    EXPECT_EQ(lignesDuFichier(),
              fichierNiveau("1", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 1 point(s)."));
}

TEST_F(Menu, quitterRecordsTheSeriesThenEndsTheProgram) {
    deposerEleve(eleve, "1");
    demarrer();
    allerSerie();
    ASSERT_NO_FATAL_FAILURE(marquer(10));
    app.clearLog();

    EXPECT_TRUE(app.click(form1->MenuItem4));

    EXPECT_TRUE(app.terminated());
    const std::string ligne = "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 10 point(s).";
    EXPECT_EQ(lignesDuFichier(), fichierNiveau("2", ligne.c_str()));
    // The reload of the rewritten file shows the line before the loop is told to stop.
    const auto& log = app.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Application.Terminate");
    // The last entry is already known to be the stop, so finding the added line anywhere shows
    // that the file was rewritten and reloaded before it. `quoted` gives the text the form it has
    // in the log.
    const auto rechargee = std::find(log.begin(), log.end(),
                                     "ListBox1.Items.Add(" + tk::recording::quoted(ligne) + ")");
    EXPECT_NE(rechargee, log.end());
    // The loop has been told to stop, so closing the window is refused. The second comparison
    // shows that the series is not recorded again: a repeat would add a line.
    EXPECT_FALSE(app.closeWindow(form1->Form1));
    EXPECT_EQ(lignesDuFichier(), fichierNiveau("2", ligne.c_str()));
}

// The About box: one message whose second line is the author's address, and nothing else.
class APropos : public Menu, public ::testing::WithParamInterface<Depart> {};

TEST_P(APropos, showsTheAuthorsAddressAndChangesNothing) {
    deposerEleve(eleve, "1");
    demarrer();
    ASSERT_NO_FATAL_FAILURE(allerA(GetParam(), 3));
    const Ecran avant = ecran();
    // A copy, not a reference: bound to the form's own state, the comparisons below would set each
    // field against itself.
    const GameState etat = form1->etat;
    const auto contenu = lignesDuFichier();
    const std::size_t messages = app.messages().size();
    app.clearLog();

    EXPECT_TRUE(app.click(form1->MenuItem2));

    ASSERT_EQ(app.messages().size(), messages + 1);
    const std::string& texte = app.messages().back();
    // All that follows the first break must equal the address, so a third line or trailing text
    // would fail.
    const auto saut = texte.find('\r');
    ASSERT_NE(saut, std::string::npos) << texte;
    EXPECT_EQ(texte.substr(saut + 1), reglages::courrielAuteur);
    // One entry means that nothing else was logged, such as a clock being stopped. `rfind` with
    // position 0 then tests that this entry begins with the message call.
    ASSERT_EQ(app.log().size(), 1u) << "the box alone";
    EXPECT_EQ(app.log().front().rfind("ShowMessage(", 0), 0u) << app.log().front();
    EXPECT_EQ(ecran(), avant);
    EXPECT_EQ(form1->etat.niveau, etat.niveau);
    EXPECT_EQ(form1->etat.points, etat.points);
    EXPECT_EQ(form1->etat.nombrePropose, etat.nombrePropose);
    EXPECT_EQ(form1->etat.modeApprentissage, etat.modeApprentissage);
    EXPECT_EQ(lignesDuFichier(), contenu);
    EXPECT_FALSE(app.terminated());
}

// googletest builds the test names from this, and they must be unique. A new screen without its
// own case would also get "apprentissage" and clash with the last one.
std::string nomEcran(const ::testing::TestParamInfo<Depart>& info) {
    switch (info.param) {
        case Depart::Entree:
            return "entree";
        case Depart::Pret:
            return "pret";
        case Depart::Serie:
            return "serie";
        case Depart::Fin:
            return "fin";
        case Depart::Repos:
            return "repos";
        case Depart::Apprentissage:
            break;
    }
    return "apprentissage";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, APropos,
                         ::testing::Values(Depart::Entree, Depart::Pret, Depart::Serie, Depart::Fin,
                                           Depart::Repos, Depart::Apprentissage),
                         nomEcran);

// The backdrop: "Fond plein écran" puts it in front, "Clic !" brings the main window back in
// front of it at the top-left corner, "Normal" hides it.
class FondPleinEcran : public Menu {
protected:
    void SetUp() override {
        deposerEleve(eleve, "1");
        demarrer();
    }
    tk::Window& principale() { return form1->Form1; }
    tk::Window& fond() { return jeu->form2.Form2; }
};

TEST_F(FondPleinEcran, fondPleinEcranShowsTheBackdropInFrontAndNormalHidesIt) {
    // Noted before the backdrop appears: without "Clic !" the main window must be found where it
    // stood, not in the corner.
    const int gauche = principale().left();
    const int haut = principale().top();
    EXPECT_FALSE(fond().visible());

    EXPECT_TRUE(app.click(form1->MenuItem9));
    EXPECT_TRUE(fond().visible());
    EXPECT_EQ(app.frontWindow(), &fond());
    EXPECT_EQ(fond().width(), 1024);
    EXPECT_EQ(fond().height(), 768);

    EXPECT_TRUE(app.click(form1->MenuItem10));
    EXPECT_FALSE(fond().visible());
    EXPECT_TRUE(principale().visible());
    EXPECT_EQ(app.frontWindow(), &principale());
    EXPECT_EQ(principale().left(), gauche);
    EXPECT_EQ(principale().top(), haut);
}

class Clic : public FondPleinEcran, public ::testing::WithParamInterface<bool> {};

// The parameter says whether the main window is minimised when the button is clicked. Both cases
// must end alike, in the corner, in front and not minimised; they differ in whether `Restore` is
// called on the way.
TEST_P(Clic, bringsTheMainWindowToTheCornerInFrontOfTheBackdrop) {
    const bool reduite = GetParam();
    // A window already at the left edge would let the later check of `left` pass without any move.
    ASSERT_NE(principale().left(), 0);
    EXPECT_TRUE(app.click(form1->MenuItem9));
    ASSERT_EQ(app.frontWindow(), &fond());
    // The cast reaches `setMinimized` on the recording window. It is static, so nothing checks it
    // at run time: it holds only while the test application creates windows of that type.
    static_cast<tk::recording::Window&>(principale()).setMinimized(reduite);
    app.clearLog();

    EXPECT_TRUE(app.click(jeu->form2.Button1));

    EXPECT_EQ(principale().left(), 0);
    EXPECT_EQ(principale().top(), 0);
    EXPECT_FALSE(principale().minimized());
    EXPECT_TRUE(principale().visible());
    EXPECT_EQ(app.frontWindow(), &principale());
    EXPECT_TRUE(fond().visible());
    const auto& log = app.log();
    // Counted from the cleared log: one `Restore` for a minimised window and none for a normal
    // one, which has to reach the corner without it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Form1.Restore"), reduite ? 1 : 0);

    // Shown again, the backdrop covers the main window once more; "Normal" leaves it in the
    // corner.
    EXPECT_TRUE(app.click(form1->MenuItem9));
    EXPECT_EQ(app.frontWindow(), &fond());
    EXPECT_TRUE(app.click(form1->MenuItem10));
    EXPECT_FALSE(fond().visible());
    // `MenuItem10` hides the backdrop but does not put the main window back where it stood before
    // "Clic !".
    EXPECT_EQ(principale().left(), 0);
    EXPECT_EQ(principale().top(), 0);
}

INSTANTIATE_TEST_SUITE_P(NormalOrMinimised, Clic, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "minimised" : "normal");
                         });

}  // namespace
