#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Many series in a row on the recording toolkit, as a class would play them: several pupils in
// turn, right and wrong answers at random, series broken off from the menu, the other menu
// commands between series. Each series is recorded on a date of its own, so that its line can
// be found again in its pupil's file.
struct BilanEndurance {
    int series = 0;           // series started
    int lignesAttendues = 0;  // series that ended with points, so with a line
    // Every difference between the files and what the series should have left in them: a
    // line lost, doubled or out of order, a wrong level, a stray file, an error box.
    std::vector<std::string> ecarts;
};

// Plays `series` series in a working directory below `racine`; `apresSerie` is told the number
// of series played so far after each one.
BilanEndurance endurance(const std::filesystem::path& racine, int series, std::uint32_t graine,
                         const std::function<void(int)>& apresSerie = {});
