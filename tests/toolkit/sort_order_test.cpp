#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "small_layout.h"
#include "toolkit/recording/recording.h"
#include "toolkit/sort_order.h"

using Lines = std::vector<std::string>;

namespace {

struct Pair {
    std::string name;
    std::string before;
    std::string after;

    friend void PrintTo(const Pair& row, std::ostream* out) { *out << row.name; }
};

class LessNoCase : public testing::TestWithParam<Pair> {};

TEST_P(LessNoCase, OrdersTheFirstNameBeforeTheSecond) {
    EXPECT_EQ(tk::lessNoCase(GetParam().before, GetParam().after), true);
    EXPECT_EQ(tk::lessNoCase(GetParam().after, GetParam().before), false);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LessNoCase,
    testing::Values(Pair{"LowerCaseBeforeALaterCapital", "lucas", "Marc"},
                    Pair{"CapitalBeforeALaterLowerCase", "Marc", "zoé"},
                    Pair{"AnAccentedCapitalBesideItsPlainLetter", "Émile", "Emma"},
                    Pair{"AnAccentedLetterBeforeALaterPlainOne", "Emma", "Éric"},
                    Pair{"ThePlainLetterFirstWhenOnlyTheAccentDiffers", "Lea", "Léa"},
                    Pair{"TheCapitalFirstWhenOnlyTheCaseDiffers", "Marc", "marc"},
                    Pair{"APrefixFirst", "Emma", "emmanuel"}),
    [](const auto& info) { return info.param.name; });

using ComboList = toolkit_test::ShownForm;

TEST_F(ComboList, SortingTheComboListOrdersItWithoutRegardToCaseOrAccents) {
    auto& box = get<tk::recording::ComboBox>("ComboBox1");
    for (const char* name : {"Zoé", "Marc", "lucas", "Emma", "Émile", "ève"}) {
        box.addItem(name);
    }
    box.sort();
    EXPECT_EQ(box.items(), (Lines{"Émile", "Emma", "ève", "lucas", "Marc", "Zoé"}));
    box.addItem("Adèle");
    EXPECT_EQ(box.item(6), "Adèle") << "the list is sorted once, not kept sorted";
}

}  // namespace
