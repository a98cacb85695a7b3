/*
 * Checks the simulated time of tk::recording::RecordingApplication, which moves when a test calls
 * advance, so nothing here waits for real. build makes a form with timers whose handlers write the
 * timer's name and the current time into ticks, and the tests compare that list, the clock and the
 * application's log. Parameterised cases cut the same 1200 ms into different steps or change a
 * running timer at 300 ms. The last tests call advance again from within a message box, while an
 * outer advance is still under way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "small_layout.h"
#include "toolkit/recording/recording.h"

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

namespace {

struct TimerRow {
    std::string name;
    int interval;
    bool running = true;
};

// A window holding only timers; every tick is noted as "TimerA@300".
class VirtualClock : public testing::Test {
protected:
    void build(const std::vector<TimerRow>& rows) {
        tk::FormLayout layout;
        layout.window = toolkit_test::entry("Form1", tk::Kind::Window);
        for (const auto& row : rows) {
            // The reference is used up before the next emplace_back, which may move the controls
            // elsewhere.
            auto& timer =
                layout.controls.emplace_back(toolkit_test::entry(row.name, tk::Kind::Timer));
            timer.interval = row.interval;
            timer.enabled = row.running;
        }
        form = app.createForm(layout);
        for (const auto& row : rows) {
            // The name is copied into the handler, because the rows are gone by the time a timer
            // ticks. A test may replace this handler after build.
            timer(row.name).onTimer = [this, name = row.name] { note(name); };
        }
    }
    void note(const std::string& name) {
        ticks.push_back(name + "@" + std::to_string(app.now().count()));
    }
    tk::Timer& timer(const std::string& name) { return form->get<tk::Timer>(name); }

    // Declared before form, so it is destroyed after the form it created.
    tk::recording::RecordingApplication app;
    std::unique_ptr<tk::Form> form;
    Lines ticks;
};

struct Steps {
    std::string name;
    std::vector<int> milliseconds;

    friend void PrintTo(const Steps& row, std::ostream* out) { *out << row.name; }
};

class VirtualClockSteps : public VirtualClock, public testing::WithParamInterface<Steps> {};

// At 600 and 1200 ms both timers are due, and TimerA comes first because it was created first.
TEST_P(VirtualClockSteps, TicksOfTwoTimersArriveInTimeOrderWithTiesInCreationOrder) {
    build({{"TimerA", 300}, {"TimerB", 200}});
    for (const int step : GetParam().milliseconds) {
        app.advance(std::chrono::milliseconds(step));
    }
    EXPECT_EQ(ticks,
              (Lines{"TimerB@200", "TimerA@300", "TimerB@400", "TimerA@600", "TimerB@600",
                     "TimerB@800", "TimerA@900", "TimerB@1000", "TimerA@1200", "TimerB@1200"}));
    EXPECT_EQ(app.now(), 1200ms);
}

// All rows must end at 1200 ms with the same ticks. In the last one the step of -100 is ignored: 0
// + 250 + 950 = 1200.
INSTANTIATE_TEST_SUITE_P(
    WhateverStepsTheClockTakes, VirtualClockSteps,
    testing::Values(Steps{"OneStep", {1200}}, Steps{"TwelveStepsOf100", std::vector<int>(12, 100)},
                    Steps{"StepsEndingJustBeforeAndOnTicks", {199, 1, 399, 1, 600}},
                    Steps{"EmptyAndBackwardStepsInBetween", {0, 250, -100, 950}}),
    [](const auto& info) { return info.param.name; });

TEST_F(VirtualClock, ATickHandlerMayStopATimerDueAtTheSameTimeAndStartAnother) {
    build({{"TimerA", 100}, {"TimerB", 100}, {"TimerC", 150, false}});
    // TimerB is due at 100 ms too, but TimerA ticks first and stops it, so it never ticks.
    timer("TimerA").onTimer = [this] {
        note("TimerA");
        timer("TimerB").setEnabled(false);
        timer("TimerC").setEnabled(true);
    };
    app.advance(500ms);
    // TimerC starts at 100 ms and ticks at 250 and 400. TimerA enables it again at 200 and 300 ms,
    // which must not restart its period: otherwise it would be put off each time and never tick.
    EXPECT_EQ(ticks, (Lines{"TimerA@100", "TimerA@200", "TimerC@250", "TimerA@300", "TimerA@400",
                            "TimerC@400", "TimerA@500"}));
}

struct TimerChange {
    std::string name;
    std::function<void(tk::Timer&)> change;  // made at 300 ms to a timer of 500 ms started at 0
    // Empty when no tick may come before the clock reaches 2000 ms.
    std::optional<int> firstTick;
    Lines log;

    friend void PrintTo(const TimerChange& row, std::ostream* out) { *out << row.name; }
};

class VirtualClockChanges : public VirtualClock, public testing::WithParamInterface<TimerChange> {};

TEST_P(VirtualClockChanges, AChangeToARunningTimerMovesItsNextTickAsItShould) {
    build({{"TimerA", 500}});
    app.advance(300ms);
    GetParam().change(timer("TimerA"));
    // Compared before the clock moves on, since ticks add lines of their own to the log.
    EXPECT_EQ(app.log(), GetParam().log);
    app.advance(1700ms);
    const std::optional<std::string> first =
        ticks.empty() ? std::nullopt : std::optional<std::string>(ticks.front());
    const auto expected = GetParam().firstTick;
    EXPECT_EQ(first,
              expected ? std::optional("TimerA@" + std::to_string(*expected)) : std::nullopt);
}

// Expected first ticks, counted from the change at 300 ms: a new interval of 400 gives 700,
// stopping and starting gives 300 + 500 = 800, and an interval of 100 set while stopped gives 400.
// Setting the same interval, or enabling a timer that runs, leaves the tick at 500.
INSTANTIATE_TEST_SUITE_P(
    At300ms, VirtualClockChanges,
    testing::Values(
        TimerChange{"TheSameIntervalAgainKeepsThePeriod", [](tk::Timer& t) { t.setInterval(500); },
                    500, Lines{"TimerA.Interval := 500"}},
        TimerChange{"AnotherIntervalStartsThePeriodAgainFromNow",
                    [](tk::Timer& t) { t.setInterval(400); }, 700, Lines{"TimerA.Interval := 400"}},
        TimerChange{"EnablingARunningTimerChangesNothing", [](tk::Timer& t) { t.setEnabled(true); },
                    500, Lines{"TimerA.Enabled := true"}},
        TimerChange{"StoppingCancelsTheDueTick", [](tk::Timer& t) { t.setEnabled(false); },
                    std::nullopt, Lines{"TimerA.Enabled := false"}},
        TimerChange{"StoppingAndStartingBeginsAFullPeriod",
                    [](tk::Timer& t) {
                        t.setEnabled(false);
                        t.setEnabled(true);
                    },
                    800, Lines{"TimerA.Enabled := false", "TimerA.Enabled := true"}},
        TimerChange{
            "AnIntervalSetWhileStoppedCountsFromTheNextStart",
            [](tk::Timer& t) {
                t.setEnabled(false);
                t.setInterval(100);
                t.setEnabled(true);
            },
            400,
            Lines{"TimerA.Enabled := false", "TimerA.Interval := 100", "TimerA.Enabled := true"}},
        TimerChange{"AZeroIntervalNeverTicks", [](tk::Timer& t) { t.setInterval(0); }, std::nullopt,
                    Lines{"TimerA.Interval := 0"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(VirtualClock, TicksGoOnWhileAMessageBoxOpenedByATickIsShown) {
    build({{"TimerA", 100}, {"TimerB", 250}});
    timer("TimerA").onTimer = [this] {
        note("TimerA");
        // True during the first tick alone, so the ticks that arrive while the box is open do not
        // open another.
        if (ticks.size() == 1) {
            app.showMessage("C'est fini pour cette fois.");
            note("box closed");
        }
    };
    // Stands for the time the user leaves the box open: this inner advance takes the clock from
    // 100 to 450 ms.
    app.whileMessageShown = [this](const std::string&) { app.advance(350ms); };
    app.advance(600ms);

    // Four ticks arrive inside the box, then showMessage returns at 450 ms and the outer advance
    // goes on to its own end. That end was fixed at 600 ms; the 350 ms of the box are part of it
    // and not added to it.
    EXPECT_EQ(ticks, (Lines{"TimerA@100", "TimerA@200", "TimerB@250", "TimerA@300", "TimerA@400",
                            "box closed@450", "TimerA@500", "TimerB@500", "TimerA@600"}));
    EXPECT_EQ(app.now(), 600ms);
    EXPECT_EQ(app.messages(), Lines{"C'est fini pour cette fois."});
    // The third line is TimerA's tick at 200 ms, logged after the box opened. The apostrophe of
    // the message is doubled in the log.
    const Lines firstLines(app.log().begin(), app.log().begin() + 3);
    EXPECT_EQ(firstLines, (Lines{"TimerA.OnTimer", "ShowMessage('C''est fini pour cette fois.')",
                                 "TimerA.OnTimer"}));
}

TEST_F(VirtualClock, AMessageBoxThatOutlastsTheAdvanceLeavesTheClockWhereItGotTo) {
    build({{"TimerA", 100}});
    timer("TimerA").onTimer = [this] {
        note("TimerA");
        if (ticks.size() == 1) {
            app.showMessage("A propos");
        }
    };
    // The box opens at 100 ms and holds until 1100, well past the 150 ms the outer advance was
    // heading for. The clock must not be set back to 150 afterwards.
    app.whileMessageShown = [this](const std::string&) { app.advance(1000ms); };
    app.advance(150ms);
    EXPECT_EQ(app.now(), 1100ms);
    EXPECT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks.back(), "TimerA@1100");

    // The timer has kept its rhythm: the next tick is at 1200 ms, and none is repeated.
    app.advance(100ms);
    EXPECT_EQ(ticks.back(), "TimerA@1200");
    EXPECT_EQ(ticks.size(), 12u);
}

}  // namespace
