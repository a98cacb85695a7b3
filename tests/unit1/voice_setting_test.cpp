/*
 * Checks how the game decides whether its voice is on, and in which folders it looks for voices.
 * Each parameterised case lays out up to three boulier.conf files in a temporary folder, points
 * the XDG variables at them and compares voixDemandee's answer with the expected one. The
 * environment is passed in as a lookup function, so the tests never set real variables.
 * dossiersDeVoix is checked on fixed paths alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"
#include "game/voice_setting.h"

namespace {

namespace fs = std::filesystem;

// The account's and two system folders, each with its boulier.conf or none.
struct Reglages {
    const char* nom;
    std::vector<std::string> arguments;
    // No value leaves the folder in place without a file, unlike a file that says nothing about
    // the voice.
    std::optional<std::string> compte;
    std::optional<std::string> systeme1;
    std::optional<std::string> systeme2;
    bool voix;

    friend void PrintTo(const Reglages& r, std::ostream* os) { *os << r.nom; }
};

class ChoixDeLaVoix : public ::testing::TestWithParam<Reglages> {
protected:
    // Makes the folder even when there is no file to put in it: the test reads the account
    // folder's write time, which needs it to exist.
    void ecrire(const fs::path& dossier, const std::optional<std::string>& contenu) {
        fs::create_directories(dossier);
        if (contenu) {
            // Binary mode keeps \r\n as given, and the temporary stream closes at the end of the
            // statement, before anything reads the file.
            std::ofstream(dossier / "boulier.conf", std::ios::binary) << *contenu;
        }
    }

    Environnement environnement() {
        // Looks in the map at each call, so variables may be filled later, but the function must
        // not outlive the fixture.
        return [this](const std::string& nom) -> std::optional<std::string> {
            const auto trouve = variables.find(nom);
            if (trouve == variables.end()) {
                return std::nullopt;
            }
            return trouve->second;
        };
    }

    DossierTemporaire dossier;
    std::map<std::string, std::string> variables;
};

TEST_P(ChoixDeLaVoix, theFlagsThenTheAccountsFileThenTheSystemsDecide) {
    const Reglages& r = GetParam();
    const fs::path racine = dossier.chemin();
    ecrire(racine / "config", r.compte);
    ecrire(racine / "ecole", r.systeme1);
    ecrire(racine / "xdg", r.systeme2);
    variables = {
        {"HOME", (racine / "maison").string()},
        {"XDG_CONFIG_HOME", (racine / "config").string()},
        {"XDG_CONFIG_DIRS", (racine / "ecole").string() + ":" + (racine / "xdg").string()}};
    // Taken after the files are written: adding or removing an entry later would change the
    // folder's time, so equality shows that asking left it alone.
    const auto avant = fs::last_write_time(racine / "config");

    EXPECT_EQ(voixDemandee(r.arguments, environnement()), r.voix);
    EXPECT_EQ(fs::exists(racine / "config" / "boulier.conf"), r.compte.has_value());
    EXPECT_EQ(fs::last_write_time(racine / "config"), avant);
}

// After the arguments come the account's file, then ecole's, then xdg's. With voix=peut-etre the
// account's value is neither yes nor no, so the search goes on to ecole, whose voix=oui gives
// true.
INSTANTIATE_TEST_SUITE_P(
    Sources, ChoixDeLaVoix,
    ::testing::Values(
        Reglages{"offWithoutAnything", {}, {}, {}, {}, false},
        Reglages{"theFlagTurnsItOn", {"--voix"}, {}, {}, {}, true},
        Reglages{
            "theFlagTurnsOffWhatTheAccountTurnsOn", {"--sans-voix"}, "voix=oui\n", {}, {}, false},
        Reglages{"theFlagTurnsOnWhatTheAccountTurnsOff", {"--voix"}, "voix=non\n", {}, {}, true},
        Reglages{"theLastFlagWins", {"--voix", "--sans-voix"}, {}, {}, {}, false},
        Reglages{"theAccountsFile", {}, "# classe de Mme Martin\r\nvoix = oui\r\n", {}, {}, true},
        Reglages{"theAccountOverridesTheSystem", {}, "voix=non\n", "voix=oui\n", {}, false},
        Reglages{"theSystemWhereTheAccountSaysNothing", {}, "autre=1\n", "voix=oui\n", {}, true},
        Reglages{"theSecondSystemFolderComesAfterTheFirst", {}, {}, {}, "voix=oui\n", true},
        Reglages{"theFirstSystemFolderWins", {}, {}, "voix=non\n", "voix=oui\n", false},
        Reglages{"anUnknownValueIsPassedOver", {}, "voix=peut-etre\n", "voix=oui\n", {}, true},
        Reglages{"anotherArgumentIsNoFlag", {"--voixx"}, {}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// A relative XDG folder is invalid and left out: the account's file is then in ~/.config.
TEST_F(ChoixDeLaVoix, aRelativeConfigFolderTakesTheDefault) {
    const fs::path racine = dossier.chemin();
    ecrire(racine / "maison" / ".config", "voix=oui\n");
    variables = {{"HOME", (racine / "maison").string()},
                 {"XDG_CONFIG_HOME", "relatif"},
                 {"XDG_CONFIG_DIRS", "relatif"}};
    EXPECT_TRUE(voixDemandee({}, environnement()));
}

TEST(DossiersDeVoix, theTeachersFolderBesideThePupilsThenTheAccountsThenTheBuiltIn) {
    const Environnement sansDonnees = [](const std::string& nom) -> std::optional<std::string> {
        if (nom == "HOME") {
            return "/home/maitresse";
        }
        return std::nullopt;
    };
    EXPECT_EQ(dossiersDeVoix("/classe", sansDonnees, "/usr/share/boulier/voix"),
              (std::vector<fs::path>{"/classe/voix", "/home/maitresse/.local/share/boulier/voix",
                                     "/usr/share/boulier/voix"}));
    // XDG_DATA_HOME replaces HOME and .local/share together: /donnees gives /donnees/boulier/voix.
    // The built-in folder is taken as given, with nothing added.
    const Environnement avecDonnees = [](const std::string& nom) -> std::optional<std::string> {
        if (nom == "XDG_DATA_HOME") {
            return "/donnees";
        }
        return std::nullopt;
    };
    EXPECT_EQ(dossiersDeVoix("/classe", avecDonnees, "/integre"),
              (std::vector<fs::path>{"/classe/voix", "/donnees/boulier/voix", "/integre"}));
}

}  // namespace
