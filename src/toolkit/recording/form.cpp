/*
 * Turns a layout into a form: the window is created first, then one component per control entry
 * through build(), and each is handed to add(). components_ owns the objects, while byName_ and
 * window_ are plain pointers into them. Once all exist, link() gives each its window and parent
 * and picks the window's default button, using find() to resolve parent names. A bad layout ends
 * construction with std::logic_error.
 */
#include <stdexcept>

#include "toolkit/recording/recording.h"

namespace tk::recording {
namespace {

std::unique_ptr<tk::Component> build(RecordingApplication& application, const ControlSpec& entry) {
    switch (entry.kind) {
        case Kind::Panel:
            return std::make_unique<Panel>(application, entry);
        case Kind::Label:
            return std::make_unique<Label>(application, entry);
        case Kind::Edit:
            return std::make_unique<Edit>(application, entry);
        case Kind::ComboBox:
            return std::make_unique<ComboBox>(application, entry);
        case Kind::ListBox:
            return std::make_unique<ListBox>(application, entry);
        case Kind::Button:
            return std::make_unique<Button>(application, entry);
        case Kind::Picture:
            return std::make_unique<Picture>(application, entry);
        case Kind::Shape:
            return std::make_unique<Shape>(application, entry);
        case Kind::Surface:
            return std::make_unique<Surface>(application, entry);
        case Kind::Timer:
            return std::make_unique<Timer>(application, entry);
        case Kind::MenuItem:
            return std::make_unique<MenuItem>(application, entry);
        case Kind::Voice:
            return std::make_unique<Voice>(application, entry);
        case Kind::Window:
            break;
    }
    throw std::logic_error("a window cannot lie inside another: " + entry.name);
}

}  // namespace

Form::Form(RecordingApplication& application, const FormLayout& layout) {
    auto window = std::make_unique<Window>(application, layout);
    // The plain pointer is taken before the move empties the unique_ptr. It stays good afterwards,
    // as growth of components_ moves the owners and not the window itself.
    window_ = window.get();
    add(std::move(window));
    for (const auto& entry : layout.controls) {
        add(build(application, entry));
    }
    for (const auto& component : components_) {
        link(dynamic_cast<Node&>(*component));
    }
}

tk::Component* Form::find(const std::string& name) {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void Form::add(std::unique_ptr<tk::Component> component) {
    // emplace leaves an existing entry alone and reports false, so a second control of the same
    // name, or one named like the window, is refused and not silently swapped in.
    if (!byName_.emplace(component->name(), component.get()).second) {
        throw std::logic_error("two controls named " + component->name());
    }
    components_.push_back(std::move(component));
}

// Parents are found once every control exists, since a layout may list a child first.
void Form::link(Node& node) {
    node.window_ = window_;
    // The window points to itself as its window and keeps a null parent, which ends a walk up the
    // parents.
    if (&node == window_) {
        return;
    }
    node.parent_ = window_;
    const auto& entry = node.properties();
    if (!entry.parent.empty() && entry.parent != window_->name()) {
        tk::Component* parent = find(entry.parent);
        // A menu item fits only under another menu item, other controls only in a panel. find()
        // gives null for an unknown name and dynamic_cast passes null on, so a missing parent and
        // one of the wrong kind fail alike.
        const bool fits = entry.kind == Kind::MenuItem ? dynamic_cast<MenuItem*>(parent) != nullptr
                                                       : dynamic_cast<Panel*>(parent) != nullptr;
        if (!fits) {
            throw std::logic_error(entry.name + " has no parent named " + entry.parent);
        }
        node.parent_ = dynamic_cast<Node*>(parent);
    }
    // Components are linked in layout order, so the first button marked isDefault wins and later
    // ones are ignored.
    if (auto* button = dynamic_cast<Button*>(&node);
        button != nullptr && entry.isDefault && window_->defaultButton_ == nullptr) {
        window_->defaultButton_ = button;
    }
}

}  // namespace tk::recording
