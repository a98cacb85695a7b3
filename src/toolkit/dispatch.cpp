#include "toolkit/controls.h"

namespace tk {

void Application::dispatch(const Event& handler) {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const FileError& error) {
        if (!showErrorBox(error.what())) {
            endAtOnce();
        }
    }
}

void Application::dispatchKey(const KeyEvent& handler, char32_t& key) {
    if (!handler) {
        return;
    }
    dispatch([&] { handler(key); });
}

}  // namespace tk
