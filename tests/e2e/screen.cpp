// Reads what the game's window shows from the X server's pixels, as a person looking at the
// screen would: nothing comes from inside the program. Places are in the window's client area
// (below the menu bar), whose top-left corner lies at LEFT, TOP on the screen.
//
//   e2e_screen LEFT TOP SECONDS colour X Y RRGGBB   until the pixel has that colour
//   e2e_screen LEFT TOP SECONDS dark X Y W H        until the box holds a near-black pixel
//   e2e_screen LEFT TOP SECONDS beads N             until the abacus of kind 1 shows a number
//                                                   other than N; prints it
//   e2e_screen LEFT TOP SECONDS digit N REFS        until the written number is a figure other
//                                                   than N, told by the pictures REFS/1.pgm to
//                                                   5.pgm; prints it
//
// Exit status: 0 seen; 1 not seen before the deadline (what was seen goes to stderr); 3 the
// game judged the last answer wrong; 2 a usage or X error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

bool near(Rgb a, Rgb b) {
    constexpr int tolerance = 32;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb fromHex(const std::string& text) {
    const unsigned long value = std::stoul(text, nullptr, 16);
    return {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

// One rectangle of the screen, addressed in client coordinates.
class Picture {
public:
    Picture(int x, int y, int width, int height)
        : x_(x), y_(y), width_(width), height_(height), pixels_(size_t(width) * height) {}

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool holds(int x, int y) const {
        return x >= x_ && y >= y_ && x < x_ + width_ && y < y_ + height_;
    }
    Rgb at(int x, int y) const { return pixels_[size_t(y - y_) * width_ + (x - x_)]; }
    void set(int x, int y, Rgb colour) { pixels_[size_t(y - y_) * width_ + (x - x_)] = colour; }

private:
    int x_, y_, width_, height_;
    std::vector<Rgb> pixels_;
};

class ScreenReader {
public:
    ScreenReader(int left, int top) : left_(left), top_(top), display_(XOpenDisplay(nullptr)) {
        if (!display_) {
            std::fprintf(stderr, "e2e_screen: cannot open the X display\n");
            std::exit(2);
        }
        XSetErrorHandler([](Display*, XErrorEvent* error) -> int {
            std::fprintf(stderr, "e2e_screen: X error %d\n", int(error->error_code));
            std::exit(2);
        });
    }
    ~ScreenReader() { XCloseDisplay(display_); }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    Picture grab(int x, int y, int width, int height) const {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), left_ + x, top_ + y,
                                  unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image) {
            std::fprintf(stderr, "e2e_screen: cannot read the screen\n");
            std::exit(2);
        }
        Picture picture(x, y, width, height);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const unsigned long pixel = XGetPixel(image, column, row);
                picture.set(x + column, y + row,
                            {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                             channel(pixel, image->blue_mask)});
            }
        }
        XDestroyImage(image);
        return picture;
    }

private:
    static int channel(unsigned long pixel, unsigned long mask) {
        if (mask == 0) {
            return 0;
        }
        int shift = 0;
        while (!(mask >> shift & 1)) {
            ++shift;
        }
        const unsigned long maximum = mask >> shift;
        return int((pixel & mask) >> shift) * 255 / int(maximum);
    }

    int left_, top_;
    Display* display_;
};

