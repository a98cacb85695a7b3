#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/colours.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

// A toolkit without a screen: plain objects, a log of every change, a virtual clock.
namespace tk::recording {

class RecordingApplication;
class Window;

// Text metrics are the same on every machine, so a test can compute where a text lands.
// Lines are split on '\r' and a character is one code point. With a font h pixels high a
// character is ceil(h * 0.55) pixels wide and a line is round(h * 1.15) pixels high; a text is as
// wide as its widest line. Bold changes nothing.
int measuredWidth(const std::string& text, int pixelHeight);
int measuredHeight(const std::string& text, int pixelHeight);
// Drawing fonts are sized in points, taken at 96 dots per inch (rounded to a whole pixel).
int pointsToPixels(int points);
// The window's font where neither the control nor its window names one.
constexpr int defaultPixelHeight = 16;

// How the log writes values: a text as a Pascal literal ('l''eau', and a control character
// outside the quotes as in 'a'#13'b'), a colour as $00BBGGRR.
std::string quoted(const std::string& text);
std::string colourText(TColor colour);

// What every recorded component holds: its layout entry, kept current as the program changes it
// (caption is the text of boxes, colour the background, enabled whether a timer runs).
class Node {
public:
    virtual ~Node() = default;

    const ControlSpec& properties() const { return state_; }
    // The panel, parent menu item or window that holds it; none for a window.
    Node* parent() const { return parent_; }
    Window& window() const { return *window_; }
    // A user's action reaches it only while it and every parent are shown and enabled. A
    // window's own enabled flag only refuses input to the window itself, so the enabled button
    // of a disabled backdrop window still takes its click.
    bool reachable() const;

protected:
    Node(RecordingApplication& application, const ControlSpec& entry);

    void logCall(const std::string& call) const;  // "Name.call"
    void logBool(const std::string& property, bool value) const;
    void logInt(const std::string& property, int value) const;
    void logText(const std::string& property, const std::string& value) const;
    void logColour(const std::string& property, TColor value) const;

    RecordingApplication& application_;
    ControlSpec state_;

private:
    friend class Form;
    Node* parent_ = nullptr;
    Window* window_ = nullptr;
};

// The properties that every control shares.
template <class Interface>
class ControlNode : public Interface, public Node {
public:
    ControlNode(RecordingApplication& application, const ControlSpec& entry)
        : Interface(entry.name), Node(application, entry) {}

    void setVisible(bool visible) override {
        logBool("Visible", visible);
        state_.visible = visible;
    }
    bool visible() const override { return state_.visible; }
    void setEnabled(bool enabled) override {
        logBool("Enabled", enabled);
        state_.enabled = enabled;
    }
    bool enabled() const override { return state_.enabled; }

    void setLeft(int left) override {
        logInt("Left", left);
        state_.left = left;
    }
    void setTop(int top) override {
        logInt("Top", top);
        state_.top = top;
    }
    int left() const override { return state_.left; }
    int top() const override { return state_.top; }
    int width() const override { return state_.width; }
    int height() const override { return state_.height; }

    void setHint(const std::string& hint) override {
        logText("Hint", hint);
        state_.hint = hint;
    }
    std::string hint() const override { return state_.hint; }
    int tag() const override { return state_.tag; }
};

// Starts hidden whatever the layout says; show() logs "Form1.Show", hide() "Form1.Hide". Its
// height, like its other properties, is the whole window's: the layout's client height and the
// menu bar's, if it has one.
class Window final : public ControlNode<tk::Window> {
public:
    Window(RecordingApplication& application, const FormLayout& layout);
    ~Window() override;

    void setVisible(bool visible) override;
    void setCaption(const std::string& caption) override;
    std::string caption() const override { return state_.caption; }
    void setWidth(int width) override;
    void setHeight(int height) override;
    void bringToFront() override;
    bool minimized() const override { return minimized_; }
    void restore() override;

    // The user minimising the window: not a call of the program, so not logged.
    void setMinimized(bool minimized) { minimized_ = minimized; }
    // The button that the Enter key clicks (layout isDefault), if any.
    tk::Button* defaultButton() const { return defaultButton_; }
    // The control last given the focus while it could take it.
    const Node* focus() const { return focus_; }

private:
    friend class Form;
    friend class Edit;
    friend class RecordingApplication;
    bool centred_;
    bool shownBefore_ = false;
    bool minimized_ = false;
    tk::Button* defaultButton_ = nullptr;
    const Node* focus_ = nullptr;
};

class Panel final : public ControlNode<tk::Panel> {
public:
    using ControlNode::ControlNode;
    void setCaption(const std::string& caption) override;
    std::string caption() const override { return state_.caption; }
};

// An auto-sized label keeps the layout's size until its caption is first set; from then on its
// width and height are the measured size of its caption in its font.
class Label final : public ControlNode<tk::Label> {
public:
    using ControlNode::ControlNode;
    void setCaption(const std::string& caption) override;
    std::string caption() const override { return state_.caption; }
};

class Edit final : public ControlNode<tk::Edit> {
public:
    using ControlNode::ControlNode;

