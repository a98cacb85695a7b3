#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "pupil_fixture.h"

// The lines a game has written stay in the pupil's file for as long as the game runs: another
// program may cut the file, a computer stalled in its write may rename an older copy over it;
// at its next recording and at closing the game writes back those of its lines that vanished,
// in order, each with its own date.

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;

// Lucas's series at level 2 (numbers 0 to 5) on the test's day.
const std::string quatre = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 4 point(s).";
const std::string deux = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 2 point(s).";
const std::string autrePoste = "04/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 3 point(s).";

// The file's header for level 2: "Ton niveau :", "2", "Tes résultats :", each with CR LF.
constexpr std::size_t entete = 35;

// Lucas, at level 2 with no result yet, plays two series of 4 points: two identical lines of
// one day, two series.
class LignesAcquises : public JeuDeTest {
protected:
    void SetUp() override {
        deposerEleve("Lucas", "2");
        demarrer();
        choisir("Lucas");
        jouerSerieAvec(4);
        jouerSerieAvec(4);
        ASSERT_EQ(octets("Lucas"), fichierEleve("2", {quatre, quatre}));
        ASSERT_EQ(app.errors(), Lignes{});
    }
    fs::path lucas() const { return dossierEleves() / "Lucas"; }
};

struct Coupe {
    const char* nom;
    std::size_t taille;   // what another program leaves of the file
    std::string laissee;  // the cut line it leaves last
    Lignes apresLaCoupe;  // the file's result lines once the game has played 2 points more
    friend void PrintTo(const Coupe& c, std::ostream* os) { *os << c.nom; }
};

class FichierCoupe : public LignesAcquises, public ::testing::WithParamInterface<Coupe> {};

// `truncate -s` by another program: the cut line keeps its place and gets its line end; the
// game's lines that went are written back behind it, then the new one. Cut in the second
// line, the first one, identical, is still there: only the second is missing.
TEST_P(FichierCoupe, theGamesOwnLinesAreWrittenBackAfterTheCutLineEndedByCrLf) {
    const Coupe& c = GetParam();
    fs::resize_file(lucas(), c.taille);
    ASSERT_EQ(octets("Lucas").substr(octets("Lucas").rfind('\n') + 1), c.laissee);
    jouerSerieAvec(2);
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", c.apresLaCoupe));
    EXPECT_EQ(app.errors(), Lignes{});
}

INSTANTIATE_TEST_SUITE_P(Coupes, FichierCoupe,
                         ::testing::Values(Coupe{"inTheFirstLine",
                                                 70,
                                                 quatre.substr(0, 70 - entete),
                                                 {quatre.substr(0, 70 - entete), quatre, quatre,
                                                  deux}},
                                           Coupe{"inTheSecondIdenticalLine",
                                                 entete + quatre.size() + 2 + 20,
                                                 quatre.substr(0, 20),
                                                 {quatre, quatre.substr(0, 20), quatre, deux}}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Another computer, stalled in its rename, put back the file as it was before this game's two
// series, with its own line: at closing the game writes its two lines back behind it.
TEST_F(LignesAcquises, linesReplacedByAnotherComputerAreWrittenBackAtClosing) {
    ecrireOctets(lucas(), fichierEleve("2", {autrePoste}));
    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {autrePoste, quatre, quatre}));
    EXPECT_EQ(app.errors(), Lignes{});
}

// A file moved away or removed on purpose (archived at the end of the year, say) is not made
// again at closing to hold the game's lines.
TEST_F(LignesAcquises, aFileMovedOrRemovedIsNotMadeAgainAtClosing) {
    fs::rename(lucas(), dossierEleves() / "archives-Lucas.txt");
    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_FALSE(fs::exists(fs::symlink_status(lucas())));
    EXPECT_EQ(contenuFichier(dossierEleves() / "archives-Lucas.txt"),
              fichierEleve("2", {quatre, quatre}));
}

}  // namespace
