#pragma once

#include <QWidget>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit/qt/qt_convert.h"

namespace tk::qt {

// Lets the backend and its tests reach the Qt widget behind any control.
class WidgetHolder {
public:
    virtual ~WidgetHolder() = default;
    virtual QWidget* qwidget() const = 0;
};

// The operations every control shares, on the widget W that stands for it. The widget
// belongs to its Qt parent; this object only refers to it.
template <class Base, class W = QWidget>
class QtControl : public Base, public WidgetHolder {
public:
    QtControl(const ControlSpec& entry, Application& application, W* widget)
        : Base(entry.name),
          application_(application),
          widget_(widget),
          tag_(entry.tag),
          showHint_(entry.showHint) {
        widget_->setObjectName(toQString(entry.name));
        widget_->setGeometry(entry.left, entry.top, entry.width, entry.height);
        if (entry.font) {
            widget_->setFont(fontOf(*entry.font, widget_->font()));
            setTextColour(*widget_, entry.font->colour);
        }
        setHint(entry.hint);
        widget_->setEnabled(entry.enabled);
        // Shown or hidden explicitly, so that visible() reads the control's own flag even
        // while its window is not on screen yet.
        widget_->setVisible(entry.visible);
    }

    void setVisible(bool visible) override { widget_->setVisible(visible); }
    bool visible() const override { return !widget_->isHidden(); }
    void setEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    bool enabled() const override { return !widget_->testAttribute(Qt::WA_ForceDisabled); }

    void setLeft(int left) override { widget_->move(left, widget_->y()); }
    void setTop(int top) override { widget_->move(widget_->x(), top); }
    int left() const override { return widget_->x(); }
    int top() const override { return widget_->y(); }
    int width() const override { return widget_->width(); }
    int height() const override { return widget_->height(); }

    void setHint(const std::string& hint) override {
        hint_ = hint;
        if (showHint_) {
            widget_->setToolTip(toQString(hint));
        }
    }
    std::string hint() const override { return hint_; }
    int tag() const override { return tag_; }

    QWidget* qwidget() const override { return widget_; }

protected:
    // A copy, so that a handler may rebind its own event while it runs.
    void fire(const Event& event) {
        const Event handler = event;
        application_.dispatch(handler);
    }

    Application& application_;
    W* const widget_;

private:
    int tag_;
    bool showHint_;
    std::string hint_;
};

}  // namespace tk::qt
