/*
 * Splits a window into the Qt widget that receives events and the toolkit object that the program
 * talks to. The toolkit object refers to the widget and installs itself as its close callback, so
 * the two must be used together. The controls of the layout belong in the client widget, whose
 * coordinates start below the menu bar.
 */
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit/qt/qt_control.h"

class QMenuBar;

namespace tk::qt {

// A top-level window without a frame: an optional menu bar on top, and below it the client
// area that holds the controls of the layout.
class FormWidget : public QWidget {
public:
    // The size is that of the client area; the window itself is taller by menuHeight().
    FormWidget(int clientWidth, int clientHeight, bool withMenu);

    QWidget& client() { return *client_; }
    // Null when the window was made without a menu; menuHeight() is then 0.
    QMenuBar* menuBar() { return menuBar_; }
    int menuHeight() const;

    // Says whether the window closes.
    std::function<bool()> closing;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();

    QMenuBar* menuBar_ = nullptr;
    // A child of this widget, so Qt deletes it along with the window.
    QWidget* client_;
};

class QtWindow : public Window, public WidgetHolder {
public:
    QtWindow(const FormLayout& layout, Application& app, FormWidget& widget);

    void setVisible(bool visible) override;
    bool visible() const override;
    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }

    void setLeft(int left) override;
    void setTop(int top) override;
    int left() const override;
    int top() const override;
    int width() const override;
    int height() const override;
    void setWidth(int width) override;
    void setHeight(int height) override;

    void setHint(const std::string& hint) override { hint_ = hint; }
    std::string hint() const override { return hint_; }
    int tag() const override { return tag_; }

    void setCaption(const std::string& caption) override;
    std::string caption() const override;
    void bringToFront() override;
    bool minimized() const override;
    void restore() override;

    QWidget* qwidget() const override { return &widget_; }

private:
    void centreOnScreen();

    Application& application_;
    // Held by reference and not owned; it must outlive every call made on this object.
    FormWidget& widget_;
    bool centred_;
    // Becomes true at the first showing and stays so, which limits centring to that moment.
    bool shownBefore_ = false;
    // The program's view of the state; the Qt widget itself is not disabled, so it cannot be
    // asked.
    bool enabled_ = true;
    int tag_;
    std::string hint_;
};

}  // namespace tk::qt
