#include <gtest/gtest.h>

#include <string>

#include "progression/dossier.h"
#include "progression/niveaux.h"

namespace {

// The game keeps the Windows form of its folder and turns it round when it opens it; the
// teachers' view opens the turned-round form: both must name one folder.
TEST(DossierDesEleves, isTheGamesFolderTurnedRoundForThisSystem) {
    EXPECT_EQ(std::string(progression::dossierDesEleves), "Eleves/BoulesKOVA1");
    EXPECT_EQ(std::string(progression::dossierDesElevesWindows), ".\\Eleves\\BoulesKOVA1/");
}

TEST(Niveaux, aboveTheLastLevelThePupilPlaysLevel29AndASeriesLastsFrom50To75Seconds) {
    EXPECT_EQ(progression::niveauJoue(1), 1);
    EXPECT_EQ(progression::niveauJoue(32), 32);
    EXPECT_EQ(progression::niveauJoue(33), 29);
    EXPECT_EQ(progression::niveauJoue(400), 29);
    EXPECT_EQ(progression::secondesSerieLaPlusCourte(), 50);
    EXPECT_EQ(progression::secondesSerieLaPlusLongue(), 75);
}

}  // namespace
