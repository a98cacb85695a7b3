#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"
#include "pupil_fixture.h"
#include "suivi/gestion/gestion.h"

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string ancienne = "04/03/2013 -> Niveau 6. Nombres 4 \xC3\xA0 8 : 11 point(s).";

// Lucas, at level 7 (numbers 4 to 8), is on screen and plays a series while the teacher's view
// changes his file.
class GesteDuProfesseur : public JeuDeTest {
protected:
    void SetUp() override {
        deposerEleve("Lucas", "7", {ancienne});
        deposerEleve("Zoé", "2");
        demarrer();
        choisir("Lucas");
        commencerSerie();
    }
    QString classe() const { return QString::fromStdString(dossierEleves().string()); }
    fs::path archives() const { return dossierEleves().parent_path() / "Archives"; }
};

// The series is recorded as played, at level 7; the level written is the teacher's, and from
// then on the pupil plays and passes from it as always.
TEST_F(GesteDuProfesseur, aLevelSetWhileThePupilPlaysHoldsFromHisNextSeries) {
    ASSERT_EQ(suivi::fixerNiveau(classe(), "Lucas", 3), QString());
    finirSerieAvec(12);
    const std::string septieme = "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 12 point(s).";
    EXPECT_EQ(octets("Lucas"), fichierEleve("3", {ancienne, septieme}));
    EXPECT_EQ(form1->etat.niveau, 3);
    EXPECT_EQ(app.errors(), Lignes{});

    jouerSerieAvec(10);
    EXPECT_EQ(octets("Lucas"),
              fichierEleve("4", {ancienne, septieme,
                                 "05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 10 point(s)."}));
}

// A line the game wrote at the teacher's level, then lost to another computer's older copy, is
// written back at closing with the level the game wrote, not the one it had decided.
TEST_F(GesteDuProfesseur, aLineWrittenBackAtClosingKeepsTheTeachersLevel) {
    ASSERT_EQ(suivi::fixerNiveau(classe(), "Lucas", 3), QString());
    finirSerieAvec(12);
    ecrireOctets(dossierEleves() / "Lucas", fichierEleve("3", {ancienne}));
    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"),
              fichierEleve(
                  "3", {ancienne, "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 12 point(s)."}));
}

// After this game's last write, another computer's older copy took Lucas's line away, and the
// teacher set a level at 3: at closing the line comes back, the level the teacher's if it was
// Lucas's, else the one his series passed him to.
struct ReglageApresLEcriture {
    const char* nom;
    const char* eleve;  // whose level the teacher set
    const char* niveauEcrit;
};

void PrintTo(const ReglageApresLEcriture& r, std::ostream* sortie) {
    *sortie << r.nom;
}

class RetablissementDeFermeture : public GesteDuProfesseur,
                                  public ::testing::WithParamInterface<ReglageApresLEcriture> {};

TEST_P(RetablissementDeFermeture, theLineWrittenBackAtClosingTakesALevelTheTeacherSetSinceForHim) {
    const ReglageApresLEcriture& r = GetParam();
    finirSerieAvec(12);
    ecrireOctets(dossierEleves() / "Lucas", fichierEleve("7", {ancienne}));
    ASSERT_EQ(suivi::fixerNiveau(classe(), QString::fromUtf8(r.eleve), 3), QString());
    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"),
              fichierEleve(r.niveauEcrit, {ancienne,
                                           "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 "
                                           "8 : 12 point(s)."}));
    EXPECT_EQ(app.errors(), Lignes{});
}

