/*
 * Gives the recording toolkit its text metrics and the written form of values in the log. Both
 * measuring functions split the text with lines() and scale by integer arithmetic, which keeps
 * results identical on every machine.
 */
#include <algorithm>
#include <cstdio>

#include "toolkit/recording/recording.h"
#include "toolkit/utf8.h"

namespace tk::recording {
namespace {

std::vector<std::string> lines(const std::string& text) {
    // Starting with one line makes an empty text one line high, and a trailing '\r' adds an empty
    // line.
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (c == '\r') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

int characterWidth(int pixelHeight) {
    // Adding 99 before dividing rounds up: 16 pixels give 979 / 100 = 9. Below, adding 50 rounds
    // to nearest: 1890 / 100 = 18.
    return (pixelHeight * 55 + 99) / 100;
}
int lineHeight(int pixelHeight) {
    return (pixelHeight * 115 + 50) / 100;
}

}  // namespace

int measuredWidth(const std::string& text, int pixelHeight) {
    std::size_t widest = 0;
    for (const auto& line : lines(text)) {
        widest = std::max(widest, codePoints(line).size());
    }
    return static_cast<int>(widest) * characterWidth(pixelHeight);
}

int measuredHeight(const std::string& text, int pixelHeight) {
    return static_cast<int>(lines(text).size()) * lineHeight(pixelHeight);
}

int pointsToPixels(int points) {
    return (points * 4 + 1) / 3;
}

std::string quoted(const std::string& text) {
    std::string out;
    bool open = false;
    for (const char c : text) {
        // Unsigned, since bytes of a multi-byte character could be negative as plain char and pass
        // for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            if (open) {
                out += '\'';
                open = false;
            }
            out += '#' + std::to_string(byte);
            continue;
        }
        if (!open) {
            out += '\'';
            open = true;
        }
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    // Closes a literal still open; a text ending in a control character needs no closing quote.
    if (open || out.empty()) {
        out += open ? "'" : "''";
    }
    return out;
}

std::string colourText(TColor colour) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(colour));
    return buffer;
}

}  // namespace tk::recording
