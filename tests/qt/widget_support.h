#pragma once

#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/colours.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit/qt/qt_application.h"

class QComboBox;
class QMessageBox;

namespace widget_support {

constexpr const char* windowName = "Form";

tk::ControlSpec control(const std::string& name, tk::Kind kind, int left, int top, int width,
                        int height, const std::string& parent = windowName);

// A window of the given client size and colour, not centred.
tk::FormLayout windowLayout(int width, int height, tk::TColor colour,
                            std::vector<tk::ControlSpec> controls);

// Shows the window and waits until the screen has it.
void showWindow(tk::Form& form);

// The whole window, menu bar included, as it is painted.
QImage grabWindow(tk::Form& form);

inline QColor pixelAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// Opens the list of the box with a click on its arrow and clicks the item, as a user does.
// Returns whether the list opened, showed the item and closed on the click.
bool chooseFromList(QComboBox& box, const QString& item);

// While it lives, every message box that opens is answered with a click on the button of
// the given caption (its '&' left out), or closed if it has none. With `ready`, a box waits
// for it to hold, or at the latest ten seconds. It keeps what each box showed.
class BoxAnswerer {
public:
    struct Box {
        QString text;
        QString title;
        QStringList buttons;
    };

    explicit BoxAnswerer(QString button, std::function<bool()> ready = {});

    QStringList seen() const;
    const std::vector<Box>& boxes() const { return boxes_; }

    // Called with each box just before it is answered.
    std::function<void(QMessageBox&)> whenAnswered;

private:
    void answer();

    QString button_;
    std::function<bool()> ready_;
    std::vector<Box> boxes_;
    QTimer timer_;
    QDeadlineTimer deadline_{10000};
};

// Runs the application's event loop and does `start` once it runs. False when the loop had
// to be ended after `milliseconds`, so that a test that hangs fails instead.
bool runEventLoop(tk::Application& application, const std::function<void()>& start,
                  int milliseconds = 5000);

// What every widget test class holds: the backend's application, which creates its forms.
class WidgetTest : public QObject {
public:
    explicit WidgetTest(tk::Application& application) : application_(application) {}

protected:
    tk::Application& application_;
};

// Runs a QtTest class under the backend's own application object.
template <class TestClass>
int runWidgetTests(int argc, char** argv) {
    tk::qt::QtApplication application(argc, argv);
    TestClass tests(application);
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace widget_support
