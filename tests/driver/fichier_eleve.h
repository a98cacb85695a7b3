#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progression/format.h"

// Test code only: the programs never write a whole pupil's file at once.
namespace progression {

// A whole pupil's file as the game writes it: the level line as it stands, then these result
// lines.
std::string fichierEleve(std::string_view niveau, const std::vector<std::string>& resultats = {});

}  // namespace progression
