#include "readings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <utility>

namespace e2e {

// The abacus of kind 1: ten beads on one rod; bead j stands at 30 + 46 j when active, pushed
// against the violet disc, and at 257 + 46 j when not. Beads are 50 wide, centred on the rod.
namespace abacus {
namespace {

constexpr int rodY = 270;
constexpr int activeLeft(int j) {
    return 30 + 46 * j;
}
constexpr int inactiveLeft(int j) {
    return 257 + 46 * j;
}

// Blue or red ball; the rod under an empty place is yellow to brown, the frame around it white,
// lime or orange, none of which passes.
bool ball(Rgb c) {
    const bool blue = c.b > c.g + 30 && c.g > c.r + 30;
    const bool red = c.r > 150 && c.r > c.g + 80 && c.b > 40;
    return blue || red;
}

bool beadAt(const Picture& rod, int left) {
    int hits = 0;
    for (const int dx : {18, 24, 30}) {
        hits += ball(rod.at(left + dx, rodY)) ? 1 : 0;
    }
    return hits >= 2;
}

}  // namespace

std::optional<int> count(const ScreenReader& screen) {
    const Picture rod = screen.grab(60, rodY - 5, 760, 11);
    int n = 0;
    while (n < 10 && beadAt(rod, activeLeft(n + 1))) {
        ++n;
    }
    for (int j = n + 1; j <= 10; ++j) {
        if (!beadAt(rod, inactiveLeft(j))) {
            return std::nullopt;
        }
    }
    // The bare rod between the two chains.
    if (n > 0 && beadAt(rod, inactiveLeft(n))) {
        return std::nullopt;
    }
    return n;
}

}  // namespace abacus

// The number written in large purple figures at the violet stop in the building activity,
// compared with pictures of the five figures drawn by another program.
namespace figure {
namespace {

std::optional<Shape> shapeOf(int width, int height, const std::function<bool(int, int)>& ink) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ink(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0 || y1 - y0 < 20) {
        return std::nullopt;
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    Shape shape;
    shape.aspect = double(w) / h;
    std::array<int, columns * rows> inked{}, total{};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int cell = (y - y0) * rows / h * columns + (x - x0) * columns / w;
            ++total[size_t(cell)];
            inked[size_t(cell)] += ink(x, y) ? 1 : 0;
        }
    }
    for (size_t i = 0; i < shape.cells.size(); ++i) {
        shape.cells[i] = total[i] ? double(inked[i]) / total[i] : 0;
    }
    return shape;
}

double distance(const Shape& a, const Shape& b) {
    double sum = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        sum += std::abs(a.cells[i] - b.cells[i]);
    }
    return sum / double(a.cells.size()) + std::abs(a.aspect - b.aspect);
}

// Purple $A900A9 and its blends with the white or lime frame that are mostly ink; red and
// blue stay equal in these, not in the violet disc below the figure.
bool purple(Rgb c) {
    return c.g < 110 && c.r > 90 && std::abs(c.r - c.b) <= 12;
}

}  // namespace

std::optional<Shape> reference(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    const auto number = [&in](int& value) {
        in >> std::ws;
        while (in.peek() == '#') {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            in >> std::ws;
        }
        in >> value;
    };
    in >> magic;
    number(width);
    number(height);
    number(maximum);
    in.get();
    if (!in || magic != "P5" || maximum <= 0 || maximum > 255) {
        return std::nullopt;
    }
    std::vector<unsigned char> grey(size_t(width) * height);
    in.read(reinterpret_cast<char*>(grey.data()), std::streamsize(grey.size()));
    if (!in) {
        return std::nullopt;
    }
    return shapeOf(width, height,
                   [&](int x, int y) { return grey[size_t(y) * width + x] < maximum / 2; });
}

std::optional<int> read(const ScreenReader& screen, const std::vector<Shape>& figures,
                        std::string& seen) {
    const Picture label = screen.grab(30, 100, 120, 98);
    const auto shape = shapeOf(label.width(), label.height(), [&](int x, int y) {
        return purple(label.at(label.x() + x, label.y() + y));
    });
    if (!shape) {
        seen = "no figure";
        return 0;
    }
    std::vector<std::pair<double, int>> ranked;
    for (size_t i = 0; i < figures.size(); ++i) {
        ranked.emplace_back(distance(*shape, figures[i]), int(i) + 1);
    }
    std::sort(ranked.begin(), ranked.end());
    seen = "nearest figure " + std::to_string(ranked[0].second) + " at " +
           std::to_string(ranked[0].first) + ", then " + std::to_string(ranked[1].second) + " at " +
           std::to_string(ranked[1].first);
    const bool clear = ranked[0].first < 0.2 && ranked[1].first > 1.5 * ranked[0].first;
    if (!clear) {
        return std::nullopt;
    }
    return ranked[0].second;
}

}  // namespace figure

}  // namespace e2e
