#pragma once

class QWidget;

namespace tk {
class Component;
class Form;
}  // namespace tk

namespace tk::qt {

// The Qt widget behind a window or a control of the Qt backend, for tests that drive it with
// simulated input or grab it to an image; null for timers and menu items.
QWidget* widgetOf(Component& component);
QWidget& widgetOf(Form& form);

}  // namespace tk::qt
