/*
 * Describes the main window and its controls as plain data: name, kind, place, text, font and
 * parent. Small helpers fill in the repeated specs, and one table function per panel returns its
 * children, whose parent name is stamped on when they join a single flat list. Timers, menu
 * entries and the voice join that list last, with their parents already set. The list is built on
 * the first request and the same constant layout is returned from then on. Parents are matched by
 * name, so renaming a control here means changing the strings that refer to it too.
 */
#include "unit1/form1_layout.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "unit1/settings.h"

namespace {

using tk::clBlack;
using tk::clBlue;
using tk::clFuchsia;
using tk::clNavy;
using tk::clPurple;
using tk::clRed;
using tk::clWhite;
using tk::clYellow;
using tk::ControlSpec;
using tk::FontSpec;
using tk::Kind;

// Regular weight. The face is taken by value so that it can be moved into the spec.
FontSpec police(std::string face, int hauteur, tk::TColor couleur) {
    return {.face = std::move(face), .pixelHeight = hauteur, .bold = false, .colour = couleur};
}

// Same as police, but bold.
FontSpec policeGrasse(std::string face, int hauteur, tk::TColor couleur) {
    return {.face = std::move(face), .pixelHeight = hauteur, .bold = true, .colour = couleur};
}

// A bead carries its index as tag; its tooltip shows the state marker that the abacus sets.
ControlSpec bille(std::string nom, int left, int top, std::string image, int tag) {
    // The parent stays unset here because ajouter fills it in. Designated initialisers must follow
    // the order in which ControlSpec declares its fields, and a field left out keeps its default.
    return {.name = std::move(nom),
            .kind = Kind::Picture,
            .left = left,
            .top = top,
            .width = 50,
            .height = 50,
            .tag = tag,
            .showHint = true,
            .picture = std::move(image)};
}

// Timers join the list without going through ajouter, so the parent is set here.
ControlSpec minuterie(std::string nom, int intervalle, bool enMarche) {
    return {.name = std::move(nom),
            .kind = Kind::Timer,
            .parent = "Form1",
            .enabled = enMarche,
            .interval = intervalle};
}

// The parent is the name of another menu entry, or an empty string for a title at the top level.
ControlSpec menu(std::string nom, std::string parent, std::string libelle) {
    return {.name = std::move(nom),
            .kind = Kind::MenuItem,
            .parent = std::move(parent),
            .caption = std::move(libelle)};
}

// Each group is listed back to front, the order in which its parent stacks it.
void ajouter(std::vector<ControlSpec>& controles, const std::string& parent,
             std::vector<ControlSpec> enfants) {
    // The vector is received by value, so its specs can be moved out without touching anything of
    // the caller's. A parent already set in a spec is overwritten, and the order of the group is
    // kept.
    for (ControlSpec& enfant : enfants) {
        enfant.parent = parent;
        controles.push_back(std::move(enfant));
    }
}

ControlSpec fenetre() {
    // No left or top is given: construire asks for the window to be centred instead.
    return {.name = "Form1",
            .kind = Kind::Window,
            .width = 1010,
            .height = 621,
            .caption = "PERLIMPIN",
            .colour = 0x00FFAEF9};  // 16756473
}

// The formatter would put every field on a line of its own; the tables keep a row each.
// clang-format off

// The abacus, the instructions and the panels that cover it in turn.
std::vector<ControlSpec> surLaFenetre() {
    // List order decides what covers what. Beads are 50 wide but stand closer than that: Image2
    // spans 233 to 283 and Image3 starts at 279, so Image2, listed later, lies over the 4 shared
    // pixels. Barre2 and barre1 fill the same rectangle, with Barre2 hidden at first. Entree comes
    // after the abacus and the other panels, and so covers them at start-up. Tags follow the bead
    // names, 1 to 10, then 11 for Quinte1, not the list order. Tab orders are separate too:
    // commence is 0 although Edit1, listed first, is 5.
    return {
        {.name = "Edit1", .kind = Kind::Edit, .left = 30, .top = 344, .width = 80, .height = 80,
         .caption = "0", .colour = 0x00FF9CFF, .font = police("Ubuntu", 64, clNavy),
         .tabOrder = 5, .centred = true},  // 16751871
        {.name = "Panel3", .kind = Kind::Panel, .left = 24, .top = 512, .width = 506, .height = 96,
         .colour = 0x00FF8A9C, .visible = false, .tabOrder = 8},  // 16747164
        {.name = "Shape1", .kind = Kind::Shape, .left = 5, .top = 6, .width = 845, .height = 498,
         .brushColour = clWhite},
        {.name = "Barre2", .kind = Kind::Picture, .left = 24, .top = 194, .width = 800,
         .height = 152, .visible = false, .picture = "tige_barre_milieu"},
        {.name = "Label1", .kind = Kind::Label, .left = 35, .top = 19, .width = 114, .height = 28,
         .caption = "Consigne ...", .font = police("Times New Roman", 24, clBlack),
         .autoSize = true},
        {.name = "barre1", .kind = Kind::Picture, .left = 24, .top = 194, .width = 800,
         .height = 152, .picture = "tige_butee_gauche"},
        bille("Image3", 279, 245, "bille_bleue", 3),
        bille("Image4", 323, 245, "bille_rouge", 4),
        bille("Image1", 187, 245, "bille_bleue", 1),
        bille("Image2", 233, 245, "bille_bleue", 2),
        bille("Image5", 371, 245, "bille_rouge", 5),
        bille("Image6", 533, 245, "bille_bleue", 6),
        bille("Image7", 579, 245, "bille_bleue", 7),
        bille("Image8", 625, 245, "bille_bleue", 8),
        bille("Image9", 671, 245, "bille_rouge", 9),
        bille("Image10", 712, 245, "bille_rouge", 10),
        {.name = "LabelAffichage1", .kind = Kind::Label, .left = 40, .top = 107, .width = 54,
         .height = 112, .caption = "0", .font = policeGrasse("Arial", 96, 0x00A900A9),
         .visible = false, .autoSize = true},  // 11075753
        {.name = "Quinte1", .kind = Kind::Picture, .left = 76, .top = 220, .width = 100,
         .height = 100, .tag = 11, .showHint = true, .picture = "quinte"},
        {.name = "Image11", .kind = Kind::Picture, .left = 374, .top = 346, .width = 107,
         .height = 115, .picture = "pouce"},
        {.name = "Label6", .kind = Kind::Label, .left = 30, .top = 480, .width = 63, .height = 22,
         .caption = "Tu es ...", .font = police("Times New Roman", 19, clBlack),
         .autoSize = true},
        {.name = "commence", .kind = Kind::Button, .left = 324, .top = 210, .width = 214,
         .height = 121, .caption = "Commencer", .colour = clBlue,
         .font = police("Ubuntu", 32, clRed), .visible = false, .tabOrder = 0, .isDefault = true},
        {.name = "Panel2", .kind = Kind::Panel, .left = 864, .top = 504, .width = 138, .height = 70,
         .tabOrder = 4, .bevel = false},
        {.name = "Panel1", .kind = Kind::Panel, .left = 865, .top = 72, .width = 137, .height = 431,
         .caption = "Panel1", .tabOrder = 3, .bevel = false},
        {.name = "Fini", .kind = Kind::Panel, .left = 272, .top = 5, .width = 363, .height = 497,
         .colour = 0x0000AA30, .visible = false, .tabOrder = 2},  // 43568
        {.name = "Entree", .kind = Kind::Panel, .left = 4, .top = 4, .width = 1001, .height = 612,
         .colour = 0x00FFDDDD, .tabOrder = 1},  // 16768477
        {.name = "Button1", .kind = Kind::Button, .left = 672, .top = 549, .width = 75,
         .height = 25, .caption = "Proposer", .visible = false, .tabOrder = 6},
        {.name = "Button2", .kind = Kind::Button, .left = 600, .top = 512, .width = 256,
         .height = 25, .caption = "Position initiale de la boule ...", .visible = false,
         .tabOrder = 7},
    };
}

std::vector<ControlSpec> jauge() {
    // Positions are relative to the parent panel: the surface ends at 8 + 120 = 128 across and 5 +
    // 418 = 423 down, inside the 137 by 431 of Panel1. Its colour has the same value as
    // couleurJauge in GameState, and nothing ties the two together, so change both.
    return {
        {.name = "gauge", .kind = Kind::Surface, .left = 8, .top = 5, .width = 120, .height = 418,
         .colour = 0x00AA10AA, .transparent = false},  // 11145386
    };
}

std::vector<ControlSpec> verification() {
    // The button starts disabled. Learning mode hides it on entry and shows it again on exit,
    // without changing whether it is enabled.
    return {
        {.name = "BitBtn5", .kind = Kind::Button, .left = 7, .top = 12, .width = 124, .height = 51,
         .caption = "Vérifier", .font = policeGrasse("UnBatang", 29, clFuchsia),
         .enabled = false, .tabOrder = 0},
    };
}

// The end of a series.
std::vector<ControlSpec> finDeSerie() {
    // Tab orders start again at 0 in this panel, since they only rank controls under the same
    // parent.
    return {
        {.name = "Label4", .kind = Kind::Label, .left = 46, .top = 224, .width = 146, .height = 37,
         .caption = "Tu passes", .font = police("UnBatang", 32, clRed), .autoSize = true},
        {.name = "BitBtn2", .kind = Kind::Button, .left = 79, .top = 40, .width = 198, .height = 58,
         .caption = "Continuer", .font = policeGrasse("UnBatang", 29, clBlack), .tabOrder = 0},
        {.name = "BitBtn3", .kind = Kind::Button, .left = 79, .top = 147, .width = 198,
         .height = 54, .caption = "Autre joueur", .font = police("UnBatang", 24, clBlack),
         .tabOrder = 1},
        {.name = "BitBtn4", .kind = Kind::Button, .left = 115, .top = 414, .width = 142,
         .height = 40, .caption = "Quitter", .font = police("UnBatang", 21, clBlack),
         .tabOrder = 2},
    };
}

// Choosing or registering a player, and the way to the learning mode.
std::vector<ControlSpec> entree() {
    // BitBtn1 starts disabled. The 32 in Label3 is literal text, not computed from the level
    // table, so it has to follow any change in the number of levels. ListBox2 is hidden and lies
    // partly over ListBox1; BitBtn6 comes after both, and so stays above them where they meet.
    return {
        {.name = "Logo1", .kind = Kind::Picture, .left = 7, .top = 4, .width = 124, .height = 122,
         .showHint = true, .hint = reglages::siteFabricant, .picture = "logo"},
        {.name = "Label3", .kind = Kind::Label, .left = 11, .top = 546, .width = 249, .height = 19,
         .caption = "Nombre de niveaux disponibles : 32",
         .font = police("UnBatang", 16, clBlack), .autoSize = true},
        {.name = "ComboBox1", .kind = Kind::ComboBox, .left = 41, .top = 364, .width = 288,
         .height = 44, .caption = "Qui joue ?", .font = police("Ubuntu", 32, clPurple),
         .tabOrder = 0, .itemHeight = 36},
        {.name = "BitBtn1", .kind = Kind::Button, .left = 133, .top = 431, .width = 109,
         .height = 92, .caption = "Jouer", .font = police("UnBatang", 32, clBlack),
         .enabled = false, .tabOrder = 1},
        {.name = "Edit2", .kind = Kind::Edit, .left = 41, .top = 156, .width = 288, .height = 32,
         .caption = "Inscrire nouveau joueur ici.", .colour = 0x00FDE9FE,
         .font = police("UnBatang", 21, clBlack), .tabOrder = 2},  // 16640510
        {.name = "Button5", .kind = Kind::Button, .left = 139, .top = 197, .width = 93,
         .height = 50, .caption = "Inscrire", .font = policeGrasse("Ubuntu", 21, clBlack),
         .tabOrder = 3},
        {.name = "ListBox1", .kind = Kind::ListBox, .left = 355, .top = 15, .width = 632,
         .height = 544, .colour = 0x00CFFFD0, .tabOrder = 4},  // 13631440
        {.name = "ListBox2", .kind = Kind::ListBox, .left = 467, .top = 510, .width = 100,
         .height = 80, .visible = false, .tabOrder = 5},
        {.name = "BitBtn6", .kind = Kind::Button, .left = 468, .top = 567, .width = 432,
         .height = 30, .caption = "Mode apprentissage",
         .font = policeGrasse("Times New Roman", 21, clBlue), .tabOrder = 6},
    };
}

// The learning mode's choice of abacus and activity.
std::vector<ControlSpec> apprentissage() {
    // Shape4 and Shape5 are the markers that choisirType and choisirActivite slide along the
    // buttons; they come before those buttons in order to lie behind them. Their widths fit the
    // buttons: Shape5 is 108 wide for a button of 104, which leaves 2 pixels on each side. Button9
    // starts disabled to agree with the initial abacus type, 1, for which choisirType disables it
    // as well.
    return {
        {.name = "Shape2", .kind = Kind::Shape, .left = 10, .top = 11, .width = 267, .height = 37,
         .brushColour = clWhite},
        {.name = "Shape4", .kind = Kind::Shape, .left = 16, .top = 11, .width = 80, .height = 37,
         .brushColour = clYellow},
        {.name = "Button3", .kind = Kind::Button, .left = 18, .top = 17, .width = 75, .height = 25,
         .caption = "Boulier 1", .tabOrder = 0},
        {.name = "Button4", .kind = Kind::Button, .left = 102, .top = 17, .width = 75,
         .height = 25, .caption = "Boulier 2", .tabOrder = 1},
        {.name = "Button6", .kind = Kind::Button, .left = 191, .top = 17, .width = 75,
         .height = 25, .caption = "Boulier 3", .tabOrder = 2},
        {.name = "Shape3", .kind = Kind::Shape, .left = 9, .top = 53, .width = 426, .height = 34,
         .brushColour = clWhite},
        {.name = "Label5", .kind = Kind::Label, .left = 22, .top = 61, .width = 54, .height = 20,
         .caption = "Activité :", .font = police("Times New Roman", 16, clBlack),
         .autoSize = true},
        {.name = "Shape5", .kind = Kind::Shape, .left = 85, .top = 53, .width = 108, .height = 34,
         .brushColour = 0x0000FFAC},  // 65452
        {.name = "Button7", .kind = Kind::Button, .left = 87, .top = 59, .width = 104,
         .height = 25, .caption = "Lire", .tabOrder = 3},
        {.name = "Button8", .kind = Kind::Button, .left = 317, .top = 58, .width = 104,
         .height = 25, .caption = "Représenter", .tabOrder = 4},
        {.name = "Button9", .kind = Kind::Button, .left = 202, .top = 57, .width = 104,
         .height = 25, .caption = "Lire 2", .enabled = false, .tabOrder = 5},
        {.name = "Button10", .kind = Kind::Button, .left = 410, .top = 13, .width = 75,
         .height = 25, .caption = "Sortie", .font = policeGrasse("Times New Roman", 16, clRed),
         .tabOrder = 6},
        {.name = "Shape6", .kind = Kind::Shape, .left = 405, .top = 9, .width = 85, .height = 34,
         .brushColour = 0x008000FF},  // 8388863
    };
}
// clang-format on

// Timer2's interval comes with the level, before its first start.
std::vector<ControlSpec> minuteries() {
    // Timer1 alone runs from the start; the other two wait to be enabled.
    return {minuterie("Timer1", 456, true), minuterie("Timer2", 0, false),
            minuterie("Timer3", 250, false)};
}

std::vector<ControlSpec> menus() {
    // Each entry comes after the one it names as parent, as MenuItem8 does before MenuItem9 and
    // MenuItem10. The numbers in the names do not give the order: MenuItem4 closes its menu.
    return {
        menu("MenuItem3", "", "Fichier"),
        menu("MenuItem5", "MenuItem3", "Niveau précédent"),
        menu("MenuItem7", "MenuItem3", "Niveau suivant"),
        menu("MenuItem6", "MenuItem3", "Changer de joueur"),
        menu("MenuItem8", "MenuItem3", "Affichage"),
        menu("MenuItem9", "MenuItem8", "Fond plein écran"),
        menu("MenuItem10", "MenuItem8", "Normal"),
        menu("MenuItem4", "MenuItem3", "Quitter"),
        menu("MenuItem1", "", "Information"),
        menu("MenuItem2", "MenuItem1", "A propos ..."),
    };
}

tk::FormLayout construire() {
    tk::FormLayout layout{.window = fenetre(), .frameless = true, .centred = true};
    std::vector<ControlSpec>& c = layout.controls;
    // The window's own children go first because they include Panel1, Panel2, Fini, Entree and
    // Panel3, the parents named below. Each parent thus precedes its children in the list.
    ajouter(c, "Form1", surLaFenetre());
    ajouter(c, "Panel1", jauge());
    ajouter(c, "Panel2", verification());
    ajouter(c, "Fini", finDeSerie());
    ajouter(c, "Entree", entree());
    ajouter(c, "Panel3", apprentissage());
    // These two groups bypass ajouter, which would replace every parent with a single name and so
    // flatten the menu tree.
    std::ranges::move(minuteries(), std::back_inserter(c));
    std::ranges::move(menus(), std::back_inserter(c));
    // Says the instructions and the messages when the voice is on; silent otherwise.
    c.push_back({.name = "Voix", .kind = Kind::Voice, .parent = "Form1"});
    return layout;
}

}  // namespace

const tk::FormLayout& form1Layout() {
    // A local static is built once, on the first call, even if several threads arrive together.
    // The reference returned stays valid until the program ends.
    static const tk::FormLayout layout = construire();
    return layout;
}
