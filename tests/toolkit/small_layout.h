/*
 * Builds one fixed form layout in code and offers a gtest fixture that opens a form made from it.
 * The window and its controls are filled in one after another, each child naming its parent by
 * string and standing after that parent in the list. The fixture creates the form through its own
 * application object, shows it and only then clears the log, so what a test reads there begins
 * after the showing. Tests reach the controls by name.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/layout.h"
#include "toolkit/recording/recording.h"

namespace toolkit_test {

// An empty parent, the default, is what the window and the controls outside any panel or menu get.
inline tk::ControlSpec entry(std::string name, tk::Kind kind, std::string parent = "") {
    tk::ControlSpec s;
    s.name = std::move(name);
    s.kind = kind;
    s.parent = std::move(parent);
    return s;
}

// A little of everything: boxes on an entry panel, a hidden end panel, a hidden default button,
// a disabled button, timers and a menu with a disabled submenu.
inline tk::FormLayout smallLayout() {
    using tk::Kind;
    tk::FormLayout layout;
    layout.window = entry("Form1", Kind::Window);
    layout.window.width = 400;
    layout.window.height = 300;
    layout.window.caption = "PERLIMPIN";
    layout.centred = true;

    auto& c = layout.controls;
    // Hands back a reference to the element just stored. Each one is used up before the next
    // add(), because a growing vector may move its elements; keep that order when adding a
    // control.
    auto add = [&](std::string name, Kind kind, std::string parent = "") -> tk::ControlSpec& {
        return c.emplace_back(entry(std::move(name), kind, std::move(parent)));
    };
    auto& edit1 = add("Edit1", Kind::Edit);
    edit1.left = 30;
    edit1.top = 344;
    edit1.width = edit1.height = 80;
    edit1.caption = "0";
    edit1.colour = 0xFF9CFF;
    add("Shape1", Kind::Shape).brushColour = tk::clWhite;
    // The three labels differ in sizing: Label1 has autoSize and a size, Label5 autoSize and no
    // size set here, Label6 a size without autoSize set here.
    auto& label1 = add("Label1", Kind::Label);
    label1.autoSize = true;
    label1.width = 114;
    label1.height = 28;
    label1.caption = "Consigne ...";
    label1.font = tk::FontSpec{"Times New Roman", 24, false, tk::clBlack};
    auto& label5 = add("Label5", Kind::Label);
    label5.autoSize = true;
    label5.caption = "Activité :";
    auto& label6 = add("Label6", Kind::Label);
    label6.width = 63;
    label6.height = 22;
    label6.caption = "Tu es ...";
    auto& image1 = add("Image1", Kind::Picture);
    image1.tag = 1;
    image1.showHint = true;
    image1.hint = "1";
    auto& commence = add("commence", Kind::Button);
    commence.isDefault = true;
    commence.visible = false;
    add("Panel1", Kind::Panel).caption = "Panel1";
    auto& gauge = add("gauge", Kind::Surface, "Panel1");
    gauge.width = 120;
    gauge.height = 418;
    gauge.colour = 0xAA10AA;
    add("Panel2", Kind::Panel);
    add("BitBtn5", Kind::Button, "Panel2").enabled = false;
    add("Fini", Kind::Panel).visible = false;
    add("BitBtn2", Kind::Button, "Fini");
    add("Entree", Kind::Panel);
    add("ComboBox1", Kind::ComboBox, "Entree").caption = "Qui joue ?";
    add("Edit2", Kind::Edit, "Entree").caption = "Inscrire nouveau joueur ici.";
    add("Button5", Kind::Button, "Entree");
    add("ListBox1", Kind::ListBox, "Entree");
    // The timers cover three mixes: Timer1 sets only its interval, Timer2 only turns itself off,
    // Timer3 does both.
    auto& timer1 = add("Timer1", Kind::Timer);
    timer1.interval = 456;
    add("Timer2", Kind::Timer).enabled = false;
    auto& timer3 = add("Timer3", Kind::Timer);
    timer3.interval = 250;
    timer3.enabled = false;
    add("MenuItem3", Kind::MenuItem).caption = "Fichier";
    add("MenuItem5", Kind::MenuItem, "MenuItem3").caption = "Niveau précédent";
    auto& affichage = add("MenuItem8", Kind::MenuItem, "MenuItem3");
    affichage.caption = "Affichage";
    affichage.enabled = false;
    add("MenuItem9", Kind::MenuItem, "MenuItem8").caption = "Fond plein écran";
    return layout;
}

// The small layout's window, shown, with an empty log.
class ShownForm : public testing::Test {
protected:
    ShownForm() {
        form->window().show();
        app.clearLog();
    }

    template <class T>
    T& get(const std::string& name) {
        return form->get<T>(name);
    }

    // Must stay above form: members initialise in declaration order and form is made by app, then
    // they are destroyed in reverse, so the form goes first.
    tk::recording::RecordingApplication app;
    std::unique_ptr<tk::Form> form = app.createForm(smallLayout());
};

}  // namespace toolkit_test
