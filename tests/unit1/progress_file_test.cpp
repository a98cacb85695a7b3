/*
 * Writes pupil files to disk, drives the game's form through loading, registering and playing
 * series, then compares the files with the exact bytes expected. A typical test deposits files,
 * starts the game, chooses a pupil, plays a series for a given score, and checks the form's state,
 * the results list, the error boxes and the bytes on disk. Two parameterised suites cover the
 * shapes a file may have: those that load and are rewritten, and those whose level line is
 * refused. Expected result lines carry the fixed date 05/03/2013, so the fixture's clock must stay
 * on that day.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "pupil_fixture.h"

namespace {

using Lignes = std::vector<std::string>;

class FichierDeProgression : public JeuDeTest {};

// Follows one pupil from registration to level 2. The 7 points leave him at level 1 and the 11
// points move him up, yet both result lines say level 1, because a line records the level at which
// its series was played.
TEST_F(FichierDeProgression, theWorkedExampleIsWrittenByteForByte) {
    demarrer();
    inscrire("Lucas");
    EXPECT_EQ(octets("Lucas"), "Ton niveau :\r\n1\r\nTes r\xC3\xA9sultats :\r\n");

    choisir("Lucas");
    EXPECT_EQ(lignesDe(form1->ListBox1), (Lignes{"Ton niveau :", "1", "Tes résultats :"}));
    jouerSerieAvec(7);
    jouerSerieAvec(11);

    EXPECT_EQ(octets("Lucas"),
              "Ton niveau :\r\n"
              "2\r\n"
              "Tes r\xC3\xA9sultats :\r\n"
              "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 7 point(s).\r\n"
              "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 11 point(s).\r\n");
    // The list must show the same five lines as the file, without their line ends. Accents typed
    // directly here equal the \x escapes above only while the source is compiled as UTF-8.
    EXPECT_EQ(lignesDe(form1->ListBox1),
              (Lignes{"Ton niveau :", "2",
                      "Tes résultats :", "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s).",
                      "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 11 point(s)."}));
    EXPECT_EQ(form1->Form1.caption(),
              " Identifier une quantité en constellation. Tu es Lucas et tu joues au niveau 2.");
    EXPECT_EQ(app.errors(), Lignes{});
}

// How a file on disk loads, and what the next rewrite makes of it after a series at the loaded
// level with 3 points.
struct Relecture {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits or underscores.
    const char* nom;
    // Bytes put on disk before the game starts.
    std::string avant;
    int niveau;
    // The list box after loading and before the series, so it still shows what the file held.
    Lignes liste;
    // Bytes expected after the series. A score of 3 must leave the level as it was, or the level
    // line here would differ.
    std::string apres;

    // GoogleTest finds this through the argument's type and uses it to print the parameter;
    // without it, it would dump the struct's raw bytes.
    friend void PrintTo(const Relecture& r, std::ostream* os) { *os << r.nom; }
};

class RelectureEtReecriture : public JeuDeTest, public ::testing::WithParamInterface<Relecture> {};

TEST_P(RelectureEtReecriture, loadsTheLinesAsTheyAreAndRewritesThemWithCrLf) {
    deposer("Lucas", GetParam().avant);
    demarrer();
    choisir("Lucas");
    EXPECT_EQ(form1->etat.niveau, GetParam().niveau);
    // Compared before the series is played, since recording it adds a line and may normalise
    // others.
    EXPECT_EQ(lignesDe(form1->ListBox1), GetParam().liste);
    EXPECT_TRUE(form1->BitBtn1.enabled());

    jouerSerieAvec(3);
    EXPECT_EQ(octets("Lucas"), GetParam().apres);
    EXPECT_EQ(app.errors(), Lignes{});
}

// A \x escape takes in as many hex digits as follow it, so a literal must be split if the next
// character is a digit or a letter from a to f. Here a space ends the escape.
const std::string ancienne = "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 11 point(s).";
// The line that a 3-point series at level 2 adds; the cases below and the directory-name test both
// expect it.
const std::string niveau2 = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 3 point(s).";
const std::string resultats = "Tes r\xC3\xA9sultats :";

// Three kinds of line end give the same list and the same CRLF file. The rewrite resets the
// heading and the level line but keeps the rest: "twoLines" gains no results heading, and the
// empty last line stays, with the new result after it. In "blankThenDigit" the list shows " 7" as
// read, while the file gets "7".
INSTANTIATE_TEST_SUITE_P(
    Fichiers, RelectureEtReecriture,
    ::testing::Values(
        Relecture{
            "crLf", "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + ancienne + "\r\n", 2,
            Lignes{"Ton niveau :", "2", resultats, ancienne},
            "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + ancienne + "\r\n" + niveau2 + "\r\n"},
        Relecture{
            "lfOnly", "Ton niveau :\n2\n" + resultats + "\n" + ancienne + "\n", 2,
            Lignes{"Ton niveau :", "2", resultats, ancienne},
            "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + ancienne + "\r\n" + niveau2 + "\r\n"},
        Relecture{
            "crOnly", "Ton niveau :\r2\r" + resultats + "\r" + ancienne + "\r", 2,
            Lignes{"Ton niveau :", "2", resultats, ancienne},
            "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + ancienne + "\r\n" + niveau2 + "\r\n"},
        Relecture{"noEndOnTheLastLine", "Ton niveau :\r\n2\r\n" + resultats, 2,
                  Lignes{"Ton niveau :", "2", resultats},
                  "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + niveau2 + "\r\n"},
        Relecture{"twoLines", "Ton niveau :\r\n2\r\n", 2, Lignes{"Ton niveau :", "2"},
                  "Ton niveau :\r\n2\r\n" + niveau2 + "\r\n"},
        Relecture{"endsWithAnEmptyLine",
                  "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + ancienne + "\r\n\r\n", 2,
                  Lignes{"Ton niveau :", "2", resultats, ancienne, ""},
                  "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + ancienne + "\r\n\r\n" + niveau2 +
                      "\r\n"},
        Relecture{"anyFirstLine", "Mon niveau\r\n2\r\n" + resultats + "\r\n", 2,
                  Lignes{"Mon niveau", "2", resultats},
                  "Ton niveau :\r\n2\r\n" + resultats + "\r\n" + niveau2 + "\r\n"},
        Relecture{"blankThenDigit", "Ton niveau :\r\n 7\r\n" + resultats + "\r\n", 7,
                  Lignes{"Ton niveau :", " 7", resultats},
                  "Ton niveau :\r\n7\r\n" + resultats +
                      "\r\n05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 3 point(s).\r\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FichierDeProgression, aLevelOutsideTheTableIsLoadedAsWritten) {
    struct Cas {
        const char* ligne;
        int niveau;
        // The level as the caption prints it, from the parsed number: "+5" comes out as "5".
        const char* affiche;
    };
    // Both ends of a 32-bit int are accepted. The lowest is written as a subtraction because the
    // literal 2147483648 does not fit an int.
    const Cas cas[] = {{"0", 0, "0"},
                       {"-3", -3, "-3"},
                       {"40", 40, "40"},
                       {"+5", 5, "5"},
                       {"2147483647", 2147483647, "2147483647"},
                       {"-2147483648", -2147483647 - 1, "-2147483648"}};
    for (const Cas& c : cas) {
        // The level line doubles as the pupil's name, so choosing "40" loads level 40.
        deposerEleve(c.ligne, c.ligne);
    }
    demarrer();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        choisir(c.ligne);
        EXPECT_EQ(form1->etat.niveau, c.niveau);
        EXPECT_EQ(form1->Form1.caption(),
                  std::string(" Identifier une quantité en constellation. Tu es ") + c.ligne +
                      " et tu joues au niveau " + c.affiche + ".");
    }
    EXPECT_EQ(app.errors(), Lignes{});
}

// Luc is loaded first; choosing a pupil whose level line is not a whole number then shows the
// error and leaves Luc's level, caption and Jouer button.
class NiveauIllisible : public JeuDeTest,
                        public ::testing::WithParamInterface<std::pair<std::string, std::string>> {
};

TEST_P(NiveauIllisible, showsTheLineAsAnInvalidIntegerAndLoadsNothing) {
    const auto& [contenu, message] = GetParam();
    deposerEleve("Luc", "3");
    deposer("Zoé", contenu);
    demarrer();
    choisir("Luc");
    const std::string titre = form1->Form1.caption();

    choisir("Zoé");
    EXPECT_EQ(app.errors(), Lignes{message});
    EXPECT_EQ(lignesDe(form1->ListBox1), Lignes{});
    // The name moves on to the new pupil although the level stays Luc's, so the state is mixed
    // after a failed load.
    EXPECT_EQ(form1->etat.nomJoueur, "Zoé");
    EXPECT_EQ(form1->etat.niveau, 3);
    EXPECT_EQ(form1->Form1.caption(), titre);
    EXPECT_TRUE(form1->BitBtn1.enabled());
    EXPECT_EQ(octets("Zoé"), contenu);
}

// The two ten-digit values lie just one beyond each end of a 32-bit int. A blank after the digit
// is refused, though one before it loads. A file with no second line, or with no bytes, is
// reported like an empty level line.
INSTANTIATE_TEST_SUITE_P(
    Lignes, NiveauIllisible,
    ::testing::Values(std::pair{fichierEleve("abc"), "\"abc\" is an invalid integer"},
                      std::pair{fichierEleve(""), "\"\" is an invalid integer"},
                      std::pair{fichierEleve("2147483648"), "\"2147483648\" is an invalid integer"},
                      std::pair{fichierEleve("-2147483649"),
                                "\"-2147483649\" is an invalid integer"},
                      std::pair{fichierEleve("99999999999999999999"),
                                "\"99999999999999999999\" is an invalid integer"},
                      std::pair{fichierEleve("7 "), "\"7 \" is an invalid integer"},
                      std::pair{fichierEleve("7.5"), "\"7.5\" is an invalid integer"},
                      std::pair{std::string("Ton niveau :\r\n"), "\"\" is an invalid integer"},
                      std::pair{std::string(), "\"\" is an invalid integer"}));

// After a failed load the Jouer button may still be on from the pupil before: the series is
// played, but its recording must not replace the file whose lines were never loaded.
TEST_F(FichierDeProgression, aSeriesPlayedAfterAFailedLoadIsNotWrittenIntoThatFile) {
    // The earlier result makes a loss visible: a rewrite that started from nothing would drop it.
    const std::string abime = fichierEleve("abc", {ancienne});
    deposerEleve("Luc", "3");
    deposer("Zoé", abime);
    demarrer();
    choisir("Luc");
    choisir("Zoé");
    ASSERT_EQ(app.errors().size(), 1u);

    // Played at level 3, left over from Luc, which is why the message below speaks of level 3 and
    // numbers 0 to 6. Luc's own file must not receive the line either.
    jouerSerieAvec(12);
    EXPECT_EQ(octets("Zoé"), abime);
    EXPECT_EQ(octets("Luc"), fichierEleve("3"));
    // Stops the test here if the second error is absent, before it is indexed.
    ASSERT_EQ(app.errors().size(), 2u);
    EXPECT_EQ(app.errors()[1],
              "Le fichier « Zoé » n'a pas pu être chargé : cette série n'y est pas enregistrée : "
              "05/03/2013 -> Niveau 3. Nombres 0 à 6 : 12 point(s).");
    EXPECT_FALSE(app.terminated());
}

TEST_F(FichierDeProgression, directoryNamesInTheResultsListNeverReachTheFile) {
    deposerEleve("Lucas", "2");
    std::filesystem::create_directories(dossierEleves() / "archives");
    demarrer();
    choisir("Lucas");
    inscrire("Zoé");
    // Registering Zoé leaves directory names under Lucas's lines. This is the state the test
    // depends on, so it asserts it: without those names, the check on the file would prove
    // nothing.
    ASSERT_EQ(lignesDe(form1->ListBox1),
              (Lignes{"Ton niveau :", "2", "Tes résultats :", ".", "..", "archives"}));

    jouerSerieAvec(3);
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {niveau2}));
}

// A registration sets the player box to "Qui joue ?" while Lucas stays the current player; his
// recordings and the reloads after them must still go to his file, even when a pupil is
// actually called "Qui joue ?".
TEST_F(FichierDeProgression, aRegistrationBetweenSeriesLeavesTheRecordingsWithThePupilWhoPlays) {
    deposerEleve("Lucas", "2");
    deposerEleve("Qui joue ?", "5");
    demarrer();
    choisir("Lucas");
    inscrire("Zoé");
    // The box now holds text that is also a pupil's file name, so recording by the box's text
    // would alter the level 5 file.
    ASSERT_EQ(form1->ComboBox1.text(), "Qui joue ?");

    // Two series, because the second starts from what the first one's recording and reload left
    // behind.
    jouerSerieAvec(3);
    jouerSerieAvec(4);

    const std::string deuxieme = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 4 point(s).";
    EXPECT_EQ(octets("Lucas"), fichierEleve("2", {niveau2, deuxieme}));
    EXPECT_EQ(octets("Qui joue ?"), fichierEleve("5"));
    EXPECT_EQ(octets("Zoé"), fichierEleve("1"));
    // Three pupils, three entries: recording has left nothing else in the folder.
    EXPECT_EQ(instantane(dossierEleves()).size(), 3u);
    EXPECT_EQ(form1->etat.nomJoueur, "Lucas");
    EXPECT_EQ(form1->Form1.caption(),
              " Identifier une quantité en constellation. Tu es Lucas et tu joues au niveau 2.");
    EXPECT_EQ(app.errors(), Lignes{});
}

// Such names could lead out of the pupil folder: they load nothing, not even a file that the
// path would name.
TEST_F(FichierDeProgression, aNameThatIsNotAPlainFileNameLoadsNothing) {
    deposerEleve("Luc", "3");
    // Level 9 is a marker: if one of the names below reached this file, the level would no longer
    // be Luc's 3.
    ecrireOctets(dossier.chemin() / "Eleves" / "Intrus", fichierEleve("9"));
    demarrer();
    choisir("Luc");
    const std::string titre = form1->Form1.caption();
    // Taken once Luc is loaded, over the whole test folder and not just the pupils' part, so a
    // file written elsewhere in it would show too.
    const auto avant = instantane(dossier.chemin());

    const std::string absolu = (dossier.chemin() / "Eleves" / "Intrus").string();
    // Covers relative paths with either separator, an absolute path and the two special directory
    // names.
    for (const std::string& nom : {std::string("../Intrus"), std::string("..\\Intrus"), absolu,
                                   std::string("."), std::string("..")}) {
        SCOPED_TRACE(nom);
        choisir(nom);
        EXPECT_EQ(form1->etat.nomJoueur, nom);
        EXPECT_EQ(form1->etat.niveau, 3);
        EXPECT_EQ(lignesDe(form1->ListBox1), Lignes{});
        EXPECT_EQ(form1->Form1.caption(), titre);
        EXPECT_TRUE(form1->BitBtn1.enabled());

        // The button is still enabled from Luc, so the click itself must be refused: the entry
        // screen stays and no series can begin.
        ASSERT_TRUE(app.click(form1->BitBtn1));
        EXPECT_TRUE(form1->Entree.visible());
        EXPECT_FALSE(form1->commence.visible());
    }
    EXPECT_EQ(instantane(dossier.chemin()), avant);
    EXPECT_EQ(app.errors(), Lignes{});
}

}  // namespace
