/*
 * Checks what a series leaves behind: the bytes of the pupil's file, the level in the state, and
 * the text and place of Label4. The tests give the points rather than type answers, then end the
 * series by the clock, by a menu command or by closing the window, since each of these records it.
 * A series gets at most one line in the file, and the points go back to zero once the decision is
 * taken. One group makes the write fail and checks that the line follows later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "pupil_fixture.h"

namespace {

using Lignes = std::vector<std::string>;

class ResultatSerie : public JeuDeTest {
protected:
    // Leaves Lucas chosen on the entry screen with play not begun, so a test that goes on by hand
    // clicks BitBtn1 next.
    void eleveAuNiveau(const std::string& niveau) {
        deposerEleve("Lucas", niveau);
        demarrer();
        choisir("Lucas");
    }
};

// The end panel is 363 pixels wide and Label4's font 32 pixels high, 18 pixels a character on
// the recording toolkit: a decision line of 22 characters is 396 wide, so the label's left edge
// is -33 / 2, rounded toward zero: -16; with 23 characters, -51 / 2: -25.
struct Decision {
    const char* nom;
    const char* date;
    const char* niveauFichier;
    int points;
    std::string ligne;
    const char* niveauApres;
    // A carriage return alone separates the two lines. The width behind gauche is that of the
    // second, 22 or 23 characters against 20 or 7 in the first.
    const char* texte;
    int gauche;

    friend void PrintTo(const Decision& d, std::ostream* os) { *os << d.nom; }
};

class DecisionDeFinDeSerie : public ResultatSerie,
                             public ::testing::WithParamInterface<Decision> {};

TEST_P(DecisionDeFinDeSerie, recordsTheLineSetsTheLevelAndCentresTheDecision) {
    const Decision& d = GetParam();
    app.setToday(d.date);
    eleveAuNiveau(d.niveauFichier);
    jouerSerieAvec(d.points);

    EXPECT_EQ(octets("Lucas"), fichierEleve(d.niveauApres, {d.ligne}));
    EXPECT_EQ(std::to_string(form1->etat.niveau), d.niveauApres);
    EXPECT_EQ(form1->Label4.caption(), d.texte);
    EXPECT_EQ(form1->Label4.left(), d.gauche);
    EXPECT_EQ(form1->etat.points, 0);
    EXPECT_EQ(app.errors(), Lignes{});
}

// The rows with 9 and 10 points sit on either side of the pass mark. A result line names the level
// played: in the row at level 7 it says 7 while the level line reads 8. The escapes are the UTF-8
// bytes of à; the space after them matters, since a hex escape would take a following digit as
// part of itself.
INSTANTIATE_TEST_SUITE_P(
    Series, DecisionDeFinDeSerie,
    ::testing::Values(Decision{"ninePointsStay", "05/03/2013", "1", 9,
                               "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 9 point(s).", "1",
                               "Pas assez de points.\rTu restes au niveau 1.", -16},
                      Decision{"tenPointsPass", "05/03/2013", "1", 10,
                               "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 10 point(s).", "2",
                               "Bravo !\rTu passes au niveau 2.", -16},
                      Decision{"fourPointsAtLevel3", "05/03/2013", "3", 4,
                               "05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 4 point(s).", "3",
                               "Pas assez de points.\rTu restes au niveau 3.", -16},
                      Decision{"twelvePointsAtLevel7", "05/03/2013", "7", 12,
                               "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 12 point(s).", "8",
                               "Bravo !\rTu passes au niveau 8.", -16},
                      Decision{"passAtLevel32", "05/03/2013", "32", 10,
                               "05/03/2013 -> Niveau 32. Nombres 2 \xC3\xA0 10 : 10 point(s).",
                               "33", "Bravo !\rTu passes au niveau 33.", -25},
                      Decision{"anotherDay", "31/12/2024", "2", 5,
                               "31/12/2024 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 5 point(s).", "2",
                               "Pas assez de points.\rTu restes au niveau 2.", -16}),
    [](const auto& info) { return std::string(info.param.nom); });

enum class Commande { FinDeSerie, NiveauSuivant, ChangerDeJoueur, QuitterMenu, FermerFenetre };

// A recording that fails, then one more once the fault is gone.
struct Reprise {
    const char* nom;
    Commande echec;
    Commande reprise;
    // The level in the state after both commands, which can run ahead of the file: in
    // nextLevelTwice the pass gives 3 and the two commands 4 and 5, while the level line still
    // reads 3.
    int niveauApres;

    friend void PrintTo(const Reprise& r, std::ostream* os) { *os << r.nom; }
};

class RepriseApresEchec : public ResultatSerie, public ::testing::WithParamInterface<Reprise> {
protected:
    // A failed ASSERT returns from this function alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void commande(Commande c) {
        switch (c) {
            case Commande::FinDeSerie:
                // The interval is read at the time of the call because it depends on the level; a
                // hundred of them end the series that was just started.
                app.advance(std::chrono::milliseconds(100 * form1->Timer2.interval()));
                ASSERT_TRUE(form1->Fini.visible());
                break;
            case Commande::NiveauSuivant:
                ASSERT_TRUE(app.click(form1->MenuItem7));
                break;
            case Commande::ChangerDeJoueur:
                ASSERT_TRUE(app.click(form1->MenuItem6));
                break;
            case Commande::QuitterMenu:
                ASSERT_TRUE(app.click(form1->MenuItem4));
                break;
            case Commande::FermerFenetre:
                ASSERT_TRUE(app.closeWindow(form1->Form1));
                break;
        }
    }
};

// Lucas passes level 2 with 10 points while a folder stands where his file was, so the file
// cannot be replaced. The decision stands at once: level 3, and the end panel says so; the
// series waits, as it was played, until a write succeeds: the line then names level 2 with level
// 2's numbers and the level line reads 3. The level commands chosen meanwhile still count.
TEST_P(RepriseApresEchec, theDecisionStandsAtOnceAndTheSeriesWaitsForItsLine) {
    const Reprise& r = GetParam();
    eleveAuNiveau("2");
    commencerSerie();
    form1->etat.points = 10;
    // The file goes first because create_directory cannot make a folder where a file of that name
    // stands.
    std::filesystem::remove(dossierEleves() / "Lucas");
    std::filesystem::create_directory(dossierEleves() / "Lucas");

    ASSERT_NO_FATAL_FAILURE(commande(r.echec));
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 3.");
    EXPECT_EQ(form1->etat.points, 0);
    EXPECT_FALSE(app.terminated());

    // For a folder, remove succeeds when it is empty and throws otherwise, so this line also fails
    // if something was written inside. The file put back is at level 2 without results, as before
    // the series.
    std::filesystem::remove(dossierEleves() / "Lucas");
    deposerEleve("Lucas", "2");
    ASSERT_NO_FATAL_FAILURE(commande(r.reprise));
    EXPECT_EQ(octets("Lucas"),
              fichierEleve("3", {"05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 10 point(s)."}));
    EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 3.");
    EXPECT_EQ(form1->etat.niveau, r.niveauApres);
    EXPECT_EQ(app.errors().size(), 1u);
}

// "Niveau suivant" moves one level on from the level the pass reached, written or not.
INSTANTIATE_TEST_SUITE_P(
    Commandes, RepriseApresEchec,
    ::testing::Values(
        Reprise{"nextLevelThenClose", Commande::NiveauSuivant, Commande::FermerFenetre, 4},
        Reprise{"nextLevelTwice", Commande::NiveauSuivant, Commande::NiveauSuivant, 5},
        Reprise{"seriesEndThenClose", Commande::FinDeSerie, Commande::FermerFenetre, 3},
        Reprise{"seriesEndThenNextLevel", Commande::FinDeSerie, Commande::NiveauSuivant, 4},
        Reprise{"changePlayerThenQuit", Commande::ChangerDeJoueur, Commande::QuitterMenu, 3}),
    [](const auto& info) { return std::string(info.param.nom); });

// Level 33 is reached but not played: the second series runs at 29 and its three points leave the
// pupil there, so the level line goes down to 29 while the earlier result line is kept.
TEST_F(ResultatSerie, afterLevel33TheNextSeriesPlaysLevel29) {
    eleveAuNiveau("32");
    jouerSerieAvec(10);
    jouerSerieAvec(3);

    EXPECT_EQ(octets("Lucas"),
              fichierEleve("29", {"05/03/2013 -> Niveau 32. Nombres 2 \xC3\xA0 10 : 10 point(s).",
                                  "05/03/2013 -> Niveau 29. Nombres 4 \xC3\xA0 9 : 3 point(s)."}));
    EXPECT_EQ(form1->Label4.caption(), "Pas assez de points.\rTu restes au niveau 29.");
}

TEST_F(ResultatSerie, aSeriesWithoutPointsWritesNothing) {
    eleveAuNiveau("4");
    jouerSerieAvec(0);

    EXPECT_EQ(octets("Lucas"), fichierEleve("4"));
    EXPECT_EQ(form1->etat.niveau, 4);
    EXPECT_EQ(form1->Label4.caption(), "Tu passes");
    // No decision has placed the label: its nine characters of 18 pixels, centred in 363, would
    // give (363 - 162) / 2 = 100 and not 46.
    EXPECT_EQ(form1->Label4.left(), 46);
}

TEST_F(ResultatSerie, aPupilNamedNullIsShownThePassButItsFileKeepsLevel1) {
    demarrer();
    inscrire("null");
    choisir("null");
    jouerSerieAvec(10);
    EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 2.");

    jouerSerieAvec(11);
    EXPECT_EQ(form1->Label6.caption(), "null, tu es au niveau 2.");
    EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 3.");
    // The level does rise in the state, since the second series is played at 2, but nothing
    // reaches the file, and the empty error list shows that this does not count as a failure.
    EXPECT_EQ(octets("null"), fichierEleve("1"));
    EXPECT_EQ(app.errors(), Lignes{});
}

TEST_F(ResultatSerie, closingTheWindowMidSeriesRecordsTheSeriesPassIncluded) {
    eleveAuNiveau("1");
    ASSERT_TRUE(app.click(form1->BitBtn1));
    ASSERT_TRUE(app.click(form1->commence));
    app.advance(std::chrono::seconds(10));
    // Ten seconds are 20 of the 100 ticks at level 1, so the closing finds an unfinished series
    // that already holds a pass.
    form1->etat.points = 10;

    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"),
              fichierEleve("2", {"05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 10 point(s)."}));
}

TEST_F(ResultatSerie, closingTheWindowAfterTheSeriesWasRecordedWritesNothingMore) {
    eleveAuNiveau("1");
    jouerSerieAvec(4);
    const std::string apres = octets("Lucas");

    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"), apres);
    EXPECT_EQ(form1->Label4.caption(), "Pas assez de points.\rTu restes au niveau 1.");
}

// Points scored once the series was recorded still raise the level on screen, but the series
// has its one line already.
TEST_F(ResultatSerie, aSecondRecordingOfTheSameSeriesWritesNothing) {
    eleveAuNiveau("1");
    jouerSerieAvec(4);
    const std::string apres = octets("Lucas");
    // Ten is enough to pass level 1, so the state goes to 2 at the closing, while the file, whose
    // series is already written, still reads 1.
    form1->etat.points = 10;

    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"), apres);
    EXPECT_EQ(form1->etat.niveau, 2);
    EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 2.");
    EXPECT_EQ(form1->etat.points, 0);
}

}  // namespace
