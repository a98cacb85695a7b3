#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/colours.h"

namespace tk {

struct FormLayout;

// Handlers are plain callables; the backend runs them through Application::dispatch.
using Event = std::function<void()>;
// Receives the typed character; setting it to 0 discards it.
using KeyEvent = std::function<void(char32_t& key)>;

class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class Control : public Component {
public:
    using Component::Component;

    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;

    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setHint(const std::string& hint) = 0;
    virtual std::string hint() const = 0;
    virtual int tag() const = 0;

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
};

// Its left, top, width and height are those of the whole window, menu bar included, as the
// screen shows it; its layout gives the client area below the bar.
class Window : public Control {
public:
    using Control::Control;

    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
    virtual void bringToFront() = 0;
    virtual bool minimized() const = 0;
    virtual void restore() = 0;

    // Runs through Application::dispatchClose, which says whether the window closes.
    Event onClose;
};

class Panel : public Control {
public:
    using Control::Control;
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;
};

// Auto-sized labels report the size their caption takes.
class Label : public Control {
public:
    using Control::Control;
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;

    // A label with no click handler lets the click through to what lies under it.
    Event onClick;
};

class Edit : public Control {
public:
    using Control::Control;

    // Setting a different text raises onChange, as typing does.
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
    virtual void setColor(TColor colour) = 0;
    virtual TColor color() const = 0;
    virtual bool canFocus() const = 0;
    virtual void setFocus() = 0;

    Event onChange;
    KeyEvent onKeyPress;
    Event onDblClick;
};

class ComboBox : public Control {
public:
    using Control::Control;

    // Empties the list; the text stays as it is.
    virtual void clear() = 0;
    virtual void addItem(const std::string& item) = 0;
    // Sorts the list once, in alphabetical order without regard to letter case.
    virtual void sort() = 0;
    virtual int itemCount() const = 0;
    virtual std::string item(int index) const = 0;
    // Setting the text from the program never raises onChange; only the user's edits do.
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;

    Event onChange;
};

class ListBox : public Control {
public:
    using Control::Control;
    virtual void clear() = 0;
    virtual void addLine(const std::string& line) = 0;
    virtual int count() const = 0;
    virtual std::string line(int index) const = 0;
};

class Button : public Control {
public:
    using Control::Control;
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;

    Event onClick;
};

class Picture : public Control {
public:
    using Control::Control;
    Event onClick;
};

class Shape : public Control {
public:
    using Control::Control;
    // Reads back exactly the colour that was set: it is the answer signal.
    virtual void setBrushColor(TColor colour) = 0;
    virtual TColor brushColor() const = 0;
};

enum class BrushStyle { Solid, Clear };

// A label's surface that the program draws on. What is drawn stays until drawn over.
// rectangle(x1, y1, x2, y2) covers the pixels x1 to x2 - 1 and y1 to y2 - 1, outlined
// with the pen and filled with the brush; an empty rectangle draws nothing.
class Surface : public Control {
public:
    using Control::Control;

    virtual void setBrushColor(TColor colour) = 0;
    virtual void setBrushStyle(BrushStyle style) = 0;
    virtual void setPenColor(TColor colour) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;

    virtual void setFontName(const std::string& face) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontColor(TColor colour) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;
    // Writes text with its top-left corner at (x, y), on the brush unless the style is clear.
    virtual void textOut(int x, int y, const std::string& text) = 0;
};

class Timer : public Component {
public:
    using Component::Component;

    // Changing the interval of a running timer starts its period again.
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;

    Event onTimer;
};

class MenuItem : public Component {
public:
    using Component::Component;
    virtual std::string caption() const = 0;
    Event onClick;
};

// Says recorded phrases, found by name. A new phrase cuts the one playing; neither call waits
// for the sound, and without a sound output both do nothing.
class Voice : public Component {
public:
    using Component::Component;
    virtual void say(const std::string& phrase) = 0;
    virtual void stop() = 0;
};

// A window created from its layout, with every control in it, found by name.
class Form {
public:
    virtual ~Form() = default;

    virtual Window& window() = 0;
    virtual Component* find(const std::string& name) = 0;

    template <class T>
    T& get(const std::string& name) {
        if (auto* component = dynamic_cast<T*>(find(name))) {
            return *component;
        }
        throw std::logic_error("no control named " + name + " of the kind asked for");
    }
};

class Application {
public:
    virtual ~Application() = default;

    virtual std::unique_ptr<Form> createForm(const FormLayout& layout) = 0;
    virtual void setIcon(const std::string& picture) = 0;

    virtual void run() = 0;
    virtual void terminate() = 0;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // A modal box with an OK button; timers keep ticking while it is open.
    virtual void showMessage(const std::string& text) = 0;

    // Today's date in the user's short date format ("05/03/2013" on a French system).
    virtual std::string today() const = 0;
    // A millisecond count from some fixed moment; it seeds the random generator.
    virtual std::uint32_t tickCount() const = 0;

    // Runs a handler at the edge of the toolkit. Whatever escapes it is shown in the general
    // error box, which lets the user go on or end the program at once: the message of a
    // FileError or of any standard exception, a plain French message for anything else. A
    // program ended from the box leaves the message on standard error.
    void dispatch(const Event& handler);
    void dispatchKey(const KeyEvent& handler, char32_t& key);
    // Runs a window's close handler and returns whether the window closes. When the handler
    // fails, the error box's "go on" keeps the window open, so that closing it again retries;
    // where no one can answer a box (the desktop session is ending), the message goes to
    // standard error and the window closes.
    bool dispatchClose(const Event& handler);

protected:
    // A backend's endAtOnce() may throw it to unwind the handlers under way; dispatch lets it
    // through.
    struct ProgramEnded {};

    // Returns true to go on with the program, false to end it.
    virtual bool showErrorBox(const std::string& message) = 0;
    virtual void endAtOnce() = 0;
    // False once no one is there to answer a box: the desktop session is ending.
    virtual bool attended() const = 0;
    // The one trace of a message when the program ends without going on.
    virtual void leaveOnStandardError(const std::string& message) = 0;

private:
    // The message of what escaped the handler, or nothing if it ran to its end.
    std::optional<std::string> failureOf(const Event& handler);
};

}  // namespace tk
