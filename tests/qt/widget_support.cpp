/*
 * Helpers that drive real widgets from tests: they build small layouts, show and grab windows,
 * pick list items with the mouse, answer message boxes and run the event loop under a time limit.
 * Boxes are answered from a timer, because the code that opened a modal box is held up until the
 * box closes while timers go on firing. The waits have a time limit, so a window or list that
 * never appears gives a failure and not a hang.
 */
#include "widget_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <utility>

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
    // The window has no parent; controls made with the default parent name windowName, and so
    // belong to it.
    layout.window = control(windowName, tk::Kind::Window, 0, 0, width, height, "");
    layout.window.colour = colour;
    layout.controls = std::move(controls);
    return layout;
}

void showWindow(tk::Form& form) {
    form.window().show();
    // On failure QVERIFY returns from this helper only; the calling test carries on, already
    // marked as failed.
    QVERIFY(QTest::qWaitForWindowExposed(&tk::qt::widgetOf(form)));
}

QImage grabWindow(tk::Form& form) {
    return tk::qt::widgetOf(form).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool chooseFromList(QComboBox& box, const QString& item) {
    // Gives -1 if no item matches exactly, case included; the list is then never opened.
    const int row = box.findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        return false;
    }
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    // The style knows where it draws the arrow. On an editable box a click elsewhere would go to
    // the text field and not open the list.
    const QRect arrow =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
    QTest::mouseClick(&box, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView* list = box.view();
    if (!QTest::qWaitFor([&] { return list->isVisible(); }, 5000)) {
        return false;
    }
    // The pointer goes to the item first, as a hand does: a release that follows the click
    // that opened the list too closely, with no move between, is taken for part of that click.
    // Qt drops a move to where the pointer already is, so it comes from one pixel aside.
    const QPoint place = list->visualRect(list->model()->index(row, box.modelColumn())).center();
    QTest::mouseMove(list->viewport(), place + QPoint(1, 1));
    QTest::mouseMove(list->viewport(), place);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
    return QTest::qWaitFor([&] { return !list->isVisible(); }, 5000);
}

// The timer is a member, so the connection that captures this ends with the object.
BoxAnswerer::BoxAnswerer(QString button, std::function<bool()> ready)
    : button_(std::move(button)), ready_(std::move(ready)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(5);
}

QStringList BoxAnswerer::seen() const {
    QStringList texts;
    for (const Box& box : boxes_) {
        texts.append(box.text);
    }
    return texts;
}

// Runs every 5 ms and does nothing unless a visible message box is the active modal widget. A
// ready_ that is still false holds the box back until deadline_, which counts its ten seconds from
// the construction of this object, not from the opening of the box.
void BoxAnswerer::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || (ready_ && !ready_() && !deadline_.hasExpired())) {
        return;
    }
    Box shown{box->text(), box->windowTitle(), {}};
    for (QAbstractButton* button : box->buttons()) {
        shown.buttons.append(button->text().remove('&'));
    }
    boxes_.push_back(shown);
    // The box is already recorded here, so a callback that reads seen() finds it as the last
    // entry.
    if (whenAnswered) {
        whenAnswered(*box);
    }
    for (QAbstractButton* button : box->buttons()) {
        if (button->text().remove('&') == button_) {
            button->click();
            // Stops at once, as the click closes the box and its buttons may no longer be usable.
            return;
        }
    }
    box->done(0);
}

// start has to bring about the end of the loop itself; otherwise the safety timer ends it and the
// result is false. The zero timer defers start until the loop is running, so that what it does to
// end the loop finds one to end.
bool runEventLoop(tk::Application& application, const std::function<void()>& start,
                  int milliseconds) {
    bool timedOut = false;
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    safety.start(milliseconds);
    QTimer::singleShot(0, start);
    application.run();
    return !timedOut;
}

}  // namespace widget_support
