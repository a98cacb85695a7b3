/*
 * Plays series through the window, answer by answer, on a virtual clock. The helpers of Serie read
 * the number asked from the screen, type or erase an answer and move the clock to a time counted
 * from the start of the series. Two rhythms meet here: Timer2, whose hundredth tick ends the
 * series, and Timer3, whose five ticks of 100 ms separate a right answer from the next number. The
 * log gives the order of the toolkit's operations, and tests that read it clear it just before the
 * step they look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "fixture.h"
#include "pupil_files.h"

namespace {

using namespace std::chrono_literals;
using Lignes = std::vector<std::string>;

constexpr char fini[] = "C'est fini pour cette fois.";
constexpr char rienEcrit[] = "Tu n'as rien écrit";
constexpr tk::TColor orange = 0x0078FF;
constexpr tk::TColor boiteNormale = 0xFF9CFF;
constexpr tk::TColor boiteFausse = 0x0000DD;

// A pupil plays through the window as a child would: the file is in the pupil folder, the name
// is chosen in the player box, then "Jouer" and "Commencer"; answers are typed or built.
class Serie : public JeuDemarre {
protected:
    // Tick count and date are fixed before the program starts, so what is derived from them is the
    // same in each run; the date opens the result lines compared below.
    void SetUp() override {
        app.setTickCount(4242);
        app.setToday("05/03/2013");
        demarrer();
    }

    std::filesystem::path fichier() const { return dossierEleves() / "Lucas"; }
    std::string contenu() const { return contenuFichier(fichier()); }

    // Its ASSERT lines leave this helper alone, hence the ASSERT_NO_FATAL_FAILURE around the
    // calls. The start time is taken last, with no time passed since the series began, so that
    // jusquA counts from the first millisecond of play.
    void commencer(int niveau) {
        deposerEleve("Lucas", std::to_string(niveau));
        Pilote pilote(app, *form1);
        ASSERT_TRUE(pilote.choisir("Lucas"));
        ASSERT_TRUE(pilote.jouer());
        debut = app.now();
    }

    // The number as the pupil sees it: the digits to build, else the active pieces to read.
    int demande() {
        if (form1->LabelAffichage1.visible()) {
            return std::stoi(form1->LabelAffichage1.caption());
        }
        // Pieces come as names separated by spaces. Q counts for five and another name for one, so
        // Q and two beads make 7.
        std::istringstream pieces(piecesActives(*form1));
        int n = 0;
        for (std::string piece; pieces >> piece;) {
            n += piece == "Q" ? 5 : 1;
        }
        return n;
    }
    // Read from the screen at each call: the result changes once the next number is proposed, so
    // tests that compare the two keep a copy.
    std::string juste() { return std::to_string(demande()); }
    // Another number of one digit, so that one backspace takes it back.
    std::string faux() { return std::to_string(demande() == 1 ? 2 : demande() - 1); }

    void taper(const std::string& texte) { app.type(form1->Edit1, texte); }
    void entree() { app.pressKey(form1->Edit1, U'\r'); }
    // After a right answer the number stays for the 500 ms of Timer3's pause, and answering again
    // meanwhile scores nothing; loops therefore advance 500 ms between two calls.
    void repondreJuste() {
        taper(juste());
        entree();
    }
    // Moves the virtual clock on to that time after "Commencer".
    void jusquA(std::chrono::milliseconds depuisDebut) {
        // The step is a difference, so the time asked for must not lie before the current one.
        app.advance(debut + depuisDebut - app.now());
    }

    long fois(const std::string& ligne) const {
        return std::count(app.log().begin(), app.log().end(), ligne);
    }
    // The score written over the gauge as last drawn; "" when the last drawing has none.
    std::string scoreAffiche() {
        const auto& faits = dynamic_cast<tk::recording::Surface&>(form1->gauge).operations();
        const auto fond = std::find_if(faits.rbegin(), faits.rend(), [](const std::string& op) {
            return op.starts_with("Rectangle(0, 0, ");
        });
        // Going backwards and stopping at the last background keeps a score from an earlier
        // drawing out. When there is no text, find_if returns its end bound, fond itself, which is
        // what the next condition looks for.
        const auto texte = std::find_if(
            faits.rbegin(), fond, [](const std::string& op) { return op.starts_with("TextOut("); });
        if (texte == fond) {
            return "";
        }
        const auto ouvre = texte->find('\'');
        // With quotes at positions 10 and 12 this takes one character from position 11.
        return texte->substr(ouvre + 1, texte->find('\'', ouvre + 1) - ouvre - 1);
    }

    std::chrono::milliseconds debut{};
};

TEST_F(Serie, aRightAnswerScoresAndTheNextNumberComesAtTheFifthTickOfThePause) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    // An instant off the 500 ms grid: the pause runs from 1234 to 1734 ms, so its ticks do not
    // fall together with Timer2's at 1500.
    app.advance(1234ms);
    const std::string n = juste();
    taper(n);
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);
    EXPECT_EQ(form1->etat.points, 0);

    app.clearLog();
    entree();
    EXPECT_EQ(form1->etat.points, 1);
    EXPECT_EQ(scoreAffiche(), "1");
    EXPECT_EQ(form1->Edit1.color(), boiteNormale);
    EXPECT_TRUE(form1->Timer3.enabled());
    EXPECT_EQ(form1->Timer3.interval(), 100);

    app.advance(499ms);
    EXPECT_EQ(fois("Timer3.OnTimer"), 4);
    EXPECT_EQ(form1->Edit1.text(), n);
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);
    EXPECT_EQ(form1->etat.repondu, 1);

    app.advance(1ms);
    EXPECT_EQ(fois("Timer3.OnTimer"), 5);
    EXPECT_FALSE(form1->Timer3.enabled());
    EXPECT_EQ(form1->Edit1.text(), "");
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clWhite);
    EXPECT_EQ(form1->etat.repondu, 0);
    EXPECT_NE(juste(), n);

    app.advance(2000ms);
    EXPECT_EQ(fois("Timer3.OnTimer"), 5);
    // White is set when a number is proposed, so a second such line would mean a second proposal
    // during the two seconds that follow.
    EXPECT_EQ(fois("Shape1.Brush.Color := $00FFFFFF"), 1) << "one proposal after the pause";
    EXPECT_EQ(form1->etat.points, 1);
}

TEST_F(Serie, aWrongAnswerKeepsTheNumberAndMarksTheBoxUntilTheNextRightAnswer) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    const std::string n = juste();
    const std::string mauvais = faux();
    for (int essai = 0; essai < 2; ++essai) {
        taper(mauvais);
        EXPECT_EQ(form1->Shape1.brushColor(), orange);
        entree();
        EXPECT_EQ(form1->Edit1.color(), boiteFausse);
        EXPECT_EQ(form1->etat.points, 0);
        EXPECT_FALSE(form1->Timer3.enabled());
        EXPECT_EQ(juste(), n);
        // The box must be empty for the next round: typed text is added to what is there, and the
        // right digit after a leftover one would be judged wrong.
        taper(std::string(mauvais.size(), '\b'));
    }
    app.advance(3s);
    EXPECT_EQ(juste(), n);

    repondreJuste();
    EXPECT_EQ(form1->Edit1.color(), boiteNormale);
    EXPECT_EQ(form1->etat.points, 1);
}

// The answer is a text: only the number's own digits are right; the frame keeps the colour of
// the last text when the box is emptied, so 10 erased digit by digit leaves the colour of "1".
TEST_F(Serie, theFrameFollowsEveryKeyThatReachesTheAnswerBox) {
    struct Cas {
        // "N" stands for the number asked, "F" for another one of one digit, "E" for one
        // backspace per digit of the number asked
        const char* touches;
        const char* texte;
        tk::TColor cadre;  // for a number of one digit
        tk::TColor cadrePour10;
    };
    ASSERT_NO_FATAL_FAILURE(commencer(11));
    for (const bool dix : {false, true}) {
        for (const Cas& c :
             {Cas{"N", "N", tk::clLime, tk::clLime}, Cas{"N0", "N0", orange, orange},
              Cas{"0N", "0N", orange, orange}, Cas{"N.", "N.", orange, orange},
              Cas{"a N-x", "N", tk::clLime, tk::clLime}, Cas{"NE", "", tk::clLime, orange},
              Cas{"F\b", "", orange, orange}, Cas{"F\bN", "N", tk::clLime, tk::clLime},
              Cas{"+,e", "", tk::clWhite, tk::clWhite}}) {
            // A new proposal empties the box and whitens the frame; without it a case would start
            // from the text and colour of the one before.
            form1->proposer();
            // Draws again until the number is 10, or is not, as this round wants. The bound keeps
            // the test from looping for ever if the level does not yield such a number; the ASSERT
            // below then reports it.
            for (int essai = 0; essai < 1000 && (juste() == "10") != dix; ++essai) {
                form1->proposer();
            }
            ASSERT_EQ(juste() == "10", dix);
            // Turns a row's letters into keys for the number now asked. With 10, NE becomes 1, 0
            // and two backspaces, passing through the text 1, which is wrong and turns the frame
            // orange; with 7 it becomes 7 and one backspace, and the frame stays lime.
            const auto remplacer = [&](const std::string& modele) {
                std::string texte;
                for (const char ch : modele) {
                    texte += ch == 'N'   ? juste()
                             : ch == 'F' ? faux()
                             : ch == 'E' ? std::string(juste().size(), '\b')
                                         : std::string(1, ch);
                }
                return texte;
            };
            taper(remplacer(c.touches));
            EXPECT_EQ(form1->Edit1.text(), remplacer(c.texte)) << c.touches << " for " << juste();
            EXPECT_EQ(form1->Shape1.brushColor(), dix ? c.cadrePour10 : c.cadre)
                << c.touches << " for " << juste();
        }
    }
    // No case sends Enter, and typing the right digits does not score by itself.
    EXPECT_EQ(form1->etat.points, 0);
}

// In both reading activities. Enter on an empty box changes nothing at all.
class BoiteVide : public Serie, public ::testing::WithParamInterface<int> {};

TEST_P(BoiteVide, isIgnoredByEnterAndNamedByTheCheckButton) {
    ASSERT_NO_FATAL_FAILURE(commencer(GetParam()));
    app.clearLog();
    entree();
    EXPECT_EQ(app.log(), Lignes{});
    EXPECT_EQ(app.messages(), Lignes{});

    // The message is said as the box opens: nothing else happens.
    EXPECT_TRUE(app.click(form1->BitBtn5));
    // The log writes strings the Pascal way, with an apostrophe doubled, while messages() holds
    // the text itself. The list is complete: the voice first, then the message, and no colour
    // change.
    EXPECT_EQ(app.log(), (Lignes{"Voix.Say('rien-ecrit')", "ShowMessage('Tu n''as rien écrit')"}));
    EXPECT_EQ(app.messages(), Lignes{rienEcrit});
    EXPECT_EQ(form1->etat.points, 0);
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clWhite);
    EXPECT_EQ(form1->Edit1.color(), boiteNormale);
}

INSTANTIATE_TEST_SUITE_P(ReadingLevels, BoiteVide, ::testing::Values(1, 14),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST_F(Serie, aCheckDuringThePauseScoresNothingAndDoesNotDelayTheNextNumber) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    app.advance(300ms);
    const std::string n = juste();
    repondreJuste();
    // The answer falls at 300 ms and its pause ends at 800. The check comes at 500; had it started
    // the pause afresh, the number would have changed at 1000 instead.
    app.advance(200ms);
    entree();
    EXPECT_TRUE(app.click(form1->BitBtn5));
    EXPECT_EQ(form1->etat.points, 1);
    EXPECT_EQ(scoreAffiche(), "1");
    EXPECT_EQ(app.messages(), Lignes{});

    app.advance(299ms);
    EXPECT_EQ(form1->Edit1.text(), n);
    app.advance(1ms);
    EXPECT_EQ(form1->Edit1.text(), "");
    EXPECT_EQ(form1->etat.points, 1);
}

// What the end of a series does, in the log: the clocks, "Vérifier", the message, the end panel
// and the recording.
Lignes appelsDeLaFin(const Lignes& log) {
    Lignes appels;
    // copy_if keeps the log's order, so comparing the result checks the sequence too. An operation
    // with another prefix is dropped without notice.
    std::copy_if(log.begin(), log.end(), std::back_inserter(appels), [](const std::string& l) {
        for (const char* debutLigne : {"Timer2.", "Timer3.", "BitBtn5.", "ShowMessage", "Fini.",
                                       "Label4.Caption", "ListBox1.Clear"}) {
            if (l.starts_with(debutLigne)) {
                return true;
            }
        }
        return false;
    });
    return appels;
}

// The clock and the pause stop before the message, the end panel comes once it is closed, and
// the series is recorded last.
TEST_F(Serie, theSeriesEndsAtTheHundredthTickThenShowsTheEndPanelThenRecords) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    for (int i = 0; i < 3; ++i) {
        repondreJuste();
        app.advance(500ms);
    }
    struct PendantLeMessage {
        // These starting values are the opposite of what is expected, so the checks fail if the
        // message does not open and vu stays unfilled.
        std::chrono::milliseconds depuisDebut{-1};
        bool timer2 = true, timer3 = true, verifier = true, panneauFini = true;
        std::string fichier;
    } vu;
    app.whileMessageShown = [&](const std::string& texte) {
        if (texte == fini) {
            vu = {app.now() - debut,        form1->Timer2.enabled(), form1->Timer3.enabled(),
                  form1->BitBtn5.enabled(), form1->Fini.visible(),   contenu()};
        }
    };
    const std::string avant = "Ton niveau :\r\n1\r\nTes résultats :\r\n";

    jusquA(49999ms);
    EXPECT_EQ(form1->etat.temps, 99);
    EXPECT_FALSE(form1->Fini.visible());
    EXPECT_EQ(app.messages(), Lignes{});
    const int dernierNombre = form1->etat.nombrePropose;

    app.clearLog();
    app.advance(1ms);
    EXPECT_EQ(vu.depuisDebut, 50000ms);
    EXPECT_FALSE(vu.timer2);
    EXPECT_FALSE(vu.timer3);
    EXPECT_FALSE(vu.verifier);
    EXPECT_FALSE(vu.panneauFini);
    // The file has no result line yet while the message is open, which places the recording after
    // it.
    EXPECT_EQ(vu.fichier, avant);

    EXPECT_EQ(app.messages(), Lignes{fini});
    EXPECT_EQ(form1->etat.temps, 100);
    EXPECT_TRUE(form1->Fini.visible());
    EXPECT_FALSE(form1->BitBtn5.enabled());
    EXPECT_EQ(contenu(), avant + "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 3 point(s).\r\n");
    EXPECT_EQ(form1->Label4.caption(), "Pas assez de points.\rTu restes au niveau 1.");
    EXPECT_EQ(scoreAffiche(), "3");

    EXPECT_EQ(appelsDeLaFin(app.log()),
              (Lignes{"Timer2.OnTimer", "Timer2.Enabled := false", "Timer3.Enabled := false",
                      "BitBtn5.Enabled := false", "ShowMessage('C''est fini pour cette fois.')",
                      "Fini.Visible := true", "ListBox1.Clear",
                      "Label4.Caption := 'Pas assez de points.'#13'Tu restes au niveau 1.'"}));

    app.advance(10s);
    EXPECT_EQ(form1->etat.temps, 100);
    EXPECT_EQ(form1->etat.nombrePropose, dernierNombre);
    EXPECT_EQ(app.messages(), Lignes{fini});
}

TEST_F(Serie, theEndCutsAPauseShortAndNoNumberFollowsIt) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    // The pause would tick at 49 850, 49 950 and 50 050 ms: the last one never comes.
    jusquA(49750ms);
    const std::string n = juste();
    repondreJuste();
    app.clearLog();
    app.advance(5s);
    EXPECT_EQ(fois("Timer3.OnTimer"), 2);
    EXPECT_FALSE(form1->Timer3.enabled());
    EXPECT_TRUE(form1->Fini.visible());
    EXPECT_EQ(juste(), n);
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);
    // The point was scored at Enter, before the pause, so cutting the pause short loses nothing.
    EXPECT_EQ(contenu(),
              "Ton niveau :\r\n1\r\nTes résultats :\r\n"
              "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 1 point(s).\r\n");
}

TEST_F(Serie, theSeriesCanEndWhileTheEmptyAnswerMessageIsOpen) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    for (int i = 0; i < 2; ++i) {
        repondreJuste();
        app.advance(500ms);
    }
    app.whileMessageShown = [&](const std::string& texte) {
        if (texte == rienEcrit) {
            // Sixty seconds from 1 s go past the end at 50 s, so the final message opens inside
            // this one. The condition on the text keeps the clock from being advanced again when
            // that happens.
            app.advance(60s);
        }
    };
    EXPECT_TRUE(app.click(form1->BitBtn5));

    EXPECT_EQ(app.messages(), (Lignes{rienEcrit, fini}));
    EXPECT_EQ(form1->etat.temps, 100);
    EXPECT_FALSE(form1->Timer2.enabled());
    EXPECT_FALSE(form1->BitBtn5.enabled());
    EXPECT_TRUE(form1->Fini.visible());
    EXPECT_EQ(contenu(),
              "Ton niveau :\r\n1\r\nTes résultats :\r\n"
              "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 2 point(s).\r\n");
}

// Ten right answers pass the level; "Continuer" prepares the next one.
TEST_F(Serie, tenRightAnswersPassToTheNextLevelAndContinuePreparesIt) {
    ASSERT_NO_FATAL_FAILURE(commencer(1));
    for (int i = 0; i < 10; ++i) {
        repondreJuste();
        app.advance(500ms);
    }
    jusquA(50000ms);
    EXPECT_EQ(contenu(),
              "Ton niveau :\r\n2\r\nTes résultats :\r\n"
              "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 10 point(s).\r\n");
    EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 2.");

    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_TRUE(form1->commence.visible());
    EXPECT_EQ(form1->Label6.caption(), "Lucas, tu es au niveau 2.");
    ASSERT_TRUE(app.click(form1->commence));
    EXPECT_TRUE(form1->Image11.visible());
    EXPECT_FALSE(form1->Edit1.visible());
}

// Kind 3: the block makes five, then a click on an inactive bead of the right group makes it
// and the beads between it and the stop active.
TEST_F(Serie, aPupilBeyondTheLastLevelPlaysAndIsRecordedAtLevel29) {
    ASSERT_NO_FATAL_FAILURE(commencer(33));
    EXPECT_EQ(form1->Label6.caption(), "Lucas, tu es au niveau 29.");
    const int n = demande();
    // The clicks below can build 5 to 9: the block gives five and the bead Image n brings n - 5
    // more, so 7 needs Quinte1 and Image7.
    ASSERT_GE(n, 5);
    ASSERT_LE(n, 9);
    EXPECT_TRUE(app.click(form1->Quinte1));
    if (n > 5) {
        EXPECT_TRUE(app.click(form1->form.get<tk::Picture>("Image" + std::to_string(n))));
    }
    EXPECT_TRUE(app.click(form1->Image11));
    EXPECT_EQ(form1->etat.points, 1);

    jusquA(75000ms);
    // The level line goes from 33 to 29 although one point passes nothing: the level written is
    // the one that was played.
    EXPECT_EQ(contenu(),
              "Ton niveau :\r\n29\r\nTes résultats :\r\n"
              "05/03/2013 -> Niveau 29. Nombres 4 à 9 : 1 point(s).\r\n");
}

struct Duree {
    int niveau;
    // A hundred ticks of the level's interval: 60 000 ms at level 3 means 600 ms a tick.
    std::chrono::milliseconds serie;
};

void PrintTo(const Duree& d, std::ostream* out) {
    *out << "level " << d.niveau << ", " << d.serie.count() << " ms";
}

class DureeDUneSerie : public Serie, public ::testing::WithParamInterface<Duree> {};

TEST_P(DureeDUneSerie, lastsOneHundredTicksOfTheLevelsClock) {
    ASSERT_NO_FATAL_FAILURE(commencer(GetParam().niveau));
    std::chrono::milliseconds finiA{-1};
    app.whileMessageShown = [&](const std::string&) { finiA = app.now() - debut; };
    // One millisecond short leaves 99 ticks: at level 3 the last of them came at 59 400 ms.
    jusquA(GetParam().serie - 1ms);
    EXPECT_EQ(form1->etat.temps, 99);
    EXPECT_FALSE(form1->Fini.visible());
    app.advance(1ms);
    EXPECT_EQ(finiA, GetParam().serie);
    EXPECT_TRUE(form1->Fini.visible());
}

INSTANTIATE_TEST_SUITE_P(ByClockInterval, DureeDUneSerie,
                         ::testing::Values(Duree{1, 50000ms}, Duree{3, 60000ms}, Duree{5, 65000ms},
                                           Duree{7, 70000ms}, Duree{9, 75000ms}),
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.niveau);
                         });

// Kind 1: a click on an inactive bead makes it and every bead left of it active.
TEST_F(Serie, theThumbJudgesTheBeadsBuiltAndScoresOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(commencer(2));
    EXPECT_TRUE(form1->Image11.visible());
    EXPECT_FALSE(form1->Edit1.visible());
    const int n = demande();
    const auto bille = [&](int j) -> tk::Picture& {
        return form1->form.get<tk::Picture>("Image" + std::to_string(j));
    };

    // "Vérifier" judges nothing built: the frame is still white.
    EXPECT_TRUE(app.click(form1->BitBtn5));
    EXPECT_EQ(app.messages(), Lignes{});
    // Edit1 is hidden at this level and still takes the wrong-answer colour, so it is the trace
    // that a check was made.
    EXPECT_EQ(form1->Edit1.color(), boiteFausse);

    // With n at 1 there is no bead n - 1 to click; the thumb then judges an empty answer, which
    // must come out wrong as well.
    if (n > 1) {
        EXPECT_TRUE(app.click(bille(n - 1)));
    }
    EXPECT_TRUE(app.click(form1->Image11));
    EXPECT_EQ(form1->Shape1.brushColor(), orange);
    EXPECT_EQ(form1->etat.points, 0);
    EXPECT_FALSE(form1->Timer3.enabled());

    // Bead n is still inactive, and a click on it also covers the n - 1 already active, so nothing
    // has to be cleared first.
    EXPECT_TRUE(app.click(bille(n)));
    std::string attendu;
    for (int j = 1; j <= n; ++j) {
        attendu += (j > 1 ? " " : "") + std::to_string(j);
    }
    EXPECT_EQ(piecesActives(*form1), attendu);
    EXPECT_TRUE(app.click(form1->Image11));
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);
    EXPECT_EQ(form1->etat.points, 1);
    // This click falls within the pause, where the same right answer has already been counted.
    EXPECT_TRUE(app.click(form1->Image11));
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clLime);
    EXPECT_EQ(form1->etat.points, 1);

    app.advance(500ms);
    EXPECT_EQ(form1->Shape1.brushColor(), tk::clWhite);
    EXPECT_EQ(piecesActives(*form1), "");
    EXPECT_NE(demande(), n);
}

}  // namespace
