#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "pupil_fixture.h"

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string ancienne = "04/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 11 point(s).";
// Lucas's series at level 3 (numbers 0 to 6) with 1 point, whose file could not be written.
const std::string ligneLucas = "05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 1 point(s).";

// Lucas, at level 3, plays a series of 1 point while a folder stands where his file was: the
// error box, answered "Continuer", and the end panel. Zoé is at level 7 (numbers 4 to 8).
class SerieNonEnregistree : public JeuDeTest {
protected:
    void SetUp() override {
        deposerEleve("Lucas", "3", {ancienne});
        deposerEleve("Zoé", "7");
        demarrer();
        choisir("Lucas");
        commencerSerie();
        casser();
        finirSerieAvec(1);
        ASSERT_EQ(app.errors().size(), 1u);
    }

    fs::path lucas() const { return dossierEleves() / "Lucas"; }
    void casser() {
        fs::remove(lucas());
        fs::create_directory(lucas());
    }
    void reparer() {
        fs::remove(lucas());
        deposerEleve("Lucas", "3", {ancienne});
    }
    bool derniereErreurContient(const std::string& texte) const {
        return !app.errors().empty() && app.errors().back().find(texte) != std::string::npos;
    }
};

// The box says what waits, and the end panel the series' own decision.
TEST_F(SerieNonEnregistree, theBoxNamesTheSeriesAndTheEndPanelShowsItsDecision) {
    EXPECT_EQ(app.errors()[0],
              "Impossible de lire le fichier « Lucas » : c'est un dossier, pas un fichier.\r"
              "La série de Lucas n'est pas encore enregistrée : " +
                  ligneLucas +
                  "\rLe jeu réessaiera à la fin de la prochaine série et à la fermeture.");
    EXPECT_TRUE(form1->Fini.visible());
    EXPECT_EQ(form1->Label4.caption(), "Pas assez de points.\rTu restes au niveau 3.");
    EXPECT_EQ(form1->Label4.left(), -16);
}

// Whatever way the game goes on, the series lands in Lucas's file, with the level and numbers
// it was played at, once the file can be written; Zoé's file never gets it.
class ApresLEchec;

struct Suite {
    const char* nom;
    std::function<void(ApresLEchec&)> jouer;
    Lignes zoe;  // Zoé's result lines afterwards
    const char* niveauZoe;

    friend void PrintTo(const Suite& s, std::ostream* os) { *os << s.nom; }
};

class ApresLEchec : public SerieNonEnregistree, public ::testing::WithParamInterface<Suite> {
public:
    using SerieNonEnregistree::app;
    using SerieNonEnregistree::choisir;
    using SerieNonEnregistree::form1;
    using SerieNonEnregistree::jouerSerieAvec;
    using SerieNonEnregistree::reparer;
};

TEST_P(ApresLEchec, theSeriesIsWrittenToItsOwnPupilsFileOnly) {
    GetParam().jouer(*this);
    EXPECT_EQ(octets("Lucas"), fichierEleve("3", {ancienne, ligneLucas}));
    EXPECT_EQ(octets("Zoé"), fichierEleve(GetParam().niveauZoe, GetParam().zoe));
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
}

const std::string ligneZoe = "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 2 point(s).";

INSTANTIATE_TEST_SUITE_P(
    Chemins, ApresLEchec,
    ::testing::Values(Suite{"anotherPlayerThenClose",
                            [](ApresLEchec& t) {
                                TForm1& f = *t.form1;
                                auto& app = t.app;
                                ASSERT_TRUE(app.click(f.BitBtn3));
                                t.choisir("Zoé");
                                t.reparer();
                                ASSERT_TRUE(app.closeWindow(f.Form1));
                            },
                            {},
                            "7"},
                      Suite{"anotherPlayerWhoPlaysASeries",
                            [](ApresLEchec& t) {
                                TForm1& f = *t.form1;
                                auto& app = t.app;
                                ASSERT_TRUE(app.click(f.BitBtn3));
                                t.choisir("Zoé");
                                t.reparer();
                                t.jouerSerieAvec(2);
                                EXPECT_EQ(f.Label4.caption(),
                                          "Pas assez de points.\rTu restes au niveau 7.");
                            },
                            {ligneZoe},
                            "7"},
                      Suite{"continuerThenChangePlayerFromTheMenuThenQuit",
                            [](ApresLEchec& t) {
                                TForm1& f = *t.form1;
                                auto& app = t.app;
                                ASSERT_TRUE(app.click(f.BitBtn2));
                                ASSERT_TRUE(app.click(f.MenuItem6));
                                t.choisir("Zoé");
                                t.reparer();
                                ASSERT_TRUE(app.click(f.MenuItem4));
                                EXPECT_TRUE(app.terminated());
                            },
                            {},
                            "7"},
                      Suite{"anotherPlayerWhileStillBrokenThenBackToLucas",
                            [](ApresLEchec& t) {
                                TForm1& f = *t.form1;
                                auto& app = t.app;
                                ASSERT_TRUE(app.click(f.BitBtn3));
                                t.choisir("Zoé");
                                t.choisir("Lucas");
                                t.reparer();
                                ASSERT_TRUE(app.closeWindow(f.Form1));
                            },
                            {},
                            "7"}),
    [](const auto& info) { return std::string(info.param.nom); });

// "Quitter" on the end panel goes the way closing the window goes: it tries again.
TEST_F(SerieNonEnregistree, quitterWritesTheSeriesThenEndsTheProgram) {
    reparer();
    ASSERT_TRUE(app.click(form1->BitBtn4));
    EXPECT_EQ(octets("Lucas"), fichierEleve("3", {ancienne, ligneLucas}));
    EXPECT_TRUE(app.terminated());
    EXPECT_EQ(app.errors().size(), 1u);
}

