/*
 * Checks the layout tables of both windows as plain data, without creating a window. The
 * BothWindows tests walk a whole table for rules that hold between its rows: names, parents and
 * tab orders. The other tests compare chosen controls with expected values, mostly through
 * trouver, which looks a control up by name. Layouts are passed around as functions that return
 * the table by reference.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/colours.h"
#include "toolkit/layout.h"
#include "unit1/form1_layout.h"
#include "unit1/settings.h"
#include "unit2/form2_layout.h"

namespace {

using LayoutSource = const tk::FormLayout& (*)();

// Returns the window or the first control of that name, or null if there is none. The pointer
// leads into the layout itself, so nothing is copied.
const tk::ControlSpec* trouver(const tk::FormLayout& layout, const std::string& nom) {
    if (layout.window.name == nom) {
        return &layout.window;
    }
    for (const tk::ControlSpec& controle : layout.controls) {
        if (controle.name == nom) {
            return &controle;
        }
    }
    return nullptr;
}

bool estMenu(const tk::ControlSpec& controle) {
    return controle.kind == tk::Kind::MenuItem;
}

// The parameter is a function and not a layout, hence GetParam()() in the tests: the first call
// gives the function, the second the table.
class BothWindows : public testing::TestWithParam<LayoutSource> {};

INSTANTIATE_TEST_SUITE_P(Layouts, BothWindows, testing::Values(&form1Layout, &form2Layout),
                         [](const auto& info) { return info.param().window.name; });

// Both toolkits create controls in the order of the table and look parents up by name, so a
// parent must be a container that comes earlier.
TEST_P(BothWindows, NamesAreUniqueAndEveryParentIsAnEarlierContainer) {
    const tk::FormLayout& layout = GetParam()();
    EXPECT_EQ(layout.window.kind, tk::Kind::Window);

    // The window's name is entered first so that a control reusing it counts as a duplicate.
    std::set<std::string> vus{layout.window.name};
    // Holds the window and the panels and menu items met so far. A control is added after its own
    // check, so a parent that comes later, or a control that names itself as parent, is not found.
    std::map<std::string, tk::Kind> conteneurs{{layout.window.name, tk::Kind::Window}};
    std::vector<std::string> doublons;
    std::vector<std::string> orphelins;
    for (const tk::ControlSpec& controle : layout.controls) {
        if (!vus.insert(controle.name).second) {
            doublons.push_back(controle.name);
        }
        const auto parent = conteneurs.find(controle.parent);
        bool parentValable = false;
        // A menu item may have no parent or sit in another menu item, but not in the window or a
        // panel by name.
        if (estMenu(controle)) {
            parentValable = controle.parent.empty() ||
                            (parent != conteneurs.end() && parent->second == tk::Kind::MenuItem);
        } else if (parent != conteneurs.end()) {
            // Other controls go in the window or in a panel, except that a timer must be directly
            // in the window.
            parentValable = parent->second == tk::Kind::Window ||
                            (parent->second == tk::Kind::Panel && controle.kind != tk::Kind::Timer);
        }
        if (!parentValable) {
            orphelins.push_back(controle.name + " in '" + controle.parent + "'");
        }
        if (controle.kind == tk::Kind::Panel || estMenu(controle)) {
            conteneurs.emplace(controle.name, controle.kind);
        }
    }
    // The names are gathered during the walk so that one failure lists them all.
    EXPECT_EQ(doublons, std::vector<std::string>{});
    EXPECT_EQ(orphelins, std::vector<std::string>{});
}

TEST_P(BothWindows, TabOrdersAreDistinctWithinEachParent) {
    const tk::FormLayout& layout = GetParam()();
    std::set<std::pair<std::string, int>> places;
    std::vector<std::string> doublons;
    for (const tk::ControlSpec& controle : layout.controls) {
        // A negative tabOrder takes no part. The key is the pair of parent and order, so order 0
        // may appear once in the window and again in a panel.
        if (controle.tabOrder >= 0 && !places.emplace(controle.parent, controle.tabOrder).second) {
            doublons.push_back(controle.name);
        }
    }
    EXPECT_EQ(doublons, std::vector<std::string>{});
}

TEST(Form1Layout, TooltipsAreOnForTheTenBeadsTheFiveBlockAndTheLogoOnly) {
    std::set<std::string> avecBulle;
    for (const tk::ControlSpec& controle : form1Layout().controls) {
        if (controle.showHint) {
            avecBulle.insert(controle.name);
        }
    }
    const std::set<std::string> attendus{"Image1", "Image2",  "Image3",  "Image4",
                                         "Image5", "Image6",  "Image7",  "Image8",
                                         "Image9", "Image10", "Quinte1", "Logo1"};
    // Whole sets are compared, so a missing tooltip fails as much as an extra one.
    EXPECT_EQ(avecBulle, attendus);

    const tk::ControlSpec* logo = trouver(form1Layout(), "Logo1");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->hint, std::string(reglages::siteFabricant));
}

// The expected colour is given whole and in parts: 43568 is 0x00AA30, so red is 0x30, green 0xAA
// and blue 0.
struct Couleur {
    LayoutSource layout;
    std::string controle;
    tk::TColor decimal;
    int rouge;
    int vert;
    int bleu;
};

// GoogleTest finds PrintTo beside the type and uses it to name the parameter in its messages;
// without it the raw bytes would be printed.
void PrintTo(const Couleur& couleur, std::ostream* os) {
    *os << couleur.controle;
}

class LayoutColours : public testing::TestWithParam<Couleur> {};

// The layout writes colours $00BBGGRR: red is the low byte, so a swap shows at once here.
TEST_P(LayoutColours, DecimalLayoutColourReadsRedInTheLowByte) {
    const Couleur& attendu = GetParam();
    const tk::ControlSpec* controle = trouver(attendu.layout(), attendu.controle);
    ASSERT_NE(controle, nullptr);
    EXPECT_EQ(controle->colour, std::optional<tk::TColor>(attendu.decimal));
    // A control without a colour has already failed the line above; the default of 0 lets the
    // remaining checks run without reading an empty optional.
    const tk::TColor couleur = controle->colour.value_or(0);
    EXPECT_EQ(tk::redOf(couleur), attendu.rouge);
    EXPECT_EQ(tk::greenOf(couleur), attendu.vert);
    EXPECT_EQ(tk::blueOf(couleur), attendu.bleu);
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutColours,
                         testing::Values(Couleur{&form1Layout, "Form1", 16756473, 0xF9, 0xAE, 0xFF},
                                         Couleur{&form1Layout, "Fini", 43568, 0x30, 0xAA, 0x00},
                                         Couleur{&form1Layout, "Entree", 16768477, 0xDD, 0xDD,
                                                 0xFF},
                                         Couleur{&form2Layout, "Form2", 9044096, 128, 0, 138}),
                         [](const auto& info) { return info.param.controle; });

struct Bille {
    std::string nom;
    int left;
    int top;
    // One size serves for both width and height, as the pieces are square.
    int taille;
    std::string image;
    int tag;
};

void PrintTo(const Bille& bille, std::ostream* os) {
    *os << bille.nom;
}

class BeadPlaces : public testing::TestWithParam<Bille> {};

// The abacus finds its pieces by name and tells them apart by tag; the pictures must keep the
// blue, blue, blue, red, red order on each half.
TEST_P(BeadPlaces, PieceSitsOnTheRodWithItsPictureAndTag) {
    const Bille& attendu = GetParam();
    const tk::ControlSpec* piece = trouver(form1Layout(), attendu.nom);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->kind, tk::Kind::Picture);
    EXPECT_EQ(piece->parent, "Form1");
    // These are the places of the layout, not those of play: Image1 is laid out at 187 but is
    // expected at 303 once the window has started in kind 1.
    EXPECT_EQ(piece->left, attendu.left);
    EXPECT_EQ(piece->top, attendu.top);
    EXPECT_EQ(piece->width, attendu.taille);
    EXPECT_EQ(piece->height, attendu.taille);
    EXPECT_EQ(piece->picture, attendu.image);
    // The beads carry their own number as tag, 1 to 10, and the block follows with 11.
    EXPECT_EQ(piece->tag, attendu.tag);
}

INSTANTIATE_TEST_SUITE_P(Table, BeadPlaces,
                         testing::Values(Bille{"Image1", 187, 245, 50, "bille_bleue", 1},
                                         Bille{"Image2", 233, 245, 50, "bille_bleue", 2},
                                         Bille{"Image3", 279, 245, 50, "bille_bleue", 3},
                                         Bille{"Image4", 323, 245, 50, "bille_rouge", 4},
                                         Bille{"Image5", 371, 245, 50, "bille_rouge", 5},
                                         Bille{"Image6", 533, 245, 50, "bille_bleue", 6},
                                         Bille{"Image7", 579, 245, 50, "bille_bleue", 7},
                                         Bille{"Image8", 625, 245, 50, "bille_bleue", 8},
                                         Bille{"Image9", 671, 245, 50, "bille_rouge", 9},
                                         Bille{"Image10", 712, 245, 50, "bille_rouge", 10},
                                         Bille{"Quinte1", 76, 220, 100, "quinte", 11}),
                         [](const auto& info) { return info.param.nom; });

}  // namespace
