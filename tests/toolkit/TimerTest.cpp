// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The timer's rules: default interval and state, no ticks at interval 0,
// switching on a running timer keeps its count, a new interval restarts it.
// These wait in real time, with margins of 20 to 50 ms. A busy machine can
// hold the test up for longer than that (a wait that ends late lets a tick
// that was not due yet come first; a hold-up across two ticks runs them
// together), so each timed case runs again until one attempt went
// unhindered.
#include "TApplication.h"
#include "TTimer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the event loop for the given time.
void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Notices when this thread was held up during an attempt: it looks every
// 5 ms, and a look that comes more than 10 ms late means the event loop did
// not run when the attempt expected it to, so its ticks say nothing about
// the timer.
class HoldUpWatch {
public:
    HoldUpWatch()
    {
        probe_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe_, &QTimer::timeout, [this] { Look(); });
        clock_.start();
        probe_.start(Every);
    }

    bool HeldUp()
    {
        Look();
        return heldUp_;
    }

private:
    void Look()
    {
        const qint64 now = clock_.elapsed();
        heldUp_ = heldUp_ || now - last_ > Every + Slack;
        last_ = now;
    }

    static constexpr int Every = 5;
    static constexpr int Slack = 10;
    QTimer probe_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    bool heldUp_ = false;
};

// Runs a timed attempt until one is not held up, at most 20 times; false
// when every one was. The attempt sets what it measured anew each time.
bool RunUnhindered(const std::function<void()>& attempt)
{
    for (int i = 0; i < 20; ++i) {
        HoldUpWatch watch;
        attempt();
        if (!watch.HeldUp())
            return true;
    }
    return false;
}

// A timer of its own for each attempt, counting its ticks.
struct CountedTimer {
    CountedTimer()
    {
        timer.OnTimer = [this] { ++ticks; };
    }
    QObject owner;
    TTimer timer{&owner};
    int ticks = 0;
};

class TimerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application->SetErrorReporter(
            [this](const std::string&, const std::string& message) { errors_.push_back(message); });
        timer_.OnTimer = [this] { ++ticks_; };
    }
    void TearDown() override { Application->SetErrorReporter({}); }

    QObject owner_;
    TTimer timer_{&owner_};
    int ticks_ = 0;
    std::vector<std::string> errors_;
};

// A new timer is enabled and ticks every 1000 ms.
TEST_F(TimerTest, StartsEnabledAtOneSecond)
{
    EXPECT_TRUE(timer_.Enabled());
    EXPECT_EQ(timer_.Interval(), 1000);
}

// An enabled timer ticks once per interval, the first time one interval
// after it was switched on.
TEST_F(TimerTest, TicksOncePerInterval)
{
    int by30ms = 0;
    int by280ms = 0;
    ASSERT_TRUE(RunUnhindered([&] {
        CountedTimer t;
        t.timer.SetEnabled(false);
        t.timer.SetInterval(50);
        t.timer.SetEnabled(true);
        Wait(30);
        by30ms = t.ticks;
        Wait(250); // 280 ms: ticks at 50, 100 ... 250
        by280ms = t.ticks;
    })) << "every attempt was held up";
    EXPECT_EQ(by30ms, 0);
    EXPECT_GE(by280ms, 4);
    EXPECT_LE(by280ms, 6);
}

// Interval 0 gives no ticks while enabled, and a later interval starts
// the ticks again without switching the timer on anew.
TEST_F(TimerTest, IntervalZeroGivesNoTicksUntilAnIntervalIsSet)
{
    timer_.SetInterval(0);
    Wait(150);
    EXPECT_EQ(ticks_, 0);
    EXPECT_TRUE(timer_.Enabled());

    int ticks = 0;
    ASSERT_TRUE(RunUnhindered([&] {
        CountedTimer t;
        t.timer.SetInterval(0);
        t.timer.SetInterval(40);
        Wait(150);
        ticks = t.ticks;
    })) << "every attempt was held up";
    EXPECT_GE(ticks, 2);
}