// The abacus of kind 1: ten beads on one rod; bead j stands at 30 + 46 j when active, pushed
// against the violet disc, and at 257 + 46 j when not. Beads are 50 wide, centred on the rod.
namespace abacus {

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

// The count of active beads, or nothing while the picture is not one of the eleven the abacus
// can show (covered by a box or a button, or caught between two paints).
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
// compared with pictures of the five figures drawn by another program: each is cut to the box
// of its ink and laid on a grid of cells holding the share of ink in them.
namespace figure {

constexpr int columns = 12;
constexpr int rows = 18;

struct Shape {
    std::array<double, columns * rows> cells{};
    double aspect = 0;
};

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

// A binary grey map (P5), dark ink on a light ground.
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

// Purple $A900A9 and its blends with the white or lime frame that are mostly ink; red and
// blue stay equal in these, not in the violet disc below the figure.
bool purple(Rgb c) {
    return c.g < 110 && c.r > 90 && std::abs(c.r - c.b) <= 12;
}

// The figure shown, or 0 when the label shows none; nothing when it is no clear figure.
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

// Signs that the game judged an answer wrong: the answer box turns $0000DD, the frame behind
// the abacus orange.
const Rgb wrongAnswerBox{0xDD, 0, 0};
const Rgb wrongFrame{0xFF, 0x78, 0};
constexpr int answerBoxX = 36, answerBoxY = 350;
constexpr int frameX = 14, frameY = 230;

bool pixelIs(const ScreenReader& screen, int x, int y, Rgb colour) {
    return near(screen.grab(x, y, 1, 1).at(x, y), colour);
}

// Polls until `look` gives a value twice in a row, so that a picture caught between two paints
// is never taken. `seen` tells what was last seen, for the message at the deadline.
int until(double seconds, const std::function<std::optional<int>()>& look,
          const std::function<bool()>& judgedWrong, const std::string& what,
          const std::string& seen) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::duration<double>(seconds);
    std::optional<int> previous;
    while (clock::now() < deadline) {
        if (judgedWrong()) {
            std::fprintf(stderr, "e2e_screen: the game judged the answer wrong\n");
            return 3;
        }
        const std::optional<int> seen = look();
        if (seen && previous == seen) {
            if (*seen >= 0) {
                std::printf("%d\n", *seen);
            }
            return 0;
        }
        previous = seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    std::fprintf(stderr, "e2e_screen: no %s within %.0f s; last seen: %s\n", what.c_str(), seconds,
                 seen.c_str());
    return 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: e2e_screen LEFT TOP SECONDS colour X Y RRGGBB | dark X Y W H | beads N | "
                 "digit N REFS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return usage();
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto integer = [&](size_t i) { return std::stoi(args.at(i)); };
    const ScreenReader screen(integer(0), integer(1));
    const double seconds = std::stod(args[2]);
    const std::string& command = args[3];
    const auto never = [] { return false; };
    std::string seen = "nothing";

    if (command == "colour" && args.size() == 7) {
        const int x = integer(4), y = integer(5);
        const Rgb wanted = fromHex(args[6]);
        const auto look = [&]() -> std::optional<int> {
            const Rgb c = screen.grab(x, y, 1, 1).at(x, y);
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.r, c.g, c.b);
            seen = hex;
            return near(c, wanted) ? std::optional(-1) : std::nullopt;
        };
        return until(seconds, look, never, "colour " + args[6], seen);
    }
    if (command == "dark" && args.size() == 8) {
        const int x = integer(4), y = integer(5), w = integer(6), h = integer(7);
        const auto look = [&]() -> std::optional<int> {
            const Picture box = screen.grab(x, y, w, h);
            for (int j = y; j < y + h; ++j) {
                for (int i = x; i < x + w; ++i) {
                    const Rgb c = box.at(i, j);
                    if (std::max({c.r, c.g, c.b}) < 60) {
                        return -1;
                    }
                }
            }
            return std::nullopt;
        };
        return until(seconds, look, never, "dark pixel", seen);
    }
    if (command == "beads" && args.size() == 5) {
        const int other = integer(4);
        const auto look = [&]() -> std::optional<int> {
            const auto n = abacus::count(screen);
            seen = n ? std::to_string(*n) + " beads" : "no picture of the abacus";
            return n && *n != other ? n : std::nullopt;
        };
        const auto wrong = [&] { return pixelIs(screen, answerBoxX, answerBoxY, wrongAnswerBox); };
        return until(seconds, look, wrong, "number of beads other than " + args[4], seen);
    }
    if (command == "digit" && args.size() == 6) {
        const int other = integer(4);
        std::vector<figure::Shape> figures;
        for (int d = 1; d <= 5; ++d) {
            const std::string path = args[5] + "/" + std::to_string(d) + ".pgm";
            const auto shape = figure::reference(path);
            if (!shape) {
                std::fprintf(stderr, "e2e_screen: cannot read %s\n", path.c_str());
                return 2;
            }
            figures.push_back(*shape);
        }
        const auto look = [&]() -> std::optional<int> {
            const auto d = figure::read(screen, figures, seen);
            return d && *d != other && *d != 0 ? d : std::nullopt;
        };
        const auto wrong = [&] { return pixelIs(screen, frameX, frameY, wrongFrame); };
        return until(seconds, look, wrong, "figure other than " + args[4], seen);
    }
    return usage();
}