    void setText(const std::string& text) override;
    std::string text() const override { return state_.caption; }
    void setColor(TColor colour) override;
    TColor color() const override { return state_.colour.value_or(clWhite); }
    bool canFocus() const override { return reachable(); }
    void setFocus() override;
    bool focused() const;

private:
    friend class RecordingApplication;
    // A key that got through the key event: backspace deletes, carriage return changes nothing.
    void keyTyped(char32_t key);
};

class ComboBox final : public ControlNode<tk::ComboBox> {
public:
    using ControlNode::ControlNode;

    void clear() override;  // the items and the text
    void addItem(const std::string& item) override;
    void sort() override;
    int itemCount() const override { return static_cast<int>(items_.size()); }
    std::string item(int index) const override { return items_.at(index); }
    void setText(const std::string& text) override;
    std::string text() const override { return state_.caption; }

    const std::vector<std::string>& items() const { return items_; }

private:
    friend class RecordingApplication;
    std::vector<std::string> items_;
};

class ListBox final : public ControlNode<tk::ListBox> {
public:
    using ControlNode::ControlNode;

    void clear() override;
    void addLine(const std::string& line) override;
    int count() const override { return static_cast<int>(lines_.size()); }
    std::string line(int index) const override { return lines_.at(index); }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

class Button final : public ControlNode<tk::Button> {
public:
    using ControlNode::ControlNode;
    void setCaption(const std::string& caption) override;
    std::string caption() const override { return state_.caption; }
};

class Picture final : public ControlNode<tk::Picture> {
public:
    using ControlNode::ControlNode;
};

class Shape final : public ControlNode<tk::Shape> {
public:
    using ControlNode::ControlNode;
    void setBrushColor(TColor colour) override;
    TColor brushColor() const override { return state_.brushColour; }
};

// The drawing state of a surface. It starts with a solid brush of the control's colour, a black
// pen one pixel wide and the control's font.
struct Canvas {
    TColor brushColour = clWhite;
    BrushStyle brushStyle = BrushStyle::Solid;
    TColor penColour = clBlack;
    int penWidth = 1;
    std::string fontFace;
    int fontPoints = 0;
    bool fontBold = false;
    TColor fontColour = clBlack;
};

// Each drawing call goes to the log ("gauge.Canvas.Rectangle(0, 0, 120, 418)") and, with the
// state it was drawn in, to operations():
//   "Rectangle(2, 211, 118, 416) brush $0000FF00 pen $000000FF/1"
//   "TextOut(42, 172, '0') font 'Arial' 48pt bold $00000000 brush clear"
class Surface final : public ControlNode<tk::Surface> {
public:
    Surface(RecordingApplication& application, const ControlSpec& entry);

    void setBrushColor(TColor colour) override;
    void setBrushStyle(BrushStyle style) override;
    void setPenColor(TColor colour) override;
    void setPenWidth(int width) override;
    void rectangle(int x1, int y1, int x2, int y2) override;

    void setFontName(const std::string& face) override;
    void setFontSize(int points) override;
    void setFontBold(bool bold) override;
    void setFontColor(TColor colour) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void textOut(int x, int y, const std::string& text) override;

    const Canvas& canvas() const { return canvas_; }
    const std::vector<std::string>& operations() const { return operations_; }
    // For long runs: what was drawn so far is forgotten, the canvas stays.
    void clearOperations() { operations_.clear(); }

private:
    std::string brushText() const;
    Canvas canvas_;
    std::vector<std::string> operations_;
};

// Ticks on the application's virtual clock.
class Timer final : public tk::Timer, public Node {
public:
    Timer(RecordingApplication& application, const ControlSpec& entry);
    ~Timer() override;

    void setInterval(int milliseconds) override;
    int interval() const override { return state_.interval; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return state_.enabled; }

    // When the next tick is due; none while stopped or with no interval.
    std::optional<std::chrono::milliseconds> nextTick() const { return due_; }

private:
    friend class RecordingApplication;
    void startPeriod();
    std::optional<std::chrono::milliseconds> due_;
};

class MenuItem final : public tk::MenuItem, public Node {
public:
    MenuItem(RecordingApplication& application, const ControlSpec& entry)
        : tk::MenuItem(entry.name), Node(application, entry) {}
    std::string caption() const override { return state_.caption; }
};

// Logs what it says ("Voix.Say('fini')", "Voix.Stop") and keeps the phrases in order.
class Voice final : public tk::Voice, public Node {
public:
    Voice(RecordingApplication& application, const ControlSpec& entry)
        : tk::Voice(entry.name), Node(application, entry) {}
    void say(const std::string& phrase) override;
    void stop() override;

