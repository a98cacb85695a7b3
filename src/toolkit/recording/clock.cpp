/*
 * Runs timers on a simulated clock that moves only when advance() is called. Each timer holds the
 * time of its next tick, or none while it is stopped, and advance() fires the due ticks in order
 * of time, setting the clock to each one before its handler runs. Timers enrol with the
 * application when made and leave it when destroyed.
 */
#include <algorithm>

#include "toolkit/recording/recording.h"

namespace tk::recording {

Timer::Timer(RecordingApplication& application, const ControlSpec& entry)
    : tk::Timer(entry.name), Node(application, entry) {
    application_.enrol(this);
    if (state_.enabled) {
        startPeriod();
    }
}

Timer::~Timer() {
    application_.drop(this);
}

void Timer::setInterval(int milliseconds) {
    logInt("Interval", milliseconds);
    // Setting the same interval again leaves the period under way untouched.
    if (milliseconds == state_.interval) {
        return;
    }
    state_.interval = milliseconds;
    if (state_.enabled) {
        startPeriod();
    }
}

void Timer::setEnabled(bool enabled) {
    logBool("Enabled", enabled);
    if (enabled == state_.enabled) {
        return;
    }
    state_.enabled = enabled;
    if (enabled) {
        startPeriod();
    } else {
        due_.reset();
    }
}

// Leaves due_ empty for an interval of 0 or less. So a timer with a due time has a positive
// interval, and the loop in advance() moves forward with each tick.
void Timer::startPeriod() {
    due_.reset();
    if (state_.interval > 0) {
        due_ = application_.now() + std::chrono::milliseconds(state_.interval);
    }
}

void RecordingApplication::drop(Timer* timer) {
    std::erase(timers_, timer);
}

Timer* RecordingApplication::nextDue(std::chrono::milliseconds limit) const {
    Timer* next = nullptr;
    for (Timer* timer : timers_) {
        if (timer->due_ && *timer->due_ <= limit &&
            (next == nullptr || *timer->due_ < *next->due_)) {
            next = timer;
        }
    }
    return next;
}

void RecordingApplication::advance(std::chrono::milliseconds duration) {
    // A negative duration counts as 0. With an interval of 1000 ms started at 0, advancing by 2500
    // ticks at 1000 and 2000, then leaves the clock at 2500 and the next tick at 3000.
    const auto target = now_ + std::max(duration, std::chrono::milliseconds(0));
    while (!over()) {
        Timer* timer = nextDue(target);
        if (timer == nullptr) {
            break;
        }
        now_ = std::max(now_, *timer->due_);
        // The next tick is booked before the handler runs, so a nested advance cannot fire
        // this one again, and the handler may still stop or restart the timer.
        *timer->due_ += std::chrono::milliseconds(timer->state_.interval);
        record(timer->state_.name + ".OnTimer");
        fromOutside([this, handler = timer->onTimer] { raise(handler); });
    }
    // A nested advance in a handler may have moved the clock beyond this target, and the clock
    // must not run back.
    now_ = std::max(now_, target);
}

}  // namespace tk::recording
