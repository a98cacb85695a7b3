/*
 * Implements windows on top of frameless Qt widgets, with the menu bar and client area laid out by
 * hand. FormWidget handles the Qt events, and QtWindow carries the toolkit's properties and drives
 * the widget. A close request travels from Qt's close event through the `closing` callback to the
 * application, and the answer decides whether the event is accepted. Positions, sizes and the
 * title are read back from the widget, while the enabled state is kept apart from it.
 */
#include "toolkit/qt/qt_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>

namespace tk::qt {

FormWidget::FormWidget(int clientWidth, int clientHeight, bool withMenu)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), client_(new QWidget(this)) {
    if (withMenu) {
        menuBar_ = new QMenuBar(this);
        // The bar stays inside the window, where the layout counts on its height.
        menuBar_->setNativeMenuBar(false);
    }
    // The requested height is that of the client area, so the menu bar's height comes on top and
    // the controls lose no room to it.
    resize(clientWidth, clientHeight + menuHeight());
    placeChildren();
}

int FormWidget::menuHeight() const {
    return menuBar_ ? menuBarHeight : 0;
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // An empty callback lets the window close; ignoring the event keeps it open.
    if (closing && !closing()) {
        event->ignore();
        return;
    }
    event->accept();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No Qt layout manages the children, so they must be placed again after each change of size.
    placeChildren();
}

void FormWidget::placeChildren() {
    if (menuBar_) {
        menuBar_->setGeometry(0, 0, width(), menuHeight());
    }
    client_->setGeometry(0, menuHeight(), width(), height() - menuHeight());
}

QtWindow::QtWindow(const FormLayout& layout, Application& app, FormWidget& widget)
    : Window(layout.window.name),
      application_(app),
      widget_(widget),
      centred_(layout.centred),
      tag_(layout.window.tag) {
    const ControlSpec& entry = layout.window;
    widget_.setObjectName(toQString(entry.name));
    widget_.move(entry.left, entry.top);
    fillBackground(widget_, entry.colour);
    if (entry.font) {
        widget_.setFont(fontOf(*entry.font, widget_.font()));
        setTextColour(widget_, entry.font->colour);
    }
    setCaption(entry.caption);
    hint_ = entry.hint;
    setEnabled(entry.enabled);
    // The callback captures this object, so it must be alive whenever the widget can receive a
    // close event. The handler is looked up at each close, which lets onClose be set or changed
    // later, and is copied so that it may replace onClose while it runs.
    widget_.closing = [this] {
        const Event handler = onClose;
        return application_.dispatchClose(handler);
    };
}

void QtWindow::setVisible(bool visible) {
    // Centring happens on the first showing only, so a window that was moved and hidden comes back
    // where it was.
    if (visible && !shownBefore_ && centred_) {
        centreOnScreen();
    }
    shownBefore_ = shownBefore_ || visible;
    widget_.setVisible(visible);
}

bool QtWindow::visible() const {
    return widget_.isVisible();
}

// Qt disables every child of a disabled widget, which would lose the clicks on the buttons of
// a disabled window. So such a window stays enabled but never takes the focus nor becomes
// the active window; its bare surface handles no input anyway.
void QtWindow::setEnabled(bool enabled) {
    enabled_ = enabled;
    // The flag is the opposite of `enabled`: for true it must be clear, for false set. If it
    // already matches, the window is left alone, because changing window flags is what hides it.
    if (widget_.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) == !enabled) {
        return;
    }
    const bool wasVisible = widget_.isVisible();
    widget_.setWindowFlag(Qt::WindowDoesNotAcceptFocus, !enabled);
    widget_.setAttribute(Qt::WA_ShowWithoutActivating, !enabled);
    // Qt hides a visible window when its flags change, so it has to be shown again.
    if (wasVisible && !widget_.isVisible()) {
        widget_.show();
    }
}

void QtWindow::setLeft(int left) {
    widget_.move(left, widget_.y());
}
void QtWindow::setTop(int top) {
    widget_.move(widget_.x(), top);
}
int QtWindow::left() const {
    return widget_.x();
}
int QtWindow::top() const {
    return widget_.y();
}
int QtWindow::width() const {
    return widget_.width();
}
int QtWindow::height() const {
    return widget_.height();
}
void QtWindow::setWidth(int width) {
    widget_.resize(width, widget_.height());
}
void QtWindow::setHeight(int height) {
    widget_.resize(widget_.width(), height);
}

void QtWindow::setCaption(const std::string& caption) {
    widget_.setWindowTitle(toQString(caption));
}

std::string QtWindow::caption() const {
    return toStdString(widget_.windowTitle());
}

void QtWindow::bringToFront() {
    widget_.raise();
    widget_.activateWindow();
}

bool QtWindow::minimized() const {
    return widget_.windowState().testFlag(Qt::WindowMinimized);
}

void QtWindow::restore() {
    // Clears the minimized bit alone, so a maximized or full-screen state survives.
    widget_.setWindowState(widget_.windowState() & ~Qt::WindowMinimized);
}

void QtWindow::centreOnScreen() {
    const QScreen* screen = widget_.screen() ? widget_.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->geometry();
    // The screen's origin counts when there are several. On a screen 1920 wide that starts at x =
    // 1920, a window 800 wide goes to 1920 + (1920 - 800) / 2 = 2480.
    widget_.move(area.x() + (area.width() - widget_.width()) / 2,
                 area.y() + (area.height() - widget_.height()) / 2);
}

}  // namespace tk::qt
