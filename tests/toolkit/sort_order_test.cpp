/*
 * Checks the name ordering of tk::lessNoCase, then the combo box sort. Two parameterised suites
 * call the comparison directly, one with pairs of whole names and one with single accented
 * letters, and ask for both directions each time. The last test fills the combo box of the shared
 * small form, sorts it and compares the complete list, which shows that the control's sort gives
 * the same kind of order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "small_layout.h"
#include "toolkit/recording/recording.h"
#include "toolkit/sort_order.h"

using Lines = std::vector<std::string>;

namespace {

// Two names in the order they must sort. The separate name field labels the test, since gtest
// takes only ASCII letters, digits and underscores there and the data has accents.
struct Pair {
    std::string name;
    std::string before;
    std::string after;

    // gtest finds this by argument lookup and prints the label in place of the whole struct.
    friend void PrintTo(const Pair& row, std::ostream* out) { *out << row.name; }
};

class LessNoCase : public testing::TestWithParam<Pair> {};

// Asking both ways round rules out a comparison that answers true for everything, or one that
// holds the two names equal.
TEST_P(LessNoCase, OrdersTheFirstNameBeforeTheSecond) {
    EXPECT_EQ(tk::lessNoCase(GetParam().before, GetParam().after), true);
    EXPECT_EQ(tk::lessNoCase(GetParam().after, GetParam().before), false);
}

// The first difference in plain letters decides: Émile against Emma is emile against emma, equal
// up to the m, then i comes before m. Accent and case count only when nothing else differs, as
// with Lea and Léa or Marc and marc. The signs × and ÷ lie among the accented letters in Latin-1,
// so a plain range test would take them for letters; they must come after z.
INSTANTIATE_TEST_SUITE_P(
    Names, LessNoCase,
    testing::Values(Pair{"LowerCaseBeforeALaterCapital", "lucas", "Marc"},
                    Pair{"CapitalBeforeALaterLowerCase", "Marc", "zoé"},
                    Pair{"AnAccentedCapitalBesideItsPlainLetter", "Émile", "Emma"},
                    Pair{"AnAccentedLetterBeforeALaterPlainOne", "Emma", "Éric"},
                    Pair{"ThePlainLetterFirstWhenOnlyTheAccentDiffers", "Lea", "Léa"},
                    Pair{"TheCapitalFirstWhenOnlyTheCaseDiffers", "Marc", "marc"},
                    Pair{"APrefixFirst", "Emma", "emmanuel"},
                    Pair{"ACapitalAndASmallAccentedLetterAsTheirPlainLetters", "Émile", "ève"},
                    Pair{"ASmallAccentedLetterBeforeALaterCapital", "zoé", "ZOF"},
                    Pair{"TheLigatureOEAsTwoLetters", "Odile", "Œdipe"},
                    Pair{"TheTimesSignIsNoLetterAndComesAfterZ", "z", "×"},
                    Pair{"TheDivisionSignIsNoLetterAndComesAfterZ", "z", "÷"}),
    [](const auto& info) { return info.param.name; });

// One accented or special letter with the plain letter it must sort as.
struct Letter {
    std::string name;
    std::string letter;
    std::string plain;  // in the other case

    friend void PrintTo(const Letter& row, std::ostream* out) { *out << row.name; }
};

class LatinLetter : public testing::TestWithParam<Letter> {};

// The second letter must decide, which it can do only if the first two count as equal. For À and
// a, "Àa" comes before "ab", and "aa" before "Àb"; a letter placed anywhere but with its plain one
// fails one of the two. This also fixes Æ, ß and Þ as single letters here: read as ae, Æ would put
// "Æa" after "ab", because e follows b.
TEST_P(LatinLetter, SortsAsItsPlainLetterWhateverTheCase) {
    const Letter& row = GetParam();
    EXPECT_EQ(tk::lessNoCase(row.letter + "a", row.plain + "b"), true);
    EXPECT_EQ(tk::lessNoCase(row.plain + "a", row.letter + "b"), true);
    EXPECT_EQ(tk::lessNoCase(row.letter + "b", row.plain + "a"), false);
    EXPECT_EQ(tk::lessNoCase(row.plain + "b", row.letter + "a"), false);
}

// Every letter from U+00C0 to U+00FF; the signs × and ÷ are no letters.
INSTANTIATE_TEST_SUITE_P(
    Latin1, LatinLetter,
    testing::Values(
        Letter{"U00C0CapitalAGrave", "À", "a"}, Letter{"U00C1CapitalAAcute", "Á", "a"},
        Letter{"U00C2CapitalACircumflex", "Â", "a"}, Letter{"U00C3CapitalATilde", "Ã", "a"},
        Letter{"U00C4CapitalADiaeresis", "Ä", "a"}, Letter{"U00C5CapitalARingAbove", "Å", "a"},
        Letter{"U00C6CapitalAe", "Æ", "a"}, Letter{"U00C7CapitalCCedilla", "Ç", "c"},
        Letter{"U00C8CapitalEGrave", "È", "e"}, Letter{"U00C9CapitalEAcute", "É", "e"},
        Letter{"U00CACapitalECircumflex", "Ê", "e"}, Letter{"U00CBCapitalEDiaeresis", "Ë", "e"},
        Letter{"U00CCCapitalIGrave", "Ì", "i"}, Letter{"U00CDCapitalIAcute", "Í", "i"},
        Letter{"U00CECapitalICircumflex", "Î", "i"}, Letter{"U00CFCapitalIDiaeresis", "Ï", "i"},
        Letter{"U00D0CapitalEth", "Ð", "d"}, Letter{"U00D1CapitalNTilde", "Ñ", "n"},
        Letter{"U00D2CapitalOGrave", "Ò", "o"}, Letter{"U00D3CapitalOAcute", "Ó", "o"},
        Letter{"U00D4CapitalOCircumflex", "Ô", "o"}, Letter{"U00D5CapitalOTilde", "Õ", "o"},
        Letter{"U00D6CapitalODiaeresis", "Ö", "o"}, Letter{"U00D8CapitalOStroke", "Ø", "o"},
        Letter{"U00D9CapitalUGrave", "Ù", "u"}, Letter{"U00DACapitalUAcute", "Ú", "u"},
        Letter{"U00DBCapitalUCircumflex", "Û", "u"}, Letter{"U00DCCapitalUDiaeresis", "Ü", "u"},
        Letter{"U00DDCapitalYAcute", "Ý", "y"}, Letter{"U00DECapitalThorn", "Þ", "t"},
        Letter{"U00DFSmallSharpS", "ß", "S"}, Letter{"U00E0SmallAGrave", "à", "A"},
        Letter{"U00E1SmallAAcute", "á", "A"}, Letter{"U00E2SmallACircumflex", "â", "A"},
        Letter{"U00E3SmallATilde", "ã", "A"}, Letter{"U00E4SmallADiaeresis", "ä", "A"},
        Letter{"U00E5SmallARingAbove", "å", "A"}, Letter{"U00E6SmallAe", "æ", "A"},
        Letter{"U00E7SmallCCedilla", "ç", "C"}, Letter{"U00E8SmallEGrave", "è", "E"},
        Letter{"U00E9SmallEAcute", "é", "E"}, Letter{"U00EASmallECircumflex", "ê", "E"},
        Letter{"U00EBSmallEDiaeresis", "ë", "E"}, Letter{"U00ECSmallIGrave", "ì", "I"},
        Letter{"U00EDSmallIAcute", "í", "I"}, Letter{"U00EESmallICircumflex", "î", "I"},
        Letter{"U00EFSmallIDiaeresis", "ï", "I"}, Letter{"U00F0SmallEth", "ð", "D"},
        Letter{"U00F1SmallNTilde", "ñ", "N"}, Letter{"U00F2SmallOGrave", "ò", "O"},
        Letter{"U00F3SmallOAcute", "ó", "O"}, Letter{"U00F4SmallOCircumflex", "ô", "O"},
        Letter{"U00F5SmallOTilde", "õ", "O"}, Letter{"U00F6SmallODiaeresis", "ö", "O"},
        Letter{"U00F8SmallOStroke", "ø", "O"}, Letter{"U00F9SmallUGrave", "ù", "U"},
        Letter{"U00FASmallUAcute", "ú", "U"}, Letter{"U00FBSmallUCircumflex", "û", "U"},
        Letter{"U00FCSmallUDiaeresis", "ü", "U"}, Letter{"U00FDSmallYAcute", "ý", "Y"},
        Letter{"U00FESmallThorn", "þ", "T"}, Letter{"U00FFSmallYDiaeresis", "ÿ", "Y"}),
    [](const auto& info) { return info.param.name; });

using ComboList = toolkit_test::ShownForm;

// The names go in out of order, mixing capitals, small letters and accents, so sorting by bytes
// would give another list: É and è would end up behind Zoé.
TEST_F(ComboList, SortingTheComboListOrdersItWithoutRegardToCaseOrAccents) {
    auto& box = get<tk::recording::ComboBox>("ComboBox1");
    for (const char* name : {"Zoé", "Marc", "lucas", "Emma", "Émile", "ève"}) {
        box.addItem(name);
    }
    box.sort();
    // The whole list is compared, so the box must also start empty: the caption given in the
    // layout is no item.
    EXPECT_EQ(box.items(), (Lines{"Émile", "Emma", "ève", "lucas", "Marc", "Zoé"}));
    // Index 6 is the seventh place, right behind the six sorted names; a list that kept itself
    // sorted would have Adèle at index 0.
    box.addItem("Adèle");
    EXPECT_EQ(box.item(6), "Adèle") << "the list is sorted once, not kept sorted";
}

}  // namespace
