/*
 * Simulates what a user does to the recorded controls: clicks, keys, typed text, closed windows
 * and the end of the session. Each action first checks that the program still runs and that the
 * control can be reached, and returns false without any effect if not. Otherwise it runs the
 * handler inside fromOutside(), which absorbs an immediate end of the program. A result of true
 * means that the action was delivered, not that the handler succeeded.
 */
#include <stdexcept>

#include "toolkit/recording/recording.h"
#include "toolkit/utf8.h"

namespace tk::recording {
namespace {

// Gets from the toolkit's interface to the recording class behind it; a control of another backend
// is a mistake in the caller, so it throws instead of returning false.
template <class Recorded, class Interface>
Recorded& recorded(Interface& control) {
    if (auto* found = dynamic_cast<Recorded*>(&control)) {
        return *found;
    }
    throw std::logic_error(control.name() + " does not belong to the recording toolkit");
}

}  // namespace

bool RecordingApplication::click(tk::Component& control) {
    Node* node = nullptr;
    Event handler;
    if (auto* button = dynamic_cast<Button*>(&control)) {
        node = button;
        handler = button->onClick;
    } else if (auto* picture = dynamic_cast<Picture*>(&control)) {
        node = picture;
        handler = picture->onClick;
    } else if (auto* item = dynamic_cast<MenuItem*>(&control)) {
        node = item;
        handler = item->onClick;
    } else if (auto* label = dynamic_cast<Label*>(&control); label && label->onClick) {
        // Without a handler the click goes through to what lies under the label.
        node = label;
        handler = label->onClick;
    }
    // A control of a kind not listed above leaves node null and cannot be clicked.
    if (node == nullptr || over() || !node->reachable()) {
        return false;
    }
    fromOutside([&] { raise(handler); });
    return true;
}

bool RecordingApplication::doubleClick(tk::Edit& control) {
    auto& edit = recorded<Edit>(control);
    if (over() || !edit.reachable()) {
        return false;
    }
    fromOutside([&] { raise(edit.onDblClick); });
    return true;
}

bool RecordingApplication::pressKey(tk::Edit& control, char32_t key) {
    auto& edit = recorded<Edit>(control);
    if (over() || !edit.reachable()) {
        return false;
    }
    // Enter goes to the window's default button, and the edit's own onKeyPress is then not called.
    // If there is no such button or it is not reachable, the edit handles the key itself.
    if (tk::Button* button = edit.window().defaultButton();
        key == 13 && button != nullptr && dynamic_cast<Node&>(*button).reachable()) {
        return click(*button);
    }
    fromOutside([&] {
        const KeyEvent handler = edit.onKeyPress;
        bool kept = false;
        // A handler that fails with a file error leaves the key unprocessed.
        raise([&] {
            if (handler) {
                handler(key);
            }
            kept = true;
        });
        // The key is tested after the handler has run, and a key of 0 types nothing.
        if (kept && key != 0) {
            edit.keyTyped(key);
        }
    });
    return true;
}

bool RecordingApplication::type(tk::Edit& edit, const std::string& utf8Text) {
    bool raised = true;
    for (const char32_t key : codePoints(utf8Text)) {
        // pressKey() stands first so that later keys are still pressed after one has failed. The
        // result is true only if every key was delivered, and also for an empty text.
        raised = pressKey(edit, key) && raised;
    }
    return raised;
}

bool RecordingApplication::chooseOrType(tk::ComboBox& control, const std::string& text) {
    auto& box = recorded<ComboBox>(control);
    if (over() || !box.reachable()) {
        return false;
    }
    fromOutside([&] {
        // The text is in place before onChange runs, so the handler reads the new value.
        box.state_.caption = text;
        raise(box.onChange);
    });
    return true;
}

bool RecordingApplication::closeWindow(tk::Window& control) {
    auto& window = recorded<Window>(control);
    // The window's own enabled state is tested here because reachable() ignores it for a node
    // without a parent.
    if (over() || !window.state_.visible || !window.state_.enabled) {
        return false;
    }
    // Stays true if the handler ends the program and the exception is absorbed, so the window is
    // then hidden as well.
    bool closes = true;
    fromOutside([&] {
        const Event handler = window.onClose;
        closes = dispatchClose(handler);
    });
    if (closes) {
        window.state_.visible = false;
        if (&window == mainWindow_) {
            terminated_ = true;
        }
    }
    // Also true when the handler refused: the request was delivered even though the window stays
    // open.
    return true;
}

bool RecordingApplication::endSession() {
    if (over()) {
        return false;
    }
    // False just while the main window's close request is handled.
    attended_ = false;
    if (mainWindow_ != nullptr) {
        closeWindow(*mainWindow_);
    }
    attended_ = true;
    // The program ends even if the main window refused to close or there is none.
    terminated_ = true;
    return true;
}

}  // namespace tk::recording
