#include "toolkit/sort_order.h"

#include <array>
#include <vector>

#include "toolkit/utf8.h"

namespace tk {
namespace {

// Plain lower-case letter for U+00C0 to U+00FF; '\0' where the code point is no letter. An
// array, not a string: a string would end at the first '\0'.
constexpr auto latin1Base = std::to_array<char>({
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c',  'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // U+00C0
    'd', 'n', 'o', 'o', 'o', 'o', 'o', '\0', 'o', 'u', 'u', 'u', 'u', 'y', 't', 's',  // U+00D0
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c',  'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // U+00E0
    'd', 'n', 'o', 'o', 'o', 'o', 'o', '\0', 'o', 'u', 'u', 'u', 'u', 'y', 't', 'y',  // U+00F0
});
static_assert(latin1Base.size() == 64);

std::vector<char32_t> folded(const std::string& text) {
    std::vector<char32_t> out;
    for (char32_t cp : codePoints(text)) {
        if (cp >= U'A' && cp <= U'Z') {
            cp += U'a' - U'A';
        } else if (cp >= 0xC0 && cp <= 0xFF && latin1Base[cp - 0xC0] != '\0') {
            cp = static_cast<char32_t>(latin1Base[cp - 0xC0]);
        } else if (cp == 0x152 || cp == 0x153) {  // Œ, œ
            out.push_back(U'o');
            cp = U'e';
        }
        out.push_back(cp);
    }
    return out;
}

}  // namespace

bool lessNoCase(const std::string& a, const std::string& b) {
    const auto fa = folded(a);
    const auto fb = folded(b);
    if (fa != fb) {
        return fa < fb;
    }
    return a < b;
}

}  // namespace tk
