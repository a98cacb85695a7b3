#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/colours.h"

namespace tk {

enum class Kind {
    Window,
    Panel,
    Label,
    Edit,
    ComboBox,
    ListBox,
    Button,
    Picture,
    Shape,
    Surface,  // a fixed-size opaque label that the program draws on
    Timer,
    MenuItem,
    Voice,  // says phrases; nothing on screen
};

struct FontSpec {
    std::string face{};
    int pixelHeight = 0;
    bool bold = false;
    TColor colour = clBlack;
};

// One control of a window, as the window's creation finds it. Places are pixels in the client
// area of the parent; within one parent a later entry lies above an earlier one.
struct ControlSpec {
    std::string name{};
    Kind kind = Kind::Panel;
    std::string parent{};  // a window, a panel, or for menu items the parent item ("" = menu bar)
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption{};  // caption of labels, panels, buttons, menu items; text of boxes
    std::optional<TColor> colour{};  // background; none = the parent's
    std::optional<FontSpec> font{};  // none = the window's default font
    bool visible = true;
    bool enabled = true;
    int tabOrder = -1;
    int tag = 0;
    bool showHint = false;  // tooltips on
    std::string hint{};
    std::string picture{};         // resource name of a picture
    bool autoSize = false;         // labels that take the size of their caption
    bool transparent = true;       // labels: the parent shows around the text
    bool bevel = true;             // panels: raised one-pixel bevel
    bool centred = false;          // edit boxes: text centred
    bool isDefault = false;        // buttons: the Enter key clicks it while it is shown
    int itemHeight = 0;            // combo boxes: height of a list item
    int interval = 0;              // timers, in milliseconds
    TColor brushColour = clWhite;  // shapes
};

struct FormLayout {
    // Kind Window; width and height are the client area, below the menu bar if there is one.
    ControlSpec window{};
    bool frameless = true;
    bool centred = false;  // centred on the screen when first shown, by the window's outer size
    std::vector<ControlSpec> controls{};
};

// A window with menu items has a menu bar this high above its client area.
constexpr int menuBarHeight = 20;

inline bool hasMenu(const FormLayout& layout) {
    return std::any_of(layout.controls.begin(), layout.controls.end(),
                       [](const ControlSpec& entry) { return entry.kind == Kind::MenuItem; });
}

}  // namespace tk