    const std::vector<std::string>& said() const { return said_; }

private:
    std::vector<std::string> said_;
};

// A window and its controls. The application must outlive it.
class Form final : public tk::Form {
public:
    Form(RecordingApplication& application, const FormLayout& layout);

    Window& window() override { return *window_; }
    tk::Component* find(const std::string& name) override;

private:
    void add(std::unique_ptr<tk::Component> component);
    void link(Node& node);

    std::vector<std::unique_ptr<tk::Component>> components_;
    std::map<std::string, tk::Component*> byName_;
    Window* window_ = nullptr;
};

class RecordingApplication final : public tk::Application {
public:
    std::unique_ptr<tk::Form> createForm(const FormLayout& layout) override;
    void setIcon(const std::string& picture) override;
    std::string icon() const { return icon_; }

    void run() override {}
    void terminate() override;
    // The event loop was told to stop: by terminate(), or by the closing of the main window.
    // From then on the user's actions and the timers raise nothing.
    bool terminated() const { return terminated_; }
    // The user ended the program from the error box: the handlers under way stop at once and
    // nothing more runs.
    bool endedAtOnce() const { return ended_; }

    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    void setScreenSize(int width, int height);

    // Logs and records the text, then runs whileMessageShown, as if the box were open meanwhile.
    void showMessage(const std::string& text) override;
    std::function<void(const std::string& text)> whileMessageShown;
    const std::vector<std::string>& messages() const { return messages_; }

    // Fixed by the test: the date every recording writes, and the count that seeds the draws.
    std::string today() const override { return today_; }
    void setToday(std::string date) { today_ = std::move(date); }
    std::uint32_t tickCount() const override { return tickCount_; }
    void setTickCount(std::uint32_t milliseconds) { tickCount_ = milliseconds; }

    const std::vector<std::string>& errors() const { return errors_; }
    bool errorBoxContinues = true;
    // What went to standard error where no one could answer a box; logged as "StdErr(...)".
    const std::vector<std::string>& standardError() const { return standardError_; }

    const std::vector<std::string>& log() const { return log_; }
    void clearLog() { log_.clear(); }

    // Fires, each through dispatch(), every tick due up to now() + duration in time order (ties
    // in creation order). A handler may advance the clock again; the outer call then fires no
    // tick twice and leaves the clock where the inner one took it if that is later.
    void advance(std::chrono::milliseconds duration);
    std::chrono::milliseconds now() const { return now_; }

    // The shown window last shown or brought to the front, if any.
    const tk::Window* frontWindow() const;

    // The user's actions. Each raises its event through dispatch() only where the control is
    // reachable, and returns whether it did. They add nothing to the log themselves, nor do the
    // change events they raise: the log holds the program's calls and the timer ticks.
    bool click(tk::Component& control);  // a button, a picture, a label or a menu item
    bool doubleClick(tk::Edit& edit);
    // The key event comes first and may set the key to 0. A carriage return goes to the
    // window's default button instead while that button is reachable.
    bool pressKey(tk::Edit& edit, char32_t key);
    bool type(tk::Edit& edit, const std::string& utf8Text);
    bool chooseOrType(tk::ComboBox& box, const std::string& text);
    // The close event, then the window is hidden unless the event failed and the error box's
    // answer was to go on. Closing the main window (the first one created) stops the event loop.
    bool closeWindow(tk::Window& window);
    // The desktop session ends (SIGTERM, SIGHUP, SIGINT, the session manager's quit): the main
    // window is closed with no one there to answer a box, and the event loop stops.
    bool endSession();

protected:
    bool showErrorBox(const std::string& message) override;
    void endAtOnce() override;
    bool attended() const override { return attended_; }
    void leaveOnStandardError(const std::string& message) override;

private:
    friend class Node;
    friend class Window;
    friend class Edit;
    friend class Timer;

    void record(std::string line) { log_.push_back(std::move(line)); }
    // A copy of the handler runs, so that it may replace itself.
    void raise(Event handler) { dispatch(handler); }
    // Runs an action of the user or a tick, where an end from the error box stops unwinding.
    void fromOutside(const std::function<void()>& action);
    bool over() const { return terminated_ || ended_; }
    Timer* nextDue(std::chrono::milliseconds limit) const;

    void enrol(Window* window);
    void drop(Window* window);
    void toFront(Window* window);
    void enrol(Timer* timer) { timers_.push_back(timer); }
    void drop(Timer* timer);

    std::vector<std::string> log_;
    std::vector<std::string> messages_;
    std::vector<std::string> errors_;
    std::vector<std::string> standardError_;
    std::string icon_;
    std::string today_ = "05/03/2013";
    std::uint32_t tickCount_ = 0;
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
    bool terminated_ = false;
    bool ended_ = false;
    bool attended_ = true;
    int outsideDepth_ = 0;
    std::chrono::milliseconds now_{0};
    std::vector<Timer*> timers_;    // in creation order
    std::vector<Window*> windows_;  // back to front
    Window* mainWindow_ = nullptr;
};

}  // namespace tk::recording
