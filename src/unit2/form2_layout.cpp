#include "unit2/form2_layout.h"

namespace {

tk::FormLayout construire() {
    using tk::Kind;
    // Hidden until the menu asks for it; disabled as a whole so that it takes no input, while
    // its creation handler enables the button.
    return {
        .window = {.name = "Form2",
                   .kind = Kind::Window,
                   .left = 432,
                   .top = 249,
                   .width = 400,
                   .height = 300,
                   .caption = "Form2",
                   .colour = 0x008A0080,  // 9044096
                   .visible = false,
                   .enabled = false},
        .frameless = true,
        .centred = false,
        .controls = {{.name = "Button1",
                      .kind = Kind::Button,
                      .parent = "Form2",
                      .left = 120,
                      .top = 153,
                      .width = 121,
                      .height = 25,
                      .caption = "Clic !",
                      .tabOrder = 0}},
    };
}

}  // namespace

const tk::FormLayout& form2Layout() {
    static const tk::FormLayout layout = construire();
    return layout;
}
