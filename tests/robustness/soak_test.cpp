#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "endurance.h"
#include "recorded_game.h"

namespace {

// The long run of a thousand series is a benchmark; this short one guards every change.
TEST(Endurance, aHundredSeriesInARowLeaveEachLineOnceAndInOrderInItsPupilsFile) {
    // In memory where the machine has it: the disk's syncs would only slow the run down.
    const DossierJetable dossier(std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path());
    const BilanEndurance bilan = endurance(dossier.chemin(), 100, 20240611);
    EXPECT_EQ(bilan.ecarts, std::vector<std::string>{});
    EXPECT_EQ(bilan.series, 100);
    // Nearly every series scores: the run would prove little if few lines were written.
    EXPECT_GE(bilan.lignesAttendues, 90);
}

}  // namespace