TEST_F(SerieNonEnregistree, quitterThatStillFailsShowsTheBoxAndContinuerKeepsTheGame) {
    ASSERT_TRUE(app.click(form1->BitBtn4));
    ASSERT_EQ(app.errors().size(), 2u);
    EXPECT_TRUE(app.errors()[1].starts_with(
        "La série de Lucas n'a pas été enregistrée : " + ligneLucas + "\r"))
        << app.errors()[1];
    EXPECT_FALSE(app.terminated());
    EXPECT_TRUE(form1->Fini.visible());

    reparer();
    ASSERT_TRUE(app.click(form1->BitBtn4));
    EXPECT_EQ(octets("Lucas"), fichierEleve("3", {ancienne, ligneLucas}));
    EXPECT_TRUE(app.terminated());
}

// "Quitter le programme" ends it at once; standard error keeps the line.
TEST_F(SerieNonEnregistree, quitterLeProgrammeLeavesTheLineOnStandardError) {
    app.errorBoxContinues = false;
    ASSERT_TRUE(app.click(form1->BitBtn4));
    EXPECT_TRUE(app.endedAtOnce());
    ASSERT_EQ(app.standardError().size(), 1u);
    EXPECT_TRUE(app.standardError()[0].starts_with(
        "La série de Lucas n'a pas été enregistrée : " + ligneLucas + "\r"))
        << app.standardError()[0];
}

// "Continuer" tries again before the next series; still failing, it says so and the series
// goes on waiting, tried again at the next recording, where the lines go in the order played,
// each with its own date, and the level line is the level the decisions reached.
TEST_F(SerieNonEnregistree, continuerTriesAgainAndTheSeriesWaitsInOrderUntilWritten) {
    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_TRUE(form1->commence.visible());
    ASSERT_EQ(app.errors().size(), 2u);
    EXPECT_TRUE(
        derniereErreurContient("La série de Lucas n'est pas encore enregistrée : " + ligneLucas))
        << app.errors().back();

    app.setToday("06/03/2013");
    ASSERT_TRUE(app.click(form1->commence));
    finirSerieAvec(10);
    EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 4.");
    ASSERT_EQ(app.errors().size(), 3u);
    const std::string ligneDuPassage =
        "06/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 10 point(s).";
    EXPECT_TRUE(derniereErreurContient(ligneLucas +
                                       "\rLa série de Lucas n'est pas encore "
                                       "enregistrée : " +
                                       ligneDuPassage))
        << app.errors().back();

    // The pass stands: the next series plays level 4 (numbers 0 to 6).
    reparer();
    app.setToday("07/03/2013");
    jouerSerieAvec(2);
    EXPECT_EQ(octets("Lucas"),
              fichierEleve("4", {ancienne, ligneLucas, ligneDuPassage,
                                 "07/03/2013 -> Niveau 4. Nombres 0 \xC3\xA0 6 : 2 point(s)."}));
    EXPECT_EQ(app.errors().size(), 3u);
    EXPECT_EQ(lignesDe(form1->ListBox1).back(),
              "07/03/2013 -> Niveau 4. Nombres 0 \xC3\xA0 6 : 2 point(s).");
}

TEST_F(SerieNonEnregistree, continuerOnceTheFileCanBeWrittenRecordsItBeforeTheNextSeries) {
    reparer();
    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_EQ(octets("Lucas"), fichierEleve("3", {ancienne, ligneLucas}));
    EXPECT_TRUE(form1->commence.visible());
    EXPECT_EQ(app.errors().size(), 1u);
}

// Chosen again while the series waits, Lucas plays on from the level its decision gave.
TEST_F(JeuDeTest, aPassThatWaitsForItsLineRaisesTheLevelPlayedAfterChoosingThePupilAgain) {
    deposerEleve("Lucas", "3");
    deposerEleve("Zoé", "1");
    demarrer();
    choisir("Lucas");
    commencerSerie();
    fs::remove(dossierEleves() / "Lucas");
    fs::create_directory(dossierEleves() / "Lucas");
    finirSerieAvec(12);
    ASSERT_EQ(app.errors().size(), 1u);

    ASSERT_TRUE(app.click(form1->BitBtn3));
    choisir("Zoé");
    fs::remove(dossierEleves() / "Lucas");
    deposerEleve("Lucas", "3");
    choisir("Lucas");
    EXPECT_EQ(form1->etat.niveau, 4);
    jouerSerieAvec(2);
    EXPECT_EQ(octets("Lucas"),
              fichierEleve("4", {"05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 12 point(s).",
                                 "05/03/2013 -> Niveau 4. Nombres 0 \xC3\xA0 6 : 2 point(s)."}));
}

// A file emptied while the game runs holds none of the lines the game loaded: they are written
// again, the third line as it was loaded included, with the new one.
TEST_F(JeuDeTest, aFileFoundEmptyIsWrittenAgainFromTheLoadedLinesWithTheNewOne) {
    deposer("Lucas", "Ton niveau :\r\n3\r\nMes résultats :\r\n" + ancienne + "\r\n");
    demarrer();
    choisir("Lucas");
    commencerSerie();
    fs::resize_file(dossierEleves() / "Lucas", 0);
    finirSerieAvec(1);
    EXPECT_EQ(octets("Lucas"),
              "Ton niveau :\r\n3\r\nMes résultats :\r\n" + ancienne + "\r\n" + ligneLucas + "\r\n");
    EXPECT_EQ(app.errors(), Lignes{});
}

}  // namespace
