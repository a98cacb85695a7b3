/*
 * Drives `voixDemandee` and `dossiersDeVoix` with made-up variables, so that the tests choose
 * which folders are looked at. The fixture writes boulier.conf files in a scratch folder, answers
 * variable lookups from a map and collects the messages in a list. A table covers how the flags,
 * the account's file and the system folders rank, each row giving the expected choice and
 * messages. Separate tests cover relative folders, entries that are no regular file, and the order
 * of the voice folders.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/voice_setting.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The account's and two system folders, each with its boulier.conf or none.
struct Reglages {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* nom;
    std::vector<std::string> arguments;
    std::optional<std::string> compte;
    std::optional<std::string> systeme1;
    std::optional<std::string> systeme2;
    bool voix;
    // What is said on standard error, "$compte" and "$ecole" standing for the folders.
    std::vector<std::string> mots = {};

    // GoogleTest finds this by argument-dependent lookup and shows the row's name when a case
    // fails, instead of a dump of the object's bytes.
    friend void PrintTo(const Reglages& r, std::ostream* os) { *os << r.nom; }
};

class ChoixDeLaVoix : public ::testing::TestWithParam<Reglages> {
protected:
    // The folder is made even when there is no content, so a row without a file tests a missing
    // boulier.conf and not a missing folder.
    void ecrire(const fs::path& dossier, const std::optional<std::string>& contenu) {
        fs::create_directories(dossier);
        if (contenu) {
            std::ofstream(dossier / "boulier.conf", std::ios::binary) << *contenu;
        }
    }

    // The lookup happens at each call, so a test may fill `variables` before or after asking for
    // the function. It holds `this` and must not outlive the fixture. A name missing from the map
    // reads as unset, whatever the real environment holds.
    Environnement environnement() {
        return [this](const std::string& nom) -> std::optional<std::string> {
            const auto trouve = variables.find(nom);
            if (trouve == variables.end()) {
                return std::nullopt;
            }
            return trouve->second;
        };
    }

    Signaler noter() {
        return [this](const std::string& message) { mots.push_back(message); };
    }

    DossierJetable dossier;
    std::map<std::string, std::string> variables;
    std::vector<std::string> mots;
};

// The search resumes after the inserted text, so a replacement that contains `quoi` is not
// replaced again. `quoi` must not be empty: an empty string is found at every position and the
// loop would not end.
std::string remplacer(std::string texte, const std::string& quoi, const std::string& par) {
    for (auto i = texte.find(quoi); i != std::string::npos; i = texte.find(quoi, i + par.size())) {
        texte.replace(i, quoi.size(), par);
    }
    return texte;
}

TEST_P(ChoixDeLaVoix, theFlagsThenTheAccountsFileThenTheSystemsDecide) {
    const Reglages& r = GetParam();
    const fs::path racine = dossier.chemin();
    ecrire(racine / "config", r.compte);
    ecrire(racine / "ecole", r.systeme1);
    ecrire(racine / "xdg", r.systeme2);
    // The colon separates the two system folders, and their order matters: "ecole" is written
    // first and so outranks "xdg".
    variables = {
        {"HOME", (racine / "maison").string()},
        {"XDG_CONFIG_HOME", (racine / "config").string()},
        {"XDG_CONFIG_DIRS", (racine / "ecole").string() + ":" + (racine / "xdg").string()}};
    // Taken after `ecrire`, because creating boulier.conf itself changes the folder's time. A
    // later difference then means that reading the settings added or removed an entry.
    const auto avant = fs::last_write_time(racine / "config");

    EXPECT_EQ(voixDemandee(r.arguments, environnement(), noter()), r.voix);
    EXPECT_EQ(fs::exists(racine / "config" / "boulier.conf"), r.compte.has_value());
    EXPECT_EQ(fs::last_write_time(racine / "config"), avant);
    std::vector<std::string> attendus;
    for (const std::string& mot : r.mots) {
        attendus.push_back(remplacer(remplacer(mot, "$compte", (racine / "config").string()),
                                     "$ecole", (racine / "ecole").string()));
    }
    EXPECT_EQ(mots, attendus);
}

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
        Reglages{"theSystemWhereTheAccountSaysNothing",
                 {},
                 "# rien pour ce compte\n\n",
                 "voix=oui\n",
                 {},
                 true},
        Reglages{"anUnknownKeyIsSaidAndPassedOver",
                 {},
                 "voie=oui\n",
                 "voix=oui\n",
                 {},
                 true,
                 {"$compte/boulier.conf, ligne 1 : « voie=oui » n'est pas compris ; le seul "
                  "réglage est voix=oui ou voix=non."}},
        Reglages{"aLineWithoutEqualsIsSaidCommentsAndBlankLinesAreNot",
                 {},
                 "  # voix=non\r\n\r\n  \t\r\nvoix oui\r\nvoix=oui\r\n",
                 {},
                 {},
                 true,
                 {"$compte/boulier.conf, ligne 4 : « voix oui » n'est pas compris ; le seul "
                  "réglage est voix=oui ou voix=non."}},
        Reglages{"theSecondSystemFolderComesAfterTheFirst", {}, {}, {}, "voix=oui\n", true},
        Reglages{"theFirstSystemFolderWins", {}, {}, "voix=non\n", "voix=oui\n", false},
        Reglages{"anUnknownValueIsSaidAndPassedOver",
                 {},
                 "voix=peut-etre\n",
                 "voix=oui\n",
                 {},
                 true,
                 {"$compte/boulier.conf, ligne 1 : « peut-etre » n'est ni oui ni non ; la ligne "
                  "est passée."}},
        Reglages{"theSystemsFileIsCheckedWhenItIsRead",
                 {},
                 {},
                 "\nvoix = Oui\nvoix=non\n",
                 "voix=oui\n",
                 false,
                 {"$ecole/boulier.conf, ligne 2 : « Oui » n'est ni oui ni non ; la ligne est "
                  "passée."}},
        Reglages{"anotherArgumentIsSaidAndNoFlag",
                 {"--voice", "--voixx", "--voice", "--voix"},
                 {},
                 {},
                 {},
                 true,
                 {"boulier : « --voice » n'est pas compris ; le jeu ne connaît que --voix et "
                  "--sans-voix.",
                  "boulier : « --voixx » n'est pas compris ; le jeu ne connaît que --voix et "
                  "--sans-voix."}}),
    [](const auto& info) { return std::string(info.param.nom); });

// A relative XDG folder is invalid and left out: the account's file is then in ~/.config.
TEST_F(ChoixDeLaVoix, aRelativeConfigFolderTakesTheDefault) {
    const fs::path racine = dossier.chemin();
    ecrire(racine / "maison" / ".config", "voix=oui\n");
    // Both folder variables are relative, so a true result can only come from the file under HOME.
    // The empty message list checks that they are dropped silently.
    variables = {{"HOME", (racine / "maison").string()},
                 {"XDG_CONFIG_HOME", "relatif"},
                 {"XDG_CONFIG_DIRS", "relatif"}};
    EXPECT_TRUE(voixDemandee({}, environnement(), noter()));
    EXPECT_EQ(mots, std::vector<std::string>{});
}

// Whatever stands in place of the account's file that is no regular file is taken as absent,
// so that the system's file decides, and said once; none is opened, so none can hold the game.
TEST_F(ChoixDeLaVoix, aSettingsFileThatIsNoRegularFileIsAbsentAndSaid) {
    const fs::path racine = dossier.chemin();
    const fs::path compte = racine / "config" / "boulier.conf";
    ecrire(racine / "config", std::nullopt);
    ecrire(racine / "ecole", "voix=oui\n");
    // The system's file says oui, so a true result shows that the search went on past the unusable
    // account entry.
    variables = {{"HOME", (racine / "maison").string()},
                 {"XDG_CONFIG_HOME", (racine / "config").string()},
                 {"XDG_CONFIG_DIRS", (racine / "ecole").string()}};
    // `ASSERT_EQ` needs a function returning void and leaves only the lambda, so a failed mkfifo
    // is recorded but the loop goes on.
    const std::vector<std::pair<std::string, std::function<void()>>> entrees{
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(compte.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(compte); }},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", compte); }},
    };
    for (const auto& [entree, creer] : entrees) {
        SCOPED_TRACE(entree);
        creer();
        mots.clear();
        std::promise<bool> voix;
        auto lue = voix.get_future();
        // Opening a pipe for reading can block until a writer comes, so the call runs on its own
        // thread and the test waits with a limit. That thread also fills `mots`, which must not be
        // touched here until the join.
        std::thread lecteur([&] { voix.set_value(voixDemandee({}, environnement(), noter())); });
        const bool aTemps = lue.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!aTemps) {
            // A reader held in the pipe's open is let go by a writer that comes and goes.
            ::close(::open(compte.c_str(), O_WRONLY | O_NONBLOCK));
        }
        // Joined before any check: destroying a thread that is still joinable ends the whole
        // program, and only after the join may `mots` be read.
        lecteur.join();
        EXPECT_TRUE(aTemps) << "the settings were still being read after 10 s";
        EXPECT_TRUE(lue.get());
        EXPECT_EQ(mots, std::vector<std::string>{compte.string() +
                                                 " n'est pas un fichier ordinaire ; le jeu fait "
                                                 "comme s'il n'existait pas."});
        // Frees the path for the next entry, whose creation would fail if it were taken. For the
        // symbolic link, only the link goes, not the device.
        fs::remove(compte);
    }
}

// The account's folder falls back to .local/share under HOME when XDG_DATA_HOME is unset.
// "boulier/voix" is added to the account's data folder and "voix" to the first argument, while the
// built-in path is used as given.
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
    // HOME is unset here, so the account's folder has to come from XDG_DATA_HOME alone: "/donnees"
    // gives "/donnees/boulier/voix".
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