INSTANTIATE_TEST_SUITE_P(Reglages, RetablissementDeFermeture,
                         ::testing::Values(ReglageApresLEcriture{"hisLevelLowered", "Lucas", "3"},
                                           ReglageApresLEcriture{"anotherPupilsLevel", "Zo\xC3\xA9",
                                                                 "8"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The setting follows the file along its moves.
TEST_F(GesteDuProfesseur, aLevelSetThenARenamingGiveTheNewFileTheTeachersLevel) {
    ASSERT_EQ(suivi::fixerNiveau(classe(), "Lucas", 3), QString());
    ASSERT_EQ(suivi::renommer(classe(), "Lucas", "Lucien"), QString());
    finirSerieAvec(12);
    EXPECT_EQ(contenuFichier(dossierEleves() / "Lucien"),
              fichierEleve(
                  "3", {ancienne, "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 12 point(s)."}));
    EXPECT_EQ(form1->etat.niveau, 3);
    EXPECT_EQ(app.errors(), Lignes{});
}

// A setting the game loaded with is the file's level like any other: another seat that raised
// the pupil since still wins over this one.
TEST_F(GesteDuProfesseur, aLevelSetBeforeTheLoadLeavesTheHighestLevelOfTheSeatsToWin) {
    ASSERT_EQ(suivi::fixerNiveau(classe(), "Zoé", 5), QString());
    finirSerieAvec(0);
    ASSERT_TRUE(app.click(form1->BitBtn3));
    choisir("Zoé");
    commencerSerie();
    const std::string autrePoste = "05/03/2013 -> Niveau 5. Nombres 0 \xC3\xA0 5 : 13 point(s).";
    ecrireOctets(dossierEleves() / "Zoé", fichierEleve("6", {autrePoste}));
    finirSerieAvec(3);
    EXPECT_EQ(octets("Zoé"),
              fichierEleve(
                  "6", {autrePoste, "05/03/2013 -> Niveau 5. Nombres 0 \xC3\xA0 7 : 3 point(s)."}));
}

struct Deplacement {
    const char* nom;
    std::function<QString(const QString&)> geste;
    std::function<fs::path(const fs::path& eleves)> arrivee;
};

void PrintTo(const Deplacement& d, std::ostream* sortie) {
    *sortie << d.nom;
}

class DeplacementDuProfesseur : public GesteDuProfesseur,
                                public ::testing::WithParamInterface<Deplacement> {};

// The next recording lands in the file where the teacher moved it, after its lines, and so does
// the one after; nothing comes back under the old name.
TEST_P(DeplacementDuProfesseur, theNextRecordingsLandInTheFileWhereTheTeacherMovedIt) {
    const Deplacement& d = GetParam();
    ASSERT_EQ(d.geste(classe()), QString());
    finirSerieAvec(4);
    jouerSerieAvec(5);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_FALSE(fs::exists(fs::symlink_status(dossierEleves() / "Lucas")));
    EXPECT_EQ(
        contenuFichier(d.arrivee(dossierEleves())),
        fichierEleve("7", {ancienne, "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 4 point(s).",
                           "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 5 point(s)."}));
}

INSTANTIATE_TEST_SUITE_P(
    Deplacements, DeplacementDuProfesseur,
    ::testing::Values(
        Deplacement{"renamed",
                    [](const QString& c) { return suivi::renommer(c, "Lucas", "Lucien"); },
                    [](const fs::path& e) { return e / "Lucien"; }},
        Deplacement{"archived", [](const QString& c) { return suivi::archiver(c, "Lucas"); },
                    [](const fs::path& e) { return e.parent_path() / "Archives" / "Lucas"; }},
        Deplacement{"renamed, then archived",
                    [](const QString& c) {
                        const QString renomme = suivi::renommer(c, "Lucas", "Lucien");
                        return renomme.isEmpty() ? suivi::archiver(c, "Lucien") : renomme;
                    },
                    [](const fs::path& e) { return e.parent_path() / "Archives" / "Lucien"; }},
        Deplacement{"moved with the class into the new year",
                    [](const QString& c) {
                        const auto annee = suivi::nouvelleAnnee(c, {"Zoé"}, {});
                        return annee.erreurs.join(QLatin1Char(' '));
                    },
                    [](const fs::path& e) {
                        return e.parent_path() / "Archives" / "2012-2013" / "Lucas";
                    }}),
    [](const auto& info) { return std::to_string(info.index); });

// Moved by hand, not by the teachers' view: the game does not know where the file went. The
// series waits, the box naming the pupil, and nothing is made under his name.
TEST_F(GesteDuProfesseur, aFileMovedWithoutTheNoteIsNotMadeAgainAndTheSeriesWaits) {
    fs::rename(dossierEleves() / "Lucas", dossierEleves() / "Lucas-ancien");
    finirSerieAvec(4);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_NE(app.errors()[0].find("« Lucas »"), std::string::npos) << app.errors()[0];
    EXPECT_FALSE(fs::exists(fs::symlink_status(dossierEleves() / "Lucas")));
    EXPECT_EQ(contenuFichier(dossierEleves() / "Lucas-ancien"), fichierEleve("7", {ancienne}));

    fs::rename(dossierEleves() / "Lucas-ancien", dossierEleves() / "Lucas");
    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_EQ(octets("Lucas"),
              fichierEleve(
                  "7", {ancienne, "05/03/2013 -> Niveau 7. Nombres 4 \xC3\xA0 8 : 4 point(s)."}));
}

// A pipe put in the note's place is never opened to wait on: the game knows of no move, and the
// series waits as for a file moved by hand.
TEST_F(GesteDuProfesseur, aPipeInPlaceOfTheNoteIsNoNoteAndTheSeriesWaits) {
    ASSERT_EQ(suivi::renommer(classe(), "Lucas", "Lucien"), QString());
    const fs::path note = dossierEleves().parent_path() / "deplacements-du-suivi.txt";
    fs::remove(note);
    ASSERT_EQ(::mkfifo(note.c_str(), 0644), 0);
    finirSerieAvec(4);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_NE(app.errors()[0].find("« Lucas »"), std::string::npos) << app.errors()[0];
    EXPECT_FALSE(fs::exists(fs::symlink_status(dossierEleves() / "Lucas")));
    EXPECT_EQ(contenuFichier(dossierEleves() / "Lucien"), fichierEleve("7", {ancienne}));
}

}  // namespace
