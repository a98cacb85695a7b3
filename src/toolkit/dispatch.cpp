#include <exception>
#include <optional>
#include <string>

#include "toolkit/controls.h"

namespace tk {
namespace {

// The box's message for an error that carries none.
constexpr const char* unexpectedError = "Une erreur inattendue est survenue.";

}  // namespace

std::optional<std::string> Application::failureOf(const Event& handler) {
    std::string message;
    try {
        handler();
        return std::nullopt;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        // No message: the plain one below.
    }
    return message.empty() ? unexpectedError : message;
}

// The box opens once the exception is gone: it runs an event loop of its own. Ending the program
// from it leaves the message on standard error, the one trace of what was not saved.
void Application::dispatch(const Event& handler) {
    if (!handler) {
        return;
    }
    if (const auto message = failureOf(handler); message && !showErrorBox(*message)) {
        leaveOnStandardError(*message);
        endAtOnce();
    }
}

void Application::dispatchKey(const KeyEvent& handler, char32_t& key) {
    if (!handler) {
        return;
    }
    dispatch([&] { handler(key); });
}

// The session may end while the box is open, which closes the box unanswered.
bool Application::dispatchClose(const Event& handler) {
    if (!handler) {
        return true;
    }
    const auto message = failureOf(handler);
    if (!message) {
        return true;
    }
    if (attended() && showErrorBox(*message)) {
        return false;
    }
    leaveOnStandardError(*message);
    if (!attended()) {
        return true;
    }
    endAtOnce();
    return true;
}

}  // namespace tk
