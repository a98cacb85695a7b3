#include "toolkit/recording/text.h"

#include <algorithm>
#include <cstdio>

#include "toolkit/recording/recording.h"

namespace tk::recording {
namespace {

bool continuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::vector<std::string> lines(const std::string& text) {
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
    return (pixelHeight * 55 + 99) / 100;
}
int lineHeight(int pixelHeight) {
    return (pixelHeight * 115 + 50) / 100;
}

}  // namespace

std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (i + extra >= text.size()) {
            extra = 0;  // a sequence cut short: take the byte as it is
        }
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

void dropLastCharacter(std::string& text) {
    while (!text.empty() && continuationByte(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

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
