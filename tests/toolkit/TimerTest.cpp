// The timer's rules: default interval and state, no ticks at interval 0,
// switching on a running timer keeps its count, a new interval restarts it.
// These wait in real time; margins of 40 ms or more on each side keep them
// steady on a busy machine.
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
    timer_.SetEnabled(false);
    timer_.SetInterval(50);
    timer_.SetEnabled(true);
    Wait(30);
    EXPECT_EQ(ticks_, 0);
    Wait(250); // 280 ms: ticks at 50, 100 ... 250
    EXPECT_GE(ticks_, 4);
    EXPECT_LE(ticks_, 6);
}

// Interval 0 gives no ticks while enabled, and a later interval starts
// the ticks again without switching the timer on anew.
TEST_F(TimerTest, IntervalZeroGivesNoTicksUntilAnIntervalIsSet)
{
    timer_.SetInterval(0);
    Wait(150);
    EXPECT_EQ(ticks_, 0);
    EXPECT_TRUE(timer_.Enabled());

    timer_.SetInterval(40);
    Wait(150);
    EXPECT_GE(ticks_, 2);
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
        QObject owner;
        TTimer timer(&owner);
        int ticks = 0;
        timer.OnTimer = [&] { ++ticks; };
        timer.SetEnabled(false);
        timer.SetInterval(150);
        timer.SetEnabled(true);
        Wait(100);
        c.at100ms(timer);
        Wait(110);
        EXPECT_EQ(ticks, c.ticksBy210ms) << c.name;
    }
}

// A restarted count runs in full: after a new interval the next tick comes
// one new interval later.
TEST_F(TimerTest, NewIntervalTicksOneIntervalAfterTheChange)
{
    timer_.SetInterval(150);
    Wait(100);
    timer_.SetInterval(100);
    Wait(50);
    EXPECT_EQ(ticks_, 0);
    Wait(100); // 150 ms after the change: one tick, at 100 ms
    EXPECT_EQ(ticks_, 1);
}

// While its handler runs a nested event loop (as an error box does), a
// timer does not call the handler again, even when the handler restarts it.
TEST_F(TimerTest, RunningHandlerIsNotEnteredAgain)
{
    int entered = 0;
    int depth = 0;
    int deepest = 0;
    timer_.OnTimer = [&] {
        ++entered;
        ++depth;
        deepest = std::max(deepest, depth);
        if (entered == 1) {
            timer_.SetInterval(10); // a new count inside the loop
            Wait(120);
        }
        --depth;
    };
    timer_.SetInterval(20);
    Wait(180);
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(entered, 2); // it ticks again once the handler has returned
}

// Ticks go through the application's dispatch: a handler's error is
// reported and the timer goes on ticking.
TEST_F(TimerTest, HandlerErrorIsReportedAndTicksGoOn)
{
    timer_.OnTimer = [this] {
        ++ticks_;
        throw std::runtime_error("tick failed");
    };
    timer_.SetInterval(30);
    Wait(150);
    EXPECT_GE(ticks_, 2);
    ASSERT_EQ(errors_.size(), std::size_t(ticks_));
    EXPECT_EQ(errors_.front(), "tick failed");
}

} // namespace
