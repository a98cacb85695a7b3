/*
 * Stands in for the running application: it logs each request, keeps the texts shown for later
 * inspection, and answers dialogs from preset values without waiting for anyone. It also keeps the
 * stacking order of the windows, and stops handlers under way by an exception when the program
 * ends at once. That exception climbs through nested actions and is absorbed by the outermost one.
 */
#include <algorithm>

#include "toolkit/recording/recording.h"

namespace tk::recording {

std::unique_ptr<tk::Form> RecordingApplication::createForm(const FormLayout& layout) {
    return std::make_unique<Form>(*this, layout);
}

void RecordingApplication::setIcon(const std::string& picture) {
    record("Application.Icon := " + quoted(picture));
    icon_ = picture;
}

void RecordingApplication::terminate() {
    record("Application.Terminate");
    terminated_ = true;
}

void RecordingApplication::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void RecordingApplication::showMessage(const std::string& text) {
    record("ShowMessage(" + quoted(text) + ")");
    messages_.push_back(text);
    if (whileMessageShown) {
        // Copied so that the hook may replace or clear whileMessageShown while it runs.
        const auto hook = whileMessageShown;
        hook(text);
    }
}

bool RecordingApplication::showErrorBox(const std::string& message) {
    record("ErrorBox(" + quoted(message) + ")");
    errors_.push_back(message);
    return errorBoxContinues;
}

void RecordingApplication::leaveOnStandardError(const std::string& message) {
    record("StdErr(" + quoted(message) + ")");
    standardError_.push_back(message);
}

void RecordingApplication::endAtOnce() {
    record("Halt");
    ended_ = true;
    // Unwinds every handler under way; called straight from a test, with no action or tick under
    // way, there is nothing to unwind.
    if (outsideDepth_ > 0) {
        throw ProgramEnded{};
    }
}

void RecordingApplication::fromOutside(const std::function<void()>& action) {
    // Counts the nesting, and its destructor lowers the count on a normal return as well as on an
    // exception.
    struct Depth {
        explicit Depth(int& depth) : depth_(++depth) {}
        ~Depth() { --depth_; }
        int& depth_;
    };
    try {
        const Depth depth(outsideDepth_);
        action();
    } catch (const ProgramEnded&) {
        // The guard is already destroyed here, so the count is that of the enclosing actions. With
        // two nested actions the inner one sees 1 and rethrows, and the outer one sees 0 and
        // absorbs.
        if (outsideDepth_ > 0) {
            throw;
        }
    }
}

const tk::Window* RecordingApplication::frontWindow() const {
    // The last element is the frontmost window, so the search runs backwards and skips hidden
    // ones.
    const auto shown =
        std::find_if(windows_.rbegin(), windows_.rend(), [](Window* w) { return w->visible(); });
    return shown == windows_.rend() ? nullptr : *shown;
}

void RecordingApplication::enrol(Window* window) {
    // A new window starts behind all the others. The first one enrolled while there is no main
    // window takes that role.
    windows_.insert(windows_.begin(), window);
    if (mainWindow_ == nullptr) {
        mainWindow_ = window;
    }
}

void RecordingApplication::drop(Window* window) {
    std::erase(windows_, window);
    if (mainWindow_ == window) {
        // No remaining window is promoted; the next one to be enrolled becomes the main window.
        mainWindow_ = nullptr;
    }
}

void RecordingApplication::toFront(Window* window) {
    // Removed first, so that a window stands in the list once however often it is raised.
    std::erase(windows_, window);
    windows_.push_back(window);
}

}  // namespace tk::recording
