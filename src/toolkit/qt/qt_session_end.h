#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tk::qt {

// While it lives, the ends of a desktop session reach the event loop as one call of `end`,
// made once, after which the event loop stops: SIGTERM, SIGHUP and SIGINT, and the session
// manager's quit, which Qt delivers as a Quit event to the application.
class SessionEnd : public QObject {
public:
    explicit SessionEnd(std::function<void()> end);
    ~SessionEnd() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();
    void readSignals();

    std::function<void()> end_;
    bool ended_ = false;
    int sockets_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tk::qt
