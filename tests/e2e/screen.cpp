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
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pixels.h"
#include "readings.h"

namespace {

using namespace e2e;

// Signs that the game judged an answer wrong: the answer box turns $0000DD, the frame behind
// the abacus orange.
const Rgb wrongAnswerBox{0xDD, 0, 0};
const Rgb wrongFrame{0xFF, 0x78, 0};
constexpr int answerBoxX = 36, answerBoxY = 350;
constexpr int frameX = 14, frameY = 230;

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
        const std::optional<int> value = look();
        if (value && previous == value) {
            if (*value >= 0) {
                std::printf("%d\n", *value);
            }
            return 0;
        }
        previous = value;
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

int integerAt(const std::vector<std::string>& args, std::size_t i) {
    return std::stoi(args.at(i));
}

const auto never = [] { return false; };

int waitForColour(const ScreenReader& screen, double seconds,
                  const std::vector<std::string>& args) {
    const int x = integerAt(args, 4), y = integerAt(args, 5);
    const Rgb wanted = fromHex(args[6]);
    std::string seen = "nothing";
    const auto look = [&]() -> std::optional<int> {
        const Rgb c = screen.grab(x, y, 1, 1).at(x, y);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.r, c.g, c.b);
        seen = hex;
        return near(c, wanted) ? std::optional(-1) : std::nullopt;
    };
    return until(seconds, look, never, "colour " + args[6], seen);
}

int waitForDark(const ScreenReader& screen, double seconds, const std::vector<std::string>& args) {
    const int x = integerAt(args, 4), y = integerAt(args, 5);
    const int w = integerAt(args, 6), h = integerAt(args, 7);
    std::string seen = "nothing";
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

int waitForBeads(const ScreenReader& screen, double seconds, const std::vector<std::string>& args) {
    const int other = integerAt(args, 4);
    std::string seen = "nothing";
    const auto look = [&]() -> std::optional<int> {
        const auto n = abacus::count(screen);
        seen = n ? std::to_string(*n) + " beads" : "no picture of the abacus";
        return n && *n != other ? n : std::nullopt;
    };
    const auto wrong = [&] { return screen.pixelIs(answerBoxX, answerBoxY, wrongAnswerBox); };
    return until(seconds, look, wrong, "number of beads other than " + args[4], seen);
}

int waitForDigit(const ScreenReader& screen, double seconds, const std::vector<std::string>& args) {
    const int other = integerAt(args, 4);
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
    std::string seen = "nothing";
    const auto look = [&]() -> std::optional<int> {
        const auto d = figure::read(screen, figures, seen);
        return d && *d != other && *d != 0 ? d : std::nullopt;
    };
    const auto wrong = [&] { return screen.pixelIs(frameX, frameY, wrongFrame); };
    return until(seconds, look, wrong, "figure other than " + args[4], seen);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return usage();
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ScreenReader screen(integerAt(args, 0), integerAt(args, 1));
    const double seconds = std::stod(args[2]);
    const std::string& command = args[3];
    if (command == "colour" && args.size() == 7) {
        return waitForColour(screen, seconds, args);
    }
    if (command == "dark" && args.size() == 8) {
        return waitForDark(screen, seconds, args);
    }
    if (command == "beads" && args.size() == 5) {
        return waitForBeads(screen, seconds, args);
    }
    if (command == "digit" && args.size() == 6) {
        return waitForDigit(screen, seconds, args);
    }
    return usage();
}
