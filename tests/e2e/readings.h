#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pixels.h"

namespace e2e {

namespace abacus {

// The count of active beads on the abacus of kind 1, or nothing while the picture is not one
// of the eleven that abacus can show (covered by a box or a button, or caught between two
// paints).
std::optional<int> count(const ScreenReader& screen);

}  // namespace abacus

namespace figure {

constexpr int columns = 12;
constexpr int rows = 18;

// A figure cut to the box of its ink and laid on a grid of cells holding the share of ink.
struct Shape {
    std::array<double, columns * rows> cells{};
    double aspect = 0;
};

// A binary grey map (P5), dark ink on a light ground.
std::optional<Shape> reference(const std::string& path);

// The figure 1 to 5 written in the number label, the nearest of `figures`; 0 when the label
// shows none; nothing when the figure is no clear one. `seen` tells what was found.
std::optional<int> read(const ScreenReader& screen, const std::vector<Shape>& figures,
                        std::string& seen);

}  // namespace figure

}  // namespace e2e
