/*
 * Fixes the text format of a pupil's file at its smallest pieces: splitting into lines, joining
 * them again, reading a whole number, building a result line, and judging file names and control
 * characters. Most tests walk a local table of inputs and expected values, so a new edge case is
 * one more row. Reading is lenient about line ends, while writing has one form, CR LF after every
 * line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "progression/format.h"

namespace {

using Lignes = std::vector<std::string>;

TEST(Format, aLineEndsAtCrLfAtLfAloneOrAtCrAlone) {
    struct Cas {
        std::string contenu;
        Lignes lignes;
    };
    // A line end closes a line and opens none, so "a\r\n\r\n" gives "a" and one empty line, not
    // two. CR followed by LF is one end, but LF followed by CR is two, hence the empty line in
    // "a\n\rb".
    const Cas cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
    };
    for (const Cas& c : cas) {
        // PrintToString escapes CR and LF, which would otherwise be invisible in a failure
        // message.
        SCOPED_TRACE(::testing::PrintToString(c.contenu));
        EXPECT_EQ(progression::lignes(c.contenu), c.lignes);
    }
}

TEST(Format, everyLineIsWrittenWithCrLfTheLastOneToo) {
    EXPECT_EQ(progression::contenu({}), "");
    // The empty string still gets its own CR LF, so an empty last line survives being written and
    // read back.
    EXPECT_EQ(progression::contenu({"Ton niveau :", "3", ""}), "Ton niveau :\r\n3\r\n\r\n");
}

TEST(Format, aLevelIsADecimalNumberWithLeadingBlanksThatFits32Bits) {
    struct Cas {
        const char* texte;
        std::optional<std::int32_t> valeur;
    };
    // Blanks are accepted before the sign only, never after it or after the digits. Both 32-bit
    // limits are read and one step beyond either gives nullopt, not a clamped value. The lowest is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus applies.
    const Cas cas[] = {
        {"7", 7},
        {" 7", 7},
        {"   -12", -12},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"7a", std::nullopt},
        {"7 ", std::nullopt},
        {"- 7", std::nullopt},
        {"+-7", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.texte)));
        EXPECT_EQ(progression::entier(c.texte), c.valeur);
    }
}

TEST(Format, onlyAPlainFileNameDesignatesAPupilFile) {
    struct Cas {
        const char* nom;
        bool simple;
    };
    // Only "." and ".." are refused for their dots; "..." and "a..b" are ordinary names. Either
    // slash is refused on any system.
    const Cas cas[] = {
        {"Lucas", true}, {" ", true},     {"...", true}, {".cache", true}, {"a..b", true},
        {"Zoé", true},   {"", false},     {".", false},  {"..", false},    {"a/b", false},
        {"/", false},    {"a\\b", false}, {"\\", false}, {"../x", false},  {"x/", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(progression::nomFichierSimple(c.nom), c.simple);
    }
}

TEST(Format, aResultLineJoinsDateLevelBoundsAndPoints) {
    // The four numbers differ within each call, so two swapped arguments would show in the text.
    EXPECT_EQ(progression::ligneResultat("05/03/2013", 1, 0, 5, 7),
              "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 7 point(s).");
    EXPECT_EQ(progression::ligneResultat("31/12/2024", -3, 4, 10, 12),
              "31/12/2024 -> Niveau -3. Nombres 4 \xC3\xA0 10 : 12 point(s).");
}

// Control characters are C0, DEL and C1; a letter whose UTF-8 bytes merely start with C2, a
// non-breaking space, or a byte 0x85 inside another letter are none.
TEST(Format, aControlCharacterIsC0DelOrC1) {
    struct Cas {
        const char* nom;
        bool controle;
    };
    // Some literals are split in two because a hex escape takes every hex digit that follows:
    // "\x7F" joined to "cas" would swallow the c and the a.
    const Cas cas[] = {
        {"Zo\xC3\xA9", false},
        {"L\xC3\xA9o Martin", false},
        {"A\xC2\xA0"
         "B",
         false},
        {"\xE2\x80\x85", false},
        {"Lu\ncas", true},
        {"Lucas\r", true},
        {"\tLucas", true},
        {"\x1B[31m", true},
        {"Lu\x7F"
         "cas",
         true},
        {"Lu\xC2\x80", true},
        {"Lu\xC2\x85"
         "cas",
         true},
        {"\xC2\x9F", true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(progression::contientControle(c.nom), c.controle) << c.nom;
    }
    // The explicit length keeps the NUL inside the view; built from the pointer alone, it would
    // stop at "Lu" and hold no control character.
    EXPECT_TRUE(progression::contientControle(std::string_view("Lu\0cas", 6)));
}

}  // namespace
