/*
 * Starts the game on a prepared pupil folder and checks what its windows show before any pupil is
 * chosen. The fixture's tests put files in the folder or set the screen size first and call
 * demarrer() afterwards, since what they check is decided during that start; form1 is read only
 * after it. The last test needs no pupil folder: it builds the backdrop form on an application of
 * its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "progression/dossier.h"
#include "pupil_fixture.h"
#include "unit2/form2.h"
#include "unit2/form2_layout.h"

namespace {

// The pupil folder is filled before the window is created.
class Demarrage : public JeuDeTest {};

TEST_F(Demarrage, aFirstStartInAnEmptyDirectoryCreatesThePupilFolder) {
    demarrer();
    EXPECT_TRUE(std::filesystem::is_directory(dossierEleves()));
    EXPECT_EQ(elementsDe(form1->ComboBox1), std::vector<std::string>{});
    EXPECT_EQ(form1->ComboBox1.text(), "Qui joue ?");
    // ListBox1 holds directories while ComboBox1 holds files, so even a new folder shows its two
    // dot entries here.
    EXPECT_EQ(lignesDe(form1->ListBox1), (std::vector<std::string>{".", ".."}));
}

TEST_F(Demarrage, listsEveryFileAsAPupilSortedWithoutRegardToCase) {
    for (const char* nom : {"Zoé", "lucas", "Marc", ".cache"}) {
        deposerEleve(nom, "1");
    }
    std::filesystem::create_directories(dossierEleves() / "archives");
    demarrer();
    // A plain byte order would put "Marc" before "lucas"; ignoring case puts l before M. A leading
    // dot does not hide a file.
    EXPECT_EQ(elementsDe(form1->ComboBox1),
              (std::vector<std::string>{".cache", "lucas", "Marc", "Zoé"}));
    EXPECT_EQ(lignesDe(form1->ListBox1), (std::vector<std::string>{".", "..", "archives"}));
}

// A rewrite cut short leaves its temporary file; every write leaves the folder's lock file.
// Names that only look like them are pupils.
TEST_F(Demarrage, theGamesOwnFilesAreNoPupils) {
    // The files all get the same content, so only the name can tell them apart. ".~boulier-x" has
    // the prefix without the ending and "boulier-1.tmp" the ending without the prefix: neither
    // alone may exclude a pupil.
    for (const char* nom : {"Lucas", ".~boulier-4242-17-0.tmp", progression::nomVerrou,
                            ".~boulier-x", "boulier-1.tmp"}) {
        deposerEleve(nom, "1");
    }
    demarrer();
    EXPECT_EQ(elementsDe(form1->ComboBox1),
              (std::vector<std::string>{".~boulier-x", "boulier-1.tmp", "Lucas"}));
}

TEST_F(Demarrage, aFolderThatCannotBeCreatedLeavesTheListEmpty) {
    // A file where the folder should be: nothing can be created or listed below it.
    std::ofstream(dossier.chemin() / "Eleves") << "not a folder";
    demarrer();
    EXPECT_EQ(elementsDe(form1->ComboBox1), std::vector<std::string>{});
    // Not even the dot entries appear, unlike in an empty folder, and the failed creation raises
    // no error box.
    EXPECT_EQ(lignesDe(form1->ListBox1), std::vector<std::string>{});
    EXPECT_EQ(form1->ComboBox1.text(), "Qui joue ?");
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST_F(Demarrage, showsTheEntryScreenWithNobodyChosen) {
    demarrer();
    const GameState& etat = form1->etat;
    EXPECT_EQ(etat.nomJoueur, "null");
    EXPECT_EQ(etat.niveau, 1);
    EXPECT_EQ(etat.activite, "lire");
    EXPECT_EQ(etat.typeBoulier, 1);
    EXPECT_EQ(etat.nombrePropose, 0);
    EXPECT_EQ(etat.nombrePrecedent, 0);
    EXPECT_EQ(etat.modeApprentissage, 0);

    EXPECT_TRUE(form1->Entree.visible());
    EXPECT_FALSE(form1->commence.visible());
    EXPECT_FALSE(form1->Fini.visible());
    EXPECT_FALSE(form1->Panel3.visible());
    // Play and answer checking stay disabled until there is a pupil and a series to act on.
    EXPECT_FALSE(form1->BitBtn1.enabled());
    EXPECT_FALSE(form1->BitBtn5.enabled());
    EXPECT_FALSE(form1->Image11.visible());
    EXPECT_TRUE(form1->Timer1.enabled());
    EXPECT_FALSE(form1->Timer2.enabled());
    EXPECT_FALSE(form1->Timer3.enabled());
}

TEST_F(Demarrage, theMainWindowIsCentredOnA1024By768ScreenMenuBarIncluded) {
    app.setScreenSize(1024, 768);
    demarrer();
    const tk::Window& fenetre = form1->Form1;
    // Half of what the window leaves free, rounded down: (1024 - 1010) / 2 = 7 and (768 - 641) / 2
    // = 63.
    EXPECT_EQ((std::vector{fenetre.left(), fenetre.top(), fenetre.width(), fenetre.height()}),
              (std::vector{7, 63, 1010, 641}));
}

TEST_F(Demarrage, theRulesTakeTwoLinesAndTheLabelGrowsToThem) {
    demarrer();
    const int hauteurUneLigne = 19;
    EXPECT_EQ(form1->Label3.caption(),
              "Nombre de niveaux disponibles : 32 \rPassage au niveau suivant : 10 points "
              "minimum.");
    EXPECT_GT(form1->Label3.height(), hauteurUneLigne);
}

// The backdrop measures the screen once, at its creation.
TEST(Fond, coversTheScreenWithItsButtonJustRightOfTheCentre) {
    struct Cas {
        int largeur, hauteur, gauche, haut;
    };
    for (const Cas& c : {Cas{1024, 768, 475, 371}, Cas{1920, 1080, 923, 527}}) {
        tk::recording::RecordingApplication app;
        app.setScreenSize(c.largeur, c.hauteur);
        auto fenetre = app.createForm(form2Layout());
        TForm2 form2(*fenetre, app);
        EXPECT_EQ(form2.Form2.left(), 0);
        EXPECT_EQ(form2.Form2.top(), 0);
        EXPECT_EQ(form2.Form2.width(), c.largeur);
        EXPECT_EQ(form2.Form2.height(), c.hauteur);
        // Both sizes give the same offsets from the middle: 1024 / 2 - 37 = 475 across and 768 / 2
        // - 13 = 371 down.
        EXPECT_EQ(form2.Button1.left(), c.gauche);
        EXPECT_EQ(form2.Button1.top(), c.haut);
        EXPECT_TRUE(form2.Button1.enabled());
        EXPECT_FALSE(form2.Form2.visible());
    }
}

}  // namespace
