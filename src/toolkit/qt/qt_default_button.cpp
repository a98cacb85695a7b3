#include "toolkit/qt/qt_default_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tk::qt {
namespace {

// Watches the whole application because a key goes first to whichever widget has the focus;
// only keys bound for the button's own window are taken. As the button's child, it goes
// away with the button.
class DefaultButtonFilter : public QObject {
public:
    explicit DefaultButtonFilter(QPushButton& button) : QObject(&button), button_(button) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        if (static_cast<QWidget*>(receiver)->window() != button_.window() || !button_.isVisible() ||
            !button_.isEnabled()) {
            return false;
        }
        button_.click();
        return true;
    }

private:
    QPushButton& button_;
};

}  // namespace

void installDefaultButton(QPushButton& button) {
    qApp->installEventFilter(new DefaultButtonFilter(button));
}

}  // namespace tk::qt
