#include <exception>
#include <string>

#include "toolkit/controls.h"

namespace tk {
namespace {

// The box's message for an error that carries none.
constexpr const char* unexpectedError = "Une erreur inattendue est survenue.";

}  // namespace

void Application::dispatch(const Event& handler) {
    if (!handler) {
        return;
    }
    std::string message;
    try {
        handler();
        return;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        // No message: the plain one below.
    }
    // The box opens once the exception is gone: it runs an event loop of its own.
    if (!showErrorBox(message.empty() ? unexpectedError : message)) {
        endAtOnce();
    }
}

void Application::dispatchKey(const KeyEvent& handler, char32_t& key) {
    if (!handler) {
        return;
    }
    dispatch([&] { handler(key); });
}

}  // namespace tk
