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

bool chooseFromList(QComboBox& box, const QString& item) {
    const int row = box.findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        return false;
    }
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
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

BoxAnswerer::BoxAnswerer(QString button) : button_(std::move(button)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(20);
}

void BoxAnswerer::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    seen_.append(box->text());
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == button_) {
            button->click();
            return;
        }
    }
    box->done(0);
}

}  // namespace widget_support
