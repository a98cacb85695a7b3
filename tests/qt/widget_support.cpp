#include "widget_support.h"

#include <QWidget>

#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"

namespace widget_support {

tk::ControlSpec control(const std::string& name, tk::Kind kind, int left, int top, int width,
                        int height, const std::string& parent) {
    tk::ControlSpec entry;
    entry.name = name;
    entry.kind = kind;
    entry.parent = parent;
    entry.left = left;
    entry.top = top;
    entry.width = width;
    entry.height = height;
    return entry;
}

tk::FormLayout windowLayout(int width, int height, tk::TColor colour,
                            std::vector<tk::ControlSpec> controls) {
    tk::FormLayout layout;
    layout.window = control(windowName, tk::Kind::Window, 0, 0, width, height, "");
    layout.window.colour = colour;
    layout.controls = std::move(controls);
    return layout;
}

void showWindow(tk::Form& form) {
    form.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&tk::qt::widgetOf(form)));
}

QImage grabWindow(tk::Form& form) {
    return tk::qt::widgetOf(form).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace widget_support
