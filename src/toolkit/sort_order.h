#pragma once

#include <string>

namespace tk {

// The order of the player list: alphabetical without regard to letter case, accented Latin
// letters beside their plain letter (Émile next to Emma), the exact text breaking ties.
bool lessNoCase(const std::string& a, const std::string& b);

}  // namespace tk
