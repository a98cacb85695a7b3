#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "progression/dossier.h"
#include "pupil_fixture.h"

namespace {

using Lignes = std::vector<std::string>;

// Lucas is registered with one result and loaded, so every list, field and button holds
// something that a registration could disturb.
class Inscription : public JeuDeTest {
protected:
    void SetUp() override {
        deposerEleve("Lucas", "4", {"05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 12 point(s)."});
        demarrer();
        choisir("Lucas");
    }
};

// Everything a registration could change, on screen and on disk.
struct Etat {
    std::map<std::string, std::string> fichiers;
    Lignes joueurs, resultats;
    std::string boite, nom, titre, nomJoueur;
    bool jouer, inscrire;
    int niveau;

    // The defaulted comparison takes in every field, so one added to the struct is compared
    // without further work, provided etat() fills it.
    bool operator==(const Etat&) const = default;
};

// Inscription already brings the test fixture base, so only the parameter interface is added here.
class Refus : public Inscription, public ::testing::WithParamInterface<std::string> {
protected:
    Etat etat() const {
        // The values go to the fields by position: keep them in the order Etat declares them, as
        // two swapped strings or booleans would still compile.
        return {instantane(dossier.chemin()), elementsDe(form1->ComboBox1),
                lignesDe(form1->ListBox1),    form1->ComboBox1.text(),
                form1->Edit2.text(),          form1->Form1.caption(),
                form1->etat.nomJoueur,        form1->BitBtn1.enabled(),
                form1->Button5.enabled(),     form1->etat.niveau};
    }
};

TEST_P(Refus, aRefusedNameChangesNothingAndSaysNothing) {
    // The double click empties the field, so for the prompt text it is skipped and the field must
    // still hold that text untouched.
    if (GetParam() != "Inscrire nouveau joueur ici.") {
        ASSERT_TRUE(app.doubleClick(form1->Edit2));
        ASSERT_TRUE(app.type(form1->Edit2, GetParam()));
    }
    ASSERT_EQ(form1->Edit2.text(), GetParam());
    // Taken after the typing, so the refused name itself must also stay in Edit2.
    const Etat avant = etat();
    app.clearLog();

    ASSERT_TRUE(app.click(form1->Button5));
    EXPECT_TRUE(etat() == avant);
    // The comparison above only reports false; this one prints the files that differ.
    EXPECT_EQ(instantane(dossier.chemin()), avant.fichiers);
    EXPECT_EQ(app.log(), Lignes{});
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(app.messages(), Lignes{});
}

// A name pasted with a control character in it, a line break say, is refused like a slash:
// C0, DEL and C1 (U+0085, the next line, and U+009B).
INSTANTIATE_TEST_SUITE_P(Noms, Refus,
                         ::testing::Values("", " ", "Inscrire nouveau joueur ici.", "a/b",
                                           "../Eleves", "a\\b", ".", "..", "Lucas",
                                           ".~boulier-1-2-3.tmp", progression::nomVerrou,
                                           progression::nomReservation, "Zo\xC3\xA9\n", "Zo\nx",
                                           "\tZo", "Zo\x7F", "Zo\xC2\x85",
                                           "Zo\xC2\x9B"
                                           "x"));

// Refused at registration only: a pupil whose file already holds one in its name plays on.
TEST_F(JeuDeTest, aPupilWhoseFileNameHoldsALineBreakStillLoadsAndPlays) {
    deposerEleve("Zo\ne", "2");
    demarrer();
    ASSERT_TRUE(app.chooseOrType(form1->ComboBox1, "Zo\ne"));
    EXPECT_TRUE(form1->BitBtn1.enabled());
    jouerSerieAvec(3);
    EXPECT_EQ(octets("Zo\ne"),
              fichierEleve("2", {"05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 3 "
                                 "point(s)."}));
    EXPECT_EQ(app.errors(), Lignes{});
}

TEST_F(Inscription, aNewPupilGetsAFileAtLevel1AndJoinsTheList) {
    inscrire("Zoé");

    EXPECT_EQ(octets("Zoé"), "Ton niveau :\r\n1\r\nTes r\xC3\xA9sultats :\r\n");
    EXPECT_EQ(elementsDe(form1->ComboBox1), (Lignes{"Lucas", "Zoé"}));
    EXPECT_EQ(form1->ComboBox1.text(), "Qui joue ?");
    EXPECT_EQ(form1->Edit2.text(), "Zoé");
    // The rebuild appends the folder's directory entries after Lucas's lines.
    EXPECT_EQ(lignesDe(form1->ListBox1),
              (Lignes{"Ton niveau :", "4", "Tes résultats :",
                      "05/03/2013 -> Niveau 3. Nombres 0 à 6 : 12 point(s).", ".", ".."}));
    // Registering does not load the new pupil: Lucas stays current at level 4 until "Zoé" is
    // chosen below.
    EXPECT_EQ(form1->etat.nomJoueur, "Lucas");
    EXPECT_EQ(form1->etat.niveau, 4);
    EXPECT_TRUE(form1->BitBtn1.enabled());
    EXPECT_EQ(app.errors(), Lignes{});

    choisir("Zoé");
    EXPECT_EQ(lignesDe(form1->ListBox1), (Lignes{"Ton niveau :", "1", "Tes résultats :"}));
    EXPECT_EQ(form1->etat.niveau, 1);
}

TEST_F(Inscription, aNameIsKeptExactlyAsTyped) {
    for (const std::string& nom :
         {std::string("  "), std::string(" Zoé "), std::string("lucas"), std::string("null")}) {
        SCOPED_TRACE("[" + nom + "]");
        inscrire(nom);
        EXPECT_EQ(octets(nom), "Ton niveau :\r\n1\r\nTes r\xC3\xA9sultats :\r\n");
    }
    // "lucas" and "Lucas" are equal to a sort that ignores case: their order is the folder's.
    const std::set<std::string> liste = {form1->ComboBox1.item(0), form1->ComboBox1.item(1),
                                         form1->ComboBox1.item(2), form1->ComboBox1.item(3),
                                         form1->ComboBox1.item(4)};
    // The set only looks at items 0 to 4; the count rules out a sixth, with Lucas and the four new
    // names making five.
    EXPECT_EQ(form1->ComboBox1.itemCount(), 5);
    EXPECT_EQ(liste, (std::set<std::string>{"  ", " Zoé ", "lucas", "Lucas", "null"}));
    // "lucas" must get a file of its own and leave that of "Lucas" as it was.
    EXPECT_EQ(octets("Lucas"),
              fichierEleve("4", {"05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 12 point(s)."}));
}

// The file system refuses a name longer than 255 bytes: the error box, and no rebuild.
TEST_F(Inscription, aFileThatCannotBeCreatedShowsTheErrorAndKeepsTheList) {
    const std::string nom(300, 'a');
    // A rebuild puts "Qui joue ?" back in the box, so finding "Lu" there afterwards shows that
    // none took place.
    ASSERT_TRUE(app.chooseOrType(form1->ComboBox1, "Lu"));
    const Lignes resultats = lignesDe(form1->ListBox1);
    const auto avant = instantane(dossier.chemin());

    inscrire(nom);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_NE(app.errors()[0].find("le nom est trop long"), std::string::npos) << app.errors()[0];
    EXPECT_EQ(form1->ComboBox1.text(), "Lu");
    EXPECT_EQ(lignesDe(form1->ListBox1), resultats);
    EXPECT_EQ(instantane(dossier.chemin()), avant);
    EXPECT_FALSE(app.terminated());
}

TEST_F(Inscription, aDoubleClickEmptiesTheNameFieldAndGivesItTheFocus) {
    ASSERT_TRUE(app.doubleClick(form1->Edit2));
    EXPECT_EQ(form1->Edit2.text(), "");
    // The cast reaches focused() on the recording widget; on another type it would throw and fail
    // the test.
    EXPECT_TRUE(dynamic_cast<tk::recording::Edit&>(form1->Edit2).focused());

    const auto avant = instantane(dossier.chemin());
    // Drops what the double click logged, so the log holds only what clicking with an empty name
    // causes.
    app.clearLog();
    ASSERT_TRUE(app.click(form1->Button5));
    EXPECT_EQ(app.log(), Lignes{});
    EXPECT_EQ(instantane(dossier.chemin()), avant);
}

// Each key that changes the player box loads whichever pupil the text names at that moment.
TEST_F(JeuDeTest, typingANameLoadsEachPupilTheTextPassesThrough) {
    deposerEleve("Luc", "3");
    deposerEleve("Lucas", "5");
    demarrer();
    const Lignes luc{"Ton niveau :", "3", "Tes résultats :"};
    const Lignes lucas{"Ton niveau :", "5", "Tes résultats :"};
    struct Touche {
        const char* texte;
        int niveau;
        Lignes liste;
        bool jouer;
    };
    const Touche touches[] = {{"L", 1, {}, false},
                              {"Lu", 1, {}, false},
                              {"Luc", 3, luc, true},
                              {"Luca", 3, {}, true},
                              {"Lucas", 5, lucas, true}};
    for (const Touche& t : touches) {
        SCOPED_TRACE(t.texte);
        choisir(t.texte);
        EXPECT_EQ(form1->etat.nomJoueur, t.texte);
        EXPECT_EQ(form1->etat.niveau, t.niveau);
        EXPECT_EQ(lignesDe(form1->ListBox1), t.liste);
        EXPECT_EQ(form1->BitBtn1.enabled(), t.jouer);
    }
    EXPECT_EQ(app.errors(), Lignes{});
}

// Jouer stays on from Lucas, but it starts a series only for a name whose file is there.
TEST_F(Inscription, jouerDoesNothingWhenTheCurrentNameHasNoFile) {
    struct Cas {
        const char* quoi;
        std::function<void()> action;
    };
    // The cases share one form and folder, so their order counts: "Marc" must be tried without a
    // file before the third case creates a folder of that name.
    const Cas cas[] = {
        {"the file was removed", [&] { std::filesystem::remove(dossierEleves() / "Lucas"); }},
        {"a name without a file", [&] { choisir("Marc"); }},
        {"a folder of that name", [&] {
             // The path now exists but is a folder, so a test of mere existence would not be
             // enough to refuse the series.
             std::filesystem::create_directory(dossierEleves() / "Marc");
             choisir("Marc");
         }}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        c.action();
        // With the button off, the click would prove nothing about the check for the file.
        ASSERT_TRUE(form1->BitBtn1.enabled());
        app.clearLog();
        ASSERT_TRUE(app.click(form1->BitBtn1));
        EXPECT_EQ(app.log(), Lignes{});
        EXPECT_TRUE(form1->Entree.visible());
        EXPECT_FALSE(form1->commence.visible());
    }
}

}  // namespace
