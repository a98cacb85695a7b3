#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fichiers/system_calls.h"
#include "progression/dossier.h"
#include "progression/format.h"
#include "pupil_fixture.h"
#include "system_calls_restored.h"

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string ancienne = "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 11 point(s).";

// The line of a series at level 2 (numbers 0 to 5) with `points`, played on `date`.
std::string ligneNiveau2(const std::string& date, int points) {
    return date + " -> Niveau 2. Nombres 0 \xC3\xA0 5 : " + std::to_string(points) + " point(s).";
}

// A second game on the same pupil folder, as on another computer sharing it.
struct AutreJeu {
    explicit AutreJeu(const fs::path& racine) {
        app.setToday("06/03/2013");
        fenetre = app.createForm(form1Layout());
        form1 = std::make_unique<TForm1>(*fenetre, app, racine);
        form1->Form1.show();
    }
    void jouerSerie(int points) {
        tk::Button& depart = form1->Fini.visible() ? form1->BitBtn2 : form1->BitBtn1;
        ASSERT_TRUE(app.click(depart));
        ASSERT_TRUE(app.click(form1->commence));
        form1->etat.points = points;
        app.advance(std::chrono::milliseconds(100 * form1->Timer2.interval()));
        ASSERT_TRUE(form1->Fini.visible());
    }

    tk::recording::RecordingApplication app;
    std::unique_ptr<tk::Form> fenetre;
    std::unique_ptr<TForm1> form1;
};

struct DeuxPostes {
    const char* nom;
    int pointsAutre;  // the other game records first
    int points;       // then this one, from the lines it loaded before
    const char* niveau;

    friend void PrintTo(const DeuxPostes& d, std::ostream* os) { *os << d.nom; }
};

// Lucas, at level 2 with one result, is loaded on both games before either records.
class DeuxJeuxUnDossier : public Eleves, public ::testing::WithParamInterface<DeuxPostes> {};

// The second recording goes after the first one's line, never from its own stale copy; the
// level is the higher of the two decisions, and the results list shows the file as written.
TEST_P(DeuxJeuxUnDossier, eachRecordingKeepsTheOtherGamesLines) {
    const DeuxPostes& d = GetParam();
    deposerEleve("Lucas", "2", {ancienne});
    creer();
    choisir("Lucas");
    AutreJeu autre(dossier.chemin());
    ASSERT_TRUE(autre.app.chooseOrType(autre.form1->ComboBox1, "Lucas"));

    autre.jouerSerie(d.pointsAutre);
    jouerSerie(d.points);

    const Lignes attendues{"Ton niveau :",
                           d.niveau,
                           "Tes résultats :",
                           ancienne,
                           ligneNiveau2("06/03/2013", d.pointsAutre),
                           ligneNiveau2("05/03/2013", d.points)};
    EXPECT_EQ(octets("Lucas"), progression::contenu(attendues));
    EXPECT_EQ(lignesDe(form1->ListBox1), attendues);
    EXPECT_EQ(form1->etat.niveau, std::stoi(d.niveau));
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(autre.app.errors(), Lignes{});
}

INSTANTIATE_TEST_SUITE_P(
    Niveaux, DeuxJeuxUnDossier,
    ::testing::Values(DeuxPostes{"theOtherGamesPassIsKept", 12, 4, "3"},
                      DeuxPostes{"thisGamesPassIsWritten", 4, 12, "3"},
                      DeuxPostes{"twoPassesFromOneLevelRaiseItOnce", 12, 11, "3"},
                      DeuxPostes{"neitherPasses", 3, 4, "2"}),
    [](const ::testing::TestParamInfo<DeuxPostes>& info) { return std::string(info.param.nom); });

// Only a file that another game changed takes the higher level: on its own, a game writes the
// level it decided, a level lowered from the menu too.
TEST_F(Eleves, aLevelLoweredFromTheMenuIsWrittenWhenNoOtherGameChangedTheFile) {
    deposerEleve("Lucas", "3");
    creer();
    choisir("Lucas");
    commencerSerie();
    form1->etat.points = 4;
    ASSERT_TRUE(app.click(form1->MenuItem5));
    ASSERT_TRUE(app.click(form1->commence));
    finirSerie(4);

    EXPECT_EQ(octets("Lucas"),
              fichierEleve("2", {"05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 4 point(s).",
                                 ligneNiveau2("05/03/2013", 4)}));
    EXPECT_EQ(app.errors(), Lignes{});
}

// Another computer registers Zoé just before this game's lock is granted: the name checked
// free is taken by then, and the registration is refused like any of a registered pupil.
TEST_F(Eleves, aNameRegisteredElsewhereWhileWaitingForTheLockIsRefusedSilently) {
    creer();
    const SystemeRetabli retabli;
    const std::string sonFichier = fichierEleve("4", {ancienne});
    fichier::systeme().verrouiller = [&](int d, int commande, struct flock* zone) {
        if (!fs::exists(dossierEleves() / "Zoé")) {
            ecrireOctets(dossierEleves() / "Zoé", sonFichier);
        }
        return retabli.avant().verrouiller(d, commande, zone);
    };
    ASSERT_TRUE(app.chooseOrType(form1->ComboBox1, "Lu"));
    inscrire("Zoé");

    EXPECT_EQ(octets("Zoé"), sonFichier);
    EXPECT_EQ(form1->ComboBox1.text(), "Lu");
    EXPECT_EQ(elementsDe(form1->ComboBox1), Lignes{});
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(app.messages(), Lignes{});
}

// Every account that may write in the folder may open its lock file for writing, whatever
// the umask of the account whose game made it.
struct Partage {
    const char* nom;
    mode_t dossier;
    mode_t verrou;

    friend void PrintTo(const Partage& p, std::ostream* os) { *os << p.nom; }
};

class FichierDeVerrou : public Eleves, public ::testing::WithParamInterface<Partage> {
protected:
    void TearDown() override { ::umask(umaskAvant); }
    const mode_t umaskAvant = ::umask(022);
};

TEST_P(FichierDeVerrou, isAsWritableAsTheFolder) {
    creer();
    ASSERT_EQ(::chmod(dossierEleves().c_str(), GetParam().dossier), 0);
    inscrire("Zoé");
    struct stat e {};
    ASSERT_EQ(::stat((dossierEleves() / progression::nomVerrou).c_str(), &e), 0);
    EXPECT_EQ(e.st_mode & 07777, GetParam().verrou);
    EXPECT_EQ(app.errors(), Lignes{});
}

INSTANTIATE_TEST_SUITE_P(Dossiers, FichierDeVerrou,
                         ::testing::Values(Partage{"sharedByAGroup", 02775, 0664},
                                           Partage{"oneAccount", 0755, 0644},
                                           Partage{"private", 0700, 0600}),
                         [](const ::testing::TestParamInfo<Partage>& info) {
                             return std::string(info.param.nom);
                         });

}  // namespace
