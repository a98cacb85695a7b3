#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pupil_fixture.h"

namespace {

using Lignes = std::vector<std::string>;

const std::string ligne = "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 4 point(s).";
// The message then gives the cause on a line of its own.
const std::string nonEnregistree = "La série de Lucas n'a pas été enregistrée : " + ligne + "\r";

// Lucas has 4 points in a series at level 1 when the window is closed, while a folder stands
// where his file was: the file cannot be replaced.
class FermetureApresEchec : public JeuDeTest {
protected:
    void SetUp() override {
        deposerEleve("Lucas", "1");
        demarrer();
        choisir("Lucas");
        commencerSerie();
        form1->etat.points = 4;
        std::filesystem::remove(fichierLucas());
        std::filesystem::create_directory(fichierLucas());
    }

    std::filesystem::path fichierLucas() const { return dossierEleves() / "Lucas"; }
    void reparer() {
        std::filesystem::remove(fichierLucas());
        deposerEleve("Lucas", "1");
    }
};

TEST_F(FermetureApresEchec, continuerKeepsTheWindowOpenAndTheNextCloseRecordsTheSeries) {
    ASSERT_TRUE(app.closeWindow(form1->Form1));
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_TRUE(app.errors()[0].starts_with(nonEnregistree)) << app.errors()[0];
    EXPECT_TRUE(form1->Form1.visible());
    EXPECT_FALSE(app.terminated());
    EXPECT_TRUE(std::filesystem::is_directory(fichierLucas()));

    reparer();
    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"), fichierEleve("1", {ligne}));
    EXPECT_FALSE(form1->Form1.visible());
    EXPECT_TRUE(app.terminated());
    EXPECT_EQ(app.errors().size(), 1u);
    EXPECT_EQ(app.standardError(), Lignes{});
}

// Standard error then keeps the message: the pupil and the line not recorded.
TEST_F(FermetureApresEchec, quitterLeProgrammeEndsItWithoutRecording) {
    app.errorBoxContinues = false;
    ASSERT_TRUE(app.closeWindow(form1->Form1));
    EXPECT_EQ(app.errors().size(), 1u);
    EXPECT_TRUE(app.endedAtOnce());
    ASSERT_EQ(app.standardError().size(), 1u);
    EXPECT_TRUE(app.standardError()[0].starts_with(nonEnregistree)) << app.standardError()[0];

    reparer();
    EXPECT_FALSE(app.closeWindow(form1->Form1));
    EXPECT_EQ(octets("Lucas"), fichierEleve("1"));
}

// SIGTERM, SIGHUP, SIGINT or the session manager's quit: no box, the program ends as it would,
// and standard error tells which pupil's series is lost, with its line.
TEST_F(FermetureApresEchec, whenTheSessionEndsStandardErrorNamesThePupilAndTheLine) {
    ASSERT_TRUE(app.endSession());
    EXPECT_EQ(app.errors(), Lignes{});
    ASSERT_EQ(app.standardError().size(), 1u);
    EXPECT_TRUE(app.standardError()[0].starts_with(nonEnregistree)) << app.standardError()[0];
    EXPECT_FALSE(form1->Form1.visible());
    EXPECT_TRUE(app.terminated());
    EXPECT_FALSE(app.endedAtOnce());
    EXPECT_TRUE(std::filesystem::is_directory(fichierLucas()));
}

TEST_F(FermetureApresEchec, whenTheSessionEndsAFileThatCanBeWrittenGetsTheSeries) {
    reparer();
    ASSERT_TRUE(app.endSession());
    EXPECT_EQ(octets("Lucas"), fichierEleve("1", {ligne}));
    EXPECT_EQ(app.standardError(), Lignes{});
    EXPECT_EQ(app.errors(), Lignes{});
}

}  // namespace
