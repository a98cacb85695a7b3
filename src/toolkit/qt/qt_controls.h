#pragma once

#include <map>
#include <memory>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/layout.h"

class QMenuBar;
class QWidget;

namespace tk::qt {

using Components = std::map<std::string, std::unique_ptr<Component>>;

// Each maker creates the widget as a child of `parent` and returns the control standing for
// it; the widget belongs to its parent, the control to the form.
std::unique_ptr<Component> makePanel(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makeLabel(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makeButton(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makePicture(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makeShape(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makeListBox(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makeEdit(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makeComboBox(const ControlSpec& entry, Application& app,
                                        QWidget& parent);
std::unique_ptr<Component> makeSurface(const ControlSpec& entry, Application& app, QWidget& parent);
std::unique_ptr<Component> makeTimer(const ControlSpec& entry, Application& app);

// Fills the menu bar with the layout's menu items and adds them to `components`.
void buildMenu(const FormLayout& layout, Application& app, QMenuBar& bar, Components& components);

}  // namespace tk::qt