// A disabled timer gives no ticks.
TEST_F(TimerTest, DisabledTimerGivesNoTicks)
{
    timer_.SetInterval(20);
    timer_.SetEnabled(false);
    Wait(150);
    EXPECT_EQ(ticks_, 0);
}

// 100 ms into a 150 ms interval: switching on again or setting the same
// interval keeps the count (a tick at 150 ms), a new interval restarts it
// (no tick before 100 + 160 ms).
TEST_F(TimerTest, OnlyANewIntervalRestartsTheCount)
{
    struct Case {
        const char* name;
        std::function<void(TTimer&)> at100ms;
        int ticksBy210ms;
    };
    const std::vector<Case> cases{
        {"switched on again", [](TTimer& t) { t.SetEnabled(true); }, 1},
        {"same interval", [](TTimer& t) { t.SetInterval(150); }, 1},
        {"new interval", [](TTimer& t) { t.SetInterval(160); }, 0},
    };
    for (const Case& c : cases) {
        int ticks = 0;
        ASSERT_TRUE(RunUnhindered([&] {
            CountedTimer t;
            t.timer.SetEnabled(false);
            t.timer.SetInterval(150);
            t.timer.SetEnabled(true);
            Wait(100);
            c.at100ms(t.timer);
            Wait(110);
            ticks = t.ticks;
        })) << c.name
            << ": every attempt was held up";
        EXPECT_EQ(ticks, c.ticksBy210ms) << c.name;
    }
}

// A restarted count runs in full: after a new interval the next tick comes
// one new interval later.
TEST_F(TimerTest, NewIntervalTicksOneIntervalAfterTheChange)
{
    int by50ms = 0;
    int by150ms = 0;
    ASSERT_TRUE(RunUnhindered([&] {
        CountedTimer t;
        t.timer.SetInterval(150);
        Wait(100);
        t.timer.SetInterval(100);
        Wait(50);
        by50ms = t.ticks;
        Wait(100); // 150 ms after the change: one tick, at 100 ms
        by150ms = t.ticks;
    })) << "every attempt was held up";
    EXPECT_EQ(by50ms, 0);
    EXPECT_EQ(by150ms, 1);
}

// While its handler runs a nested event loop (as an error box does), a
// timer does not call the handler again, even when the handler restarts it.
TEST_F(TimerTest, RunningHandlerIsNotEnteredAgain)
{
    int entered = 0;
    int deepest = 0;
    ASSERT_TRUE(RunUnhindered([&] {
        CountedTimer t;
        entered = 0;
        deepest = 0;
        int depth = 0;
        t.timer.OnTimer = [&] {
            ++entered;
            ++depth;
            deepest = std::max(deepest, depth);
            if (entered == 1) {
                t.timer.SetInterval(10); // a new count inside the loop
                Wait(120);
            }
            --depth;
        };
        t.timer.SetInterval(20);
        Wait(180);
    })) << "every attempt was held up";
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(entered, 2); // it ticks again once the handler has returned
}

// Ticks go through the application's dispatch: a handler's error is
// reported and the timer goes on ticking.
TEST_F(TimerTest, HandlerErrorIsReportedAndTicksGoOn)
{
    int ticks = 0;
    ASSERT_TRUE(RunUnhindered([&] {
        CountedTimer t;
        ticks = 0;
        errors_.clear();
        t.timer.OnTimer = [&ticks] {
            ++ticks;
            throw std::runtime_error("tick failed");
        };
        t.timer.SetInterval(30);
        Wait(150);
    })) << "every attempt was held up";
    EXPECT_GE(ticks, 2);
    ASSERT_EQ(errors_.size(), std::size_t(ticks));
    EXPECT_EQ(errors_.front(), "tick failed");
}

} // namespace
