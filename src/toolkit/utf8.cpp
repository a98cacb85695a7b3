/*
 * Converts between UTF-8 bytes and code points, and removes a last character whole.
 */
#include "toolkit/utf8.h"

namespace tk {

std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
        const unsigned char lead = byte(i);
        // The lead byte tells how many bytes follow. Anything below 0xC0, a stray continuation
        // byte included, stands alone, so the loop moves on by at least one byte.
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (i + extra >= utf8.size()) {
            extra = 0;
        }
        // The mask narrows as the sequence grows, 0x1F, 0x0F, then 0x07. For é, bytes C3 A9, the
        // lead leaves 3, and 3 << 6 | 0x29 is 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string utf8(char32_t cp) {
    std::string out;
    // The size of the code point picks one to four bytes: U+0152 takes two, C5 92.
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

void dropLastCharacter(std::string& utf8) {
    const auto continuation = [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    };
    // Continuation bytes go first, then the byte before them, so "aé" loses A9 and C3 and keeps
    // "a". An empty text stays empty.
    while (!utf8.empty() && continuation(utf8.back())) {
        utf8.pop_back();
    }
    if (!utf8.empty()) {
        utf8.pop_back();
    }
}

}  // namespace tk
