/*
 * Builds the one-line text box and lets the form's key handler see, change or swallow a typed
 * character before Qt acts on it. A key press is reduced to one character and passed by reference
 * through keyPressed to the application's dispatch; the value left in it decides what the line
 * edit receives. Text changes and double clicks go out through fire.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>

#include "toolkit/qt/qt_control.h"
#include "toolkit/qt/qt_controls.h"

namespace tk::qt {
namespace {

constexpr char32_t backspaceKey = 8;
constexpr char32_t returnKey = 13;

// The character a key press types, as a key handler receives it; 0 for keys that type none.
char32_t typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) {
        return backspaceKey;
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return returnKey;
    }
    // Whole code points keep a character beyond 16 bits in one piece. Keys without text, such as
    // the arrows, give 0 and bypass the handler.
    const QList<uint> codePoints = event.text().toUcs4();
    return codePoints.isEmpty() ? 0 : codePoints.front();
}

class EditWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(char32_t&)> keyPressed;
    std::function<void()> doubleClicked;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const char32_t typed = typedCharacter(*event);
        if (typed == 0 || !keyPressed) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // The handler works on a copy, so that its result can be compared with what was typed.
        char32_t key = typed;
        keyPressed(key);
        if (key == 0) {
            event->accept();
        } else if (key == typed) {
            QLineEdit::keyPressEvent(event);
        } else {
            // The handler typed another character in place of this one.
            const int code = key == backspaceKey ? Qt::Key_Backspace
                             : key == returnKey  ? Qt::Key_Return
                                                 : Qt::Key_unknown;
            // If the handler turns ',' into '.', the code is Key_unknown and the text "." is
            // inserted. Backspace and Return need their real codes, because the line edit
            // recognises them by key and not by text.
            QKeyEvent replaced(QEvent::KeyPress, code, Qt::NoModifier, QString::fromUcs4(&key, 1));
            QLineEdit::keyPressEvent(&replaced);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QLineEdit::mouseDoubleClickEvent(event);
        // Qt's own handling runs first, so the handler finds the selection the double click made.
        if (doubleClicked) {
            doubleClicked();
        }
    }
};

class QtEdit : public QtControl<Edit, EditWidget> {
public:
    QtEdit(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, new EditWidget(&parent)) {
        if (entry.centred) {
            widget_->setAlignment(Qt::AlignCenter);
        }
        setColor(entry.colour.value_or(clWhite));
        // Set before textChanged is connected, so the initial caption doesn't fire onChange; a
        // later setText that alters the text does.
        widget_->setText(toQString(entry.caption));
        QObject::connect(widget_, &QLineEdit::textChanged, widget_, [this] { fire(onChange); });
        widget_->keyPressed = [this](char32_t& key) {
            // Copied first, so a handler that assigns onKeyPress doesn't replace the one being
            // run.
            const KeyEvent handler = onKeyPress;
            application_.dispatchKey(handler, key);
        };
        widget_->doubleClicked = [this] { fire(onDblClick); };
    }

    void setText(const std::string& text) override { widget_->setText(toQString(text)); }
    std::string text() const override { return toStdString(widget_->text()); }
    void setColor(TColor colour) override {
        colour_ = colour;
        setPaletteColour(*widget_, QPalette::Base, colour);
    }
    TColor color() const override { return colour_; }
    // Qt counts a widget as hidden or disabled when a parent is, so a box on a hidden panel can't
    // take the focus.
    bool canFocus() const override { return widget_->isVisible() && widget_->isEnabled(); }
    void setFocus() override { widget_->setFocus(Qt::OtherFocusReason); }

private:
    TColor colour_ = clWhite;
};

}  // namespace

std::unique_ptr<Component> makeEdit(const ControlSpec& entry, Application& app, QWidget& parent) {
    return std::make_unique<QtEdit>(entry, app, parent);
}

}  // namespace tk::qt
