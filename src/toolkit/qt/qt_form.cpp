/*
 * Builds a window from its layout and keeps the resulting components in one map by name. The
 * constructor makes the window, then the visible controls from the window down through its panels,
 * then timers and voices, then the menu; the tab order comes last because it looks up finished
 * controls. Lookups hand out pointers or references to what the form still owns.
 */
#include "toolkit/qt/qt_form.h"

#include <QMenuBar>
#include <algorithm>
#include <stdexcept>

#include "toolkit/qt/qt_voice.h"
#include "toolkit/qt/qt_widgets.h"
#include "toolkit/qt/qt_window.h"

namespace tk::qt {
namespace {

// Boxes, buttons, lists and panels are windows of their own to the toolkit the layout was
// made for, and lie above the pictures, labels and shapes drawn on their parent.
bool isWindowed(Kind kind) {
    // Kinds not listed, Surface among them, are stacked below these and get no place in the tab
    // order, since orderTabs asks this function too.
    switch (kind) {
        case Kind::Panel:
        case Kind::Edit:
        case Kind::ComboBox:
        case Kind::ListBox:
        case Kind::Button:
            return true;
        default:
            return false;
    }
}

// The constructor handles these four kinds apart from createChildren, and makeControl has no case
// for them.
bool isOnScreen(Kind kind) {
    return kind != Kind::Window && kind != Kind::Timer && kind != Kind::MenuItem &&
           kind != Kind::Voice;
}

std::unique_ptr<Component> makeControl(const ControlSpec& entry, Application& app,
                                       QWidget& parent) {
    switch (entry.kind) {
        case Kind::Panel:
            return makePanel(entry, app, parent);
        case Kind::Label:
            return makeLabel(entry, app, parent);
        case Kind::Edit:
            return makeEdit(entry, app, parent);
        case Kind::ComboBox:
            return makeComboBox(entry, app, parent);
        case Kind::ListBox:
            return makeListBox(entry, app, parent);
        case Kind::Button:
            return makeButton(entry, app, parent);
        case Kind::Picture:
            return makePicture(entry, app, parent);
        case Kind::Shape:
            return makeShape(entry, app, parent);
        case Kind::Surface:
            return makeSurface(entry, app, parent);
        default:
            // Reached when isOnScreen admits a kind that has no case above, so a new visible kind
            // must be added here as well.
            throw std::logic_error("control " + entry.name + " has no place on screen");
    }
}

}  // namespace

QtForm::QtForm(const FormLayout& layout, Application& app)
    : application_(app), windowName_(layout.window.name) {
    const bool withMenu = hasMenu(layout);
    widget_ = std::make_unique<FormWidget>(layout.window.width, layout.window.height, withMenu);
    // window() casts this entry to Window without a check, so no control may use the window's
    // name: storing it would replace this component.
    components_[layout.window.name] = std::make_unique<QtWindow>(layout, app, *widget_);

    createChildren(layout, layout.window.name, widget_->client());
    for (const ControlSpec& entry : layout.controls) {
        if (entry.kind == Kind::Timer) {
            components_[entry.name] = makeTimer(entry, app);
        } else if (entry.kind == Kind::Voice) {
            components_[entry.name] = makeVoice(entry, app);
        } else if (isOnScreen(entry.kind) && !components_.count(entry.name)) {
            // createChildren reaches only controls whose parents lead through panels to the
            // window. A button whose parent is misspelt, or is a label, was never made and is
            // reported here.
            throw std::logic_error("control " + entry.name + " has no parent " + entry.parent);
        }
    }
    if (withMenu) {
        buildMenu(layout, app, *widget_->menuBar(), components_);
    }

    std::vector<QWidget*> chain;
    orderTabs(layout, layout.window.name, chain);
    // Links neighbours: a chain of a, b, c sets a before b, then b before c. With fewer than two
    // widgets there is nothing to link.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

// Defined here, where FormWidget is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
QtForm::~QtForm() = default;

// Qt stacks siblings in the order they are made: first what is drawn on the parent, then
// the windowed controls, each group in the layout's order.
void QtForm::createChildren(const FormLayout& layout, const std::string& parent,
                            QWidget& container) {
    // A layout listing a button, a label and an edit box makes the label first, then the button
    // and the edit box.
    for (const bool windowed : {false, true}) {
        for (const ControlSpec& entry : layout.controls) {
            if (entry.parent != parent || !isOnScreen(entry.kind) ||
                isWindowed(entry.kind) != windowed) {
                continue;
            }
            auto control = makeControl(entry, application_, container);
            // Taken before the control is moved into the map, which leaves the local pointer
            // empty.
            QWidget* widget = widgetOf(*control);
            widget->raise();
            components_[entry.name] = std::move(control);
            if (entry.kind == Kind::Panel) {
                createChildren(layout, entry.name, *widget);
            }
        }
    }
}

// The tab key goes through the controls of a parent by their tab order, and into a panel's
// controls where the panel stands in that order.
void QtForm::orderTabs(const FormLayout& layout, const std::string& parent,
                       std::vector<QWidget*>& chain) {
    std::vector<const ControlSpec*> tabbed;
    for (const ControlSpec& entry : layout.controls) {
        // A negative tab order leaves a control out; for a panel, that leaves out everything
        // inside it too.
        if (entry.parent == parent && isWindowed(entry.kind) && entry.tabOrder >= 0) {
            tabbed.push_back(&entry);
        }
    }
    // The stable sort keeps controls with equal tab orders in layout order.
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
    // With an edit box at 0, a panel at 1 holding two buttons and a list at 2, the chain is edit
    // box, both buttons, list. The panel itself isn't in it.
    for (const ControlSpec* entry : tabbed) {
        if (entry->kind == Kind::Panel) {
            orderTabs(layout, entry->name, chain);
        } else {
            chain.push_back(widgetOf(*components_.at(entry->name)));
        }
    }
}

Window& QtForm::window() {
    return static_cast<Window&>(*components_.at(windowName_));
}

Component* QtForm::find(const std::string& name) {
    const auto found = components_.find(name);
    return found == components_.end() ? nullptr : found->second.get();
}

QWidget& QtForm::widget() {
    return *widget_;
}

QWidget* widgetOf(Component& component) {
    // A component that isn't a WidgetHolder gives null, so callers must know the kind or check.
    const auto* holder = dynamic_cast<WidgetHolder*>(&component);
    return holder ? holder->qwidget() : nullptr;
}

QWidget& widgetOf(Form& form) {
    // Casting a reference throws std::bad_cast for a form of another class, where a pointer cast
    // would give null.
    return dynamic_cast<QtForm&>(form).widget();
}

}  // namespace tk::qt
