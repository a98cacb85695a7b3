#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "progression/format.h"
#include "progression/lecture.h"

using progression::Date;
using progression::Resultat;

namespace {

// One file content and everything lireReleve must find in it; the name becomes part of the test's
// name, so it must stay unique.
struct Cas {
    const char* nom;
    std::string contenu;
    std::optional<std::int32_t> niveau;
    std::optional<std::string> ligneNiveau;
    std::vector<Resultat> resultats;
    std::vector<int> illisibles;  // line numbers
};

// Every line gets the end given, the last one too; a case that needs an unfinished last line cuts
// it off afterwards, as with substr and the two characters of CR LF.
std::string fichier(const std::vector<std::string>& lignes, const std::string& fin = "\r\n") {
    std::string texte;
    for (const std::string& ligne : lignes) {
        texte += ligne + fin;
    }
    return texte;
}

// Puts a date in front of the rest of a result line, so that a case can vary the date alone:
// "5/3/13" with the tail defined below gives "5/3/13 -> Niveau 7. Nombres 4 à 8 : 12 point(s).".
std::string serie(const std::string& date, const std::string& reste) {
    return date + " -> Niveau " + reste;
}

const std::string lucas1 = "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s).";
const std::string lucas2 = "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 11 point(s).";
const std::vector<std::string> lucas{"Ton niveau :", "2", "Tes résultats :", lucas1, lucas2};
const std::vector<Resultat> resultatsLucas{{4, {2013, 3, 5}, 1, 0, 5, 7},
                                           {5, {2013, 3, 5}, 1, 0, 5, 11}};

// The level, bounds and points shared by the cases about dates; their expected values therefore
// all end in 7, 4, 8, 12.
const std::string fin = "7. Nombres 4 à 8 : 12 point(s).";
// The result expected when a date, in whatever form, means 5 March 2013; only the line number
// changes.
Resultat au5Mars(int ligne) {
    return {ligne, {2013, 3, 5}, 7, 4, 8, 12};
}

const Cas cas[] = {
    {"the game's file with CR LF", fichier(lucas), 2, "2", resultatsLucas, {}},
    {"LF line ends", fichier(lucas, "\n"), 2, "2", resultatsLucas, {}},
    {"CR line ends", fichier(lucas, "\r"), 2, "2", resultatsLucas, {}},
    {"the last line without its end",
     fichier(lucas).substr(0, fichier(lucas).size() - 2),
     2,
     "2",
     resultatsLucas,
     {}},
    {"a pupil just registered", fichier({"Ton niveau :", "1", "Tes résultats :"}), 1, "1", {}, {}},
    {"an empty file", "", std::nullopt, std::nullopt, {}, {}},
    {"a file of one line", fichier({"Ton niveau :"}), std::nullopt, std::nullopt, {}, {}},
    {"a level line that is no number, series still read",
     fichier({"Ton niveau :", "abc", "Tes résultats :", lucas1}),
     std::nullopt,
     "abc",
     {{4, {2013, 3, 5}, 1, 0, 5, 7}},
     {}},
    {"an empty level line",
     fichier({"Ton niveau :", "", "Tes résultats :"}),
     std::nullopt,
     "",
     {},
     {}},
    {"a level with a leading blank, a first line of any text",
     fichier({"Niveau", " 7", "Tes résultats :"}),
     7,
     " 7",
     {},
     {}},
    {"a level beyond 32 bits",
     fichier({"Ton niveau :", "2147483648"}),
     std::nullopt,
     "2147483648",
     {},
     {}},
    {"a file of two lines that the game extended: the series is line 3",
     fichier({"Ton niveau :", "2", lucas2}),
     2,
     "2",
     {{3, {2013, 3, 5}, 1, 0, 5, 11}},
     {}},
    {"line 3 is a label whatever it says, blank lines are no series",
     fichier({"Ton niveau :", "2", "Résultats", "", lucas1, "  ", ""}),
     2,
     "2",
     {{5, {2013, 3, 5}, 1, 0, 5, 7}},
     {}},
    {"short date forms of other systems, all the 5th of March 2013",
     fichier({"Ton niveau :", "8", "Tes résultats :", serie("5/3/13", fin),
              serie("2013-03-05", fin), serie("05.03.2013", fin), serie("05.03.13", fin),
              serie("2013/03/05", fin), serie("05-03-2013", fin), serie("2013. 03. 05.", fin),
              serie("5. 3. 2013", fin)}),
     8,
     "8",
     {au5Mars(4), au5Mars(5), au5Mars(6), au5Mars(7), au5Mars(8), au5Mars(9), au5Mars(10),
      au5Mars(11)},
     {}},
    {"every form the game has written for the 3rd of January 2027: French, other systems' day "
     "first, ISO, the C locale's; the American 1/3/27 is read day first",
     fichier({"Ton niveau :", "8", "Tes résultats :", serie("03/01/2027", fin),
              serie("3/1/27", fin), serie("03.01.2027", fin), serie("2027-01-03", fin),
              serie("3 Jan 2027", fin), "  03 Jan 2027 -> Niveau  7. Nombres 4 à 8 : 12 point(s).",
              serie("1/3/27", fin)}),
     8,
     "8",
     {{4, {2027, 1, 3}, 7, 4, 8, 12},
      {5, {2027, 1, 3}, 7, 4, 8, 12},
      {6, {2027, 1, 3}, 7, 4, 8, 12},
      {7, {2027, 1, 3}, 7, 4, 8, 12},
      {8, {2027, 1, 3}, 7, 4, 8, 12},
      {9, {2027, 1, 3}, 7, 4, 8, 12},
      {10, {2027, 3, 1}, 7, 4, 8, 12}},
     {}},
    {"the C locale's twelve months, in English",
     fichier({"Ton niveau :", "8", "Tes résultats :", serie("1 Jan 2027", fin),
              serie("28 Feb 2027", fin), serie("31 Mar 2027", fin), serie("30 Apr 2027", fin),
              serie("5 May 2027", fin), serie("6 Jun 2027", fin), serie("7 Jul 2027", fin),
              serie("8 Aug 2027", fin), serie("9 Sep 2027", fin), serie("10 Oct 2027", fin),
              serie("11 Nov 2027", fin), serie("31 Dec 2027", fin), serie("29 Feb 2028", fin)}),
     8,
     "8",
     {{4, {2027, 1, 1}, 7, 4, 8, 12},
      {5, {2027, 2, 28}, 7, 4, 8, 12},
      {6, {2027, 3, 31}, 7, 4, 8, 12},
      {7, {2027, 4, 30}, 7, 4, 8, 12},
      {8, {2027, 5, 5}, 7, 4, 8, 12},
      {9, {2027, 6, 6}, 7, 4, 8, 12},
      {10, {2027, 7, 7}, 7, 4, 8, 12},
      {11, {2027, 8, 8}, 7, 4, 8, 12},
      {12, {2027, 9, 9}, 7, 4, 8, 12},
      {13, {2027, 10, 10}, 7, 4, 8, 12},
      {14, {2027, 11, 11}, 7, 4, 8, 12},
      {15, {2027, 12, 31}, 7, 4, 8, 12},
      {16, {2028, 2, 29}, 7, 4, 8, 12}},
     {}},
    {"dates in words that no game wrote are unreadable",
     fichier({"Ton niveau :", "8", "Tes résultats :", serie("3 jan 2027", fin),
              serie("3 Janv 2027", fin), serie("3 janvier 2027", fin), serie("32 Jan 2027", fin),
              serie("29 Feb 2027", fin), serie("31 Apr 2027", fin), serie("3 Jan 27", fin),
              serie("3 Jan 20270", fin), serie("3  Jan 2027", fin), serie("Jan 3 2027", fin),
              serie("103 Jan 2027", fin), serie("3 Jan", fin), serie("3 Jan 2027 x", fin)}),
     8,
     "8",
     {},
     {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"a file written month first: its ambiguous dates are read month first too",
     fichier({"Ton niveau :", "8", "Tes résultats :", serie("3/5/13", fin), serie("3/14/13", fin)}),
     8,
     "8",
     {au5Mars(4), {5, {2013, 3, 14}, 7, 4, 8, 12}},
     {}},
    {"a file of both forms: each date read the only way it can be, others day first",
     fichier({"Ton niveau :", "8", "Tes résultats :", serie("14/3/13", fin), serie("3/14/13", fin),
              serie("5/3/13", fin)}),
     8,
     "8",
     {{4, {2013, 3, 14}, 7, 4, 8, 12}, {5, {2013, 3, 14}, 7, 4, 8, 12}, au5Mars(6)},
     {}},
    {"a leap day, a level below 1 and points as the game writes them",
     fichier({"Ton niveau :", "-2",
              "Tes résultats :", "29/02/2012 -> Niveau -2. Nombres 0 à 10 : 3 point(s).",
              "  31/12/2013 -> Niveau 33. Nombres 4 à 9 : 20 point(s). "}),
     -2,
     "-2",
     {{4, {2012, 2, 29}, -2, 0, 10, 3}, {5, {2013, 12, 31}, 33, 4, 9, 20}},
     {}},
    {"damaged lines are counted with their line numbers, readable ones kept",
     fichier({"Ton niveau :", "3", "Tes résultats :", lucas1, "05/03/2013 -> Niveau 1. Nombres 0 à",
              "29/02/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s).",
              "31/04/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s).",
              "13/13/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s)."}),
     3,
     "3",
     {{4, {2013, 3, 5}, 1, 0, 5, 7}},
     {5, 6, 7, 8}},
    {"more damage: words, a lost accent, trailing text, too big, odd dates",
     fichier({"Ton niveau :", "3",
              "Tes résultats :", "05/03/2013 -> Niveau un. Nombres 0 à 5 : 7 point(s).",
              "05/03/2013 -> Niveau 1. Nombres 0 a 5 : 7 point(s).",
              "05/03/2013 -> Niveau 1. Nombres 0 \xE0 5 : 7 point(s).",
              "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s). Bravo !",
              "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 99999999999 point(s).",
              "05/03/2013 -> Niveau 1. Nombres 0 à 5 : point(s).", "05/03 -> Niveau " + fin,
              "05/03/201 -> Niveau " + fin, "05/03-2013 -> Niveau " + fin,
              "105/03/2013 -> Niveau " + fin, "mardi -> Niveau " + fin, "Ton niveau :", lucas2}),
     3,
     "3",
     {{16, {2013, 3, 5}, 1, 0, 5, 11}},
     {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
};

// Without this overload a failing case would be reported as a dump of its bytes, in which the case
// could hardly be recognised.
void PrintTo(const Cas& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// The instantiated cases run as suite Cas/LectureDuReleve, so the plain tests below can use the
// same name without a clash of fixtures.
class LectureDuReleve : public testing::TestWithParam<Cas> {};

TEST_P(LectureDuReleve, readsTheLevelTheSeriesAndTheUnreadableLines) {
    const Cas& c = GetParam();
    const progression::Releve releve = progression::lireReleve(c.contenu);
    EXPECT_EQ(releve.niveau, c.niveau);
    EXPECT_EQ(releve.ligneNiveau, c.ligneNiveau);
    EXPECT_EQ(releve.resultats, c.resultats);
    // Only the numbers are compared here, in file order; the text kept with each line has its own
    // test below.
    std::vector<int> illisibles;
    for (const auto& ligne : releve.illisibles) {
        illisibles.push_back(ligne.ligne);
    }
    EXPECT_EQ(illisibles, c.illisibles);
}

// Turns each description into a name GoogleTest accepts. Letters and digits are kept, and any run
// of other characters becomes one underscore: "the game's file with CR LF" gives
// the_game_s_file_with_CR_LF. Two descriptions that differ only in punctuation would give the same
// name, which GoogleTest refuses.
INSTANTIATE_TEST_SUITE_P(Cas, LectureDuReleve, testing::ValuesIn(cas),
                         [](const testing::TestParamInfo<Cas>& info) {
                             std::string nom;
                             for (const char* p = info.param.nom; *p != '\0'; ++p) {
                                 const char c = *p;
                                 if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                     (c >= '0' && c <= '9')) {
                                     // Looking at the last character written merges a run such as
                                     // ": " into one underscore, and the test for an empty name
                                     // keeps an underscore from coming first.
                                     nom += c;
                                 } else if (!nom.empty() && nom.back() != '_') {
                                     nom += '_';
                                 }
                             }
                             return nom;
                         });

// An unreadable line keeps its text, so that the teacher sees what is wrong with it.
TEST(LectureDuReleve, anUnreadableLineKeepsItsText) {
    // The fourth line stops after "Niveau", so it has a good date but no level, bounds or points.
    const auto releve =
        progression::lireReleve("Ton niveau :\r\n1\r\nTes résultats :\r\n05/03/2013 -> Niveau\r\n");
    ASSERT_EQ(releve.illisibles.size(), 1u);
    // The text is kept without its CR LF.
    EXPECT_EQ(releve.illisibles[0], (progression::LigneIllisible{4, "05/03/2013 -> Niveau"}));
}

// The game builds its line and the view takes it apart with the same pieces.
TEST(LectureDuReleve, readsBackTheLineTheGameBuilds) {
    const std::string ligne = progression::ligneResultat("17/11/2024", 23, 2, 10, 14);
    // The line number is 0 here because lireResultat gets a single line and cannot know its place
    // in a file.
    EXPECT_EQ(progression::lireResultat(ligne), (Resultat{0, {2024, 11, 17}, 23, 2, 10, 14}));
}

// The game rewrites only a progress file, and the teachers' view reads its level: one test of
// what is one, which agrees with the view's reading of every file above.
TEST(FichierDeProgression, isAFileWhoseSecondLineIsAWholeNumber) {
    const std::vector<std::pair<std::string, bool>> fichiers{
        {"Ton niveau :\r\n3\r\nTes résultats :\r\n", true},
        {"Autre chose\n-2\n", true},
        {"Ton niveau :\r 12\r", true},
        {"Ton niveau :\r\n3", true},
        {"", false},
        {"Ton niveau :\r\n", false},
        {"Ton niveau :\r\n\r\n3\r\n", false},
        {"Ton niveau :\r\ntrois\r\n", false},
        {"Ton niveau :\r\n3 4\r\n", false},
        {"root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n",
         false},
    };
    for (const auto& [contenu, attendu] : fichiers) {
        EXPECT_EQ(progression::fichierDeProgression(contenu), attendu) << contenu;
    }
    // Every content of the table above must get the same answer from both functions, so a case
    // added there is checked here too, with no second expectation to write.
    for (const Cas& c : cas) {
        EXPECT_EQ(progression::fichierDeProgression(c.contenu),
                  progression::lireReleve(c.contenu).niveau.has_value())
            << c.nom;
    }
}

}  // namespace
