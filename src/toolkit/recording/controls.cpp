/*
 * Holds the state of each control in memory and writes nearly every change asked for to the
 * application's log. A setter logs first, even when the value stays the same, then updates the
 * state, and for edits also raises the change event. Controls form a tree through their parents,
 * which decides whether a simulated user can reach them. Windows enrol with the application, which
 * tracks their stacking order.
 */
#include <algorithm>

#include "toolkit/recording/recording.h"
#include "toolkit/sort_order.h"
#include "toolkit/utf8.h"

namespace tk::recording {

Node::Node(RecordingApplication& application, const ControlSpec& entry)
    : application_(application), state_(entry) {}

// Walks from the control up to its window: one hidden node on the way is enough to make it
// unreachable.
bool Node::reachable() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->state_.visible) {
            return false;
        }
        // A disabled window does not block its controls, since this test leaves out the node
        // without a parent.
        if (!node->state_.enabled && node->parent_ != nullptr) {
            return false;
        }
    }
    return true;
}

void Node::logCall(const std::string& call) const {
    application_.record(state_.name + "." + call);
}

void Node::logBool(const std::string& property, bool value) const {
    logCall(property + " := " + (value ? "true" : "false"));
}

void Node::logInt(const std::string& property, int value) const {
    logCall(property + " := " + std::to_string(value));
}

void Node::logText(const std::string& property, const std::string& value) const {
    logCall(property + " := " + quoted(value));
}

void Node::logColour(const std::string& property, TColor value) const {
    logCall(property + " := " + colourText(value));
}

Window::Window(RecordingApplication& application, const FormLayout& layout)
    : ControlNode(application, layout.window), centred_(layout.centred) {
    state_.visible = false;
    if (hasMenu(layout)) {
        // The layout gives the client area's height, and the menu bar is added to it so that
        // height and centring cover the whole window.
        state_.height += menuBarHeight;
    }
    application_.enrol(this);
}

Window::~Window() {
    application_.drop(this);
}

void Window::setVisible(bool visible) {
    logCall(visible ? "Show" : "Hide");
    state_.visible = visible;
    if (!visible) {
        return;
    }
    // Done at the first showing only. On a screen 1920 wide, a window 800 wide gets left = (1920 -
    // 800) / 2 = 560.
    if (centred_ && !shownBefore_) {
        state_.left = (application_.screenWidth() - state_.width) / 2;
        state_.top = (application_.screenHeight() - state_.height) / 2;
    }
    shownBefore_ = true;
    application_.toFront(this);
}

void Window::setCaption(const std::string& caption) {
    logText("Caption", caption);
    state_.caption = caption;
}

void Window::setWidth(int width) {
    logInt("Width", width);
    state_.width = width;
}

void Window::setHeight(int height) {
    logInt("Height", height);
    state_.height = height;
}

void Window::bringToFront() {
    logCall("BringToFront");
    application_.toFront(this);
}

void Window::restore() {
    logCall("Restore");
    minimized_ = false;
}

void Panel::setCaption(const std::string& caption) {
    logText("Caption", caption);
    state_.caption = caption;
}

void Label::setCaption(const std::string& caption) {
    logText("Caption", caption);
    state_.caption = caption;
    if (!state_.autoSize) {
        return;
    }
    // The label's own font size comes first, then the window's, then the default; a pixel height
    // of 0 counts as not set.
    int pixels = defaultPixelHeight;
    if (state_.font && state_.font->pixelHeight > 0) {
        pixels = state_.font->pixelHeight;
    } else if (const auto& own = window().properties().font; own && own->pixelHeight > 0) {
        pixels = own->pixelHeight;
    }
    state_.width = measuredWidth(caption, pixels);
    state_.height = measuredHeight(caption, pixels);
}

void Edit::setText(const std::string& text) {
    logText("Text", text);
    // An unchanged text raises no onChange, which also ends the recursion when a handler sets the
    // same text again.
    if (text == state_.caption) {
        return;
    }
    state_.caption = text;
    application_.raise(onChange);
}

void Edit::setColor(TColor colour) {
    logColour("Color", colour);
    state_.colour = colour;
}

void Edit::setFocus() {
    logCall("SetFocus");
    // The request is logged even if it is refused; the focus then stays where it was.
    if (canFocus()) {
        window().focus_ = this;
    }
}

bool Edit::focused() const {
    return window().focus() == this;
}

// Applies one key to the end of the text: 8 removes the last character, 13 changes nothing, and
// any other key is appended as UTF-8. Nothing is logged here, because the change comes from the
// user and not from the program.
void Edit::keyTyped(char32_t key) {
    std::string text = state_.caption;
    if (key == 8) {
        dropLastCharacter(text);
    } else if (key != 13) {
        text += utf8(key);
    }
    if (text == state_.caption) {
        return;
    }
    state_.caption = text;
    application_.raise(onChange);
}

void ComboBox::clear() {
    logCall("Clear");
    items_.clear();
}

void ComboBox::addItem(const std::string& item) {
    logCall("Items.Add(" + quoted(item) + ")");
    items_.push_back(item);
}

void ComboBox::sort() {
    logCall("Sort");
    // Items that differ only in case compare as equal, and the stable sort keeps them in the order
    // they were added.
    std::stable_sort(items_.begin(), items_.end(), lessNoCase);
}

// Raises no onChange, unlike Edit::setText(); for a combo box that event comes from
// chooseOrType().
void ComboBox::setText(const std::string& text) {
    logText("Text", text);
    state_.caption = text;
}

void ListBox::clear() {
    logCall("Clear");
    lines_.clear();
}

void ListBox::addLine(const std::string& line) {
    logCall("Items.Add(" + quoted(line) + ")");
    lines_.push_back(line);
}

void Button::setCaption(const std::string& caption) {
    logText("Caption", caption);
    state_.caption = caption;
}

void Shape::setBrushColor(TColor colour) {
    logColour("Brush.Color", colour);
    state_.brushColour = colour;
}

}  // namespace tk::recording

namespace tk::recording {

void Voice::say(const std::string& phrase) {
    logCall("Say(" + quoted(phrase) + ")");
    // Phrases pile up in the order they were said, and stop() does not remove any.
    said_.push_back(phrase);
}

void Voice::stop() {
    logCall("Stop");
}

}  // namespace tk::recording
