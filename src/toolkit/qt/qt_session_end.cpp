#include "toolkit/qt/qt_session_end.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace tk::qt {
namespace {

constexpr std::array sessionSignals{SIGTERM, SIGHUP, SIGINT};

// The handler may only do what is safe between any two instructions of the program: it
// writes one byte, and the event loop does the rest.
volatile std::sig_atomic_t signalSocket = -1;
std::array<struct sigaction, sessionSignals.size()> previousActions;

void onSignal(int number) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalSocket, &byte, 1);
    errno = savedErrno;
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> end) : end_(std::move(end)) {
    QCoreApplication::instance()->installEventFilter(this);
    // Without the socket pair the signals keep their default action, which ends the program.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readSignals(); });
    signalSocket = sockets_[0];
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sessionSignals.size(); ++i) {
        sigaction(sessionSignals[i], &action, &previousActions[i]);
    }
}

SessionEnd::~SessionEnd() {
    if (notifier_) {
        for (std::size_t i = 0; i < sessionSignals.size(); ++i) {
            sigaction(sessionSignals[i], &previousActions[i], nullptr);
        }
        signalSocket = -1;
        notifier_.reset();
        ::close(sockets_[0]);
        ::close(sockets_[1]);
    }
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        finish();
    }
    return false;
}

void SessionEnd::readSignals() {
    unsigned char bytes[16];
    while (::read(sockets_[1], bytes, sizeof bytes) > 0) {
    }
    finish();
}

// A second signal while the first is handled, or the quit that follows the closing of the
// main window, finds the work done.
void SessionEnd::finish() {
    if (ended_) {
        return;
    }
    ended_ = true;
    end_();
    QCoreApplication::exit(0);
}

}  // namespace tk::qt
