/*
 * Checks UTF-8 decoding, removal of the last character and encoding, with characters of one to
 * four bytes, an empty text and a broken one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "toolkit/utf8.h"

namespace {

using CodePoints = std::vector<char32_t>;

struct Text {
    std::string name;
    std::string utf8;
    CodePoints codePoints;
    std::string withoutLast;

    friend void PrintTo(const Text& row, std::ostream* out) { *out << row.name; }
};

class Utf8 : public testing::TestWithParam<Text> {};

// dropLastCharacter() changes its argument in place, so it works on a copy of the constant
// parameter.
TEST_P(Utf8, DecodesEachCharacterOnceAndDropsTheLastWhole) {
    EXPECT_EQ(tk::codePoints(GetParam().utf8), GetParam().codePoints);
    std::string text = GetParam().utf8;
    tk::dropLastCharacter(text);
    EXPECT_EQ(text, GetParam().withoutLast);
}

// In the cut text the lone lead byte C3 decodes to its own value, 0xC3, and is dropped as one
// character, leaving "a".
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8,
    testing::Values(Text{"Empty", "", {}, ""}, Text{"Ascii", "Zoe", {0x5A, 0x6F, 0x65}, "Zo"},
                    Text{"TwoBytes", "Zoé", {0x5A, 0x6F, 0xE9}, "Zo"},
                    Text{"ThreeBytes", "5 €", {0x35, 0x20, 0x20AC}, "5 "},
                    Text{"FourBytes", "a😀", {0x61, 0x1F600}, "a"},
                    Text{"ASequenceCutShortAtTheEnd", "a\xC3", {0x61, 0xC3}, "a"}),
    [](const auto& info) { return info.param.name; });

// The four values take 1, 2, 3 and 4 bytes, ten in all.
TEST(Utf8Encoding, WritesOneToFourBytesPerCodePoint) {
    std::string text;
    for (const char32_t cp : CodePoints{0x5A, 0xE9, 0x20AC, 0x1F600}) {
        text += tk::utf8(cp);
    }
    EXPECT_EQ(text, "Zé€😀");
}

}  // namespace
