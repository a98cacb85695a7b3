#include <QTimer>

#include "toolkit/qt/qt_controls.h"

namespace tk::qt {
namespace {

// A series is timed by its ticks, so the timer keeps to its period as closely as Qt can.
class QtTimer : public Timer {
public:
    QtTimer(const ControlSpec& entry, Application& app)
        : Timer(entry.name), application_(app), interval_(entry.interval) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            const Event handler = onTimer;
            application_.dispatch(handler);
        });
        setEnabled(entry.enabled);
    }

    void setInterval(int milliseconds) override {
        if (milliseconds == interval_) {
            return;
        }
        interval_ = milliseconds;
        update();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        if (enabled == enabled_) {
            return;
        }
        enabled_ = enabled;
        update();
    }
    bool enabled() const override { return enabled_; }

private:
    // Starting again restarts the period; an interval of 0 keeps the timer from ticking.
    void update() {
        if (enabled_ && interval_ > 0) {
            timer_.start(interval_);
        } else {
            timer_.stop();
        }
    }

    Application& application_;
    QTimer timer_;
    int interval_;
    bool enabled_ = false;
};

}  // namespace

std::unique_ptr<Component> makeTimer(const ControlSpec& entry, Application& app) {
    return std::make_unique<QtTimer>(entry, app);
}

}  // namespace tk::qt
