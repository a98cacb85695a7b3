/*
 * Builds the menu tree from the layout's flat list by matching parent names, and pairs each Qt
 * action with a toolkit item. An entry with children becomes a submenu, filled by recursion before
 * it joins its container; the others become plain actions. Qt parents own the menus and actions,
 * while the items go into the shared component map and pass clicks to the application's dispatch.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "toolkit/qt/qt_controls.h"
#include "toolkit/qt/qt_convert.h"

namespace tk::qt {
namespace {

class QtMenuItem : public MenuItem {
public:
    QtMenuItem(const ControlSpec& entry, Application& app, QAction& action)
        : MenuItem(entry.name), application_(app), caption_(entry.caption) {
        action.setObjectName(toQString(entry.name));
        action.setEnabled(entry.enabled);
        action.setVisible(entry.visible);
        // The menu must already be attached to the action, as the signal to listen to is chosen
        // once, here.
        if (QMenu* submenu = action.menu()) {
            // An item that opens a submenu is clicked when its submenu is about to show.
            QObject::connect(submenu, &QMenu::aboutToShow, &action, [this] { fire(); });
        } else {
            QObject::connect(&action, &QAction::triggered, &action, [this] { fire(); });
        }
    }
    std::string caption() const override { return caption_; }

private:
    void fire() {
        // Read at the moment of the click, so a handler assigned after construction is used; the
        // copy stays unchanged if that handler reassigns onClick.
        const Event handler = onClick;
        application_.dispatch(handler);
    }

    Application& application_;
    std::string caption_;
};

bool hasChildren(const FormLayout& layout, const std::string& name) {
    return std::any_of(layout.controls.begin(), layout.controls.end(), [&](const auto& entry) {
        return entry.kind == Kind::MenuItem && entry.parent == name;
    });
}

// Adds the items whose parent is `parent` to `container`, a menu bar or a menu.
void addItems(const FormLayout& layout, Application& app, const std::string& parent,
              QWidget& container, Components& components) {
    for (const ControlSpec& entry : layout.controls) {
        if (entry.kind != Kind::MenuItem || entry.parent != parent) {
            continue;
        }
        QAction* action = nullptr;
        if (hasChildren(layout, entry.name)) {
            auto* menu = new QMenu(toQString(entry.caption), &container);
            addItems(layout, app, entry.name, *menu, components);
            // The submenu's own action stands for it in the container, so the entry's enabled and
            // visible settings apply to the whole submenu.
            action = menu->menuAction();
        } else {
            action = new QAction(toQString(entry.caption), &container);
        }
        container.addAction(action);
        components[entry.name] = std::make_unique<QtMenuItem>(entry, app, *action);
    }
}

}  // namespace

void buildMenu(const FormLayout& layout, Application& app, QMenuBar& bar, Components& components) {
    // An item is made only if its chain of parents leads back to the name given here.
    addItems(layout, app, "", bar, components);
}

}  // namespace tk::qt
