// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TTimer.h"

#include "TApplication.h"

#include <QPointer>

TTimer::TTimer(QObject* owner) : QObject(owner)
{
    // Ticks are paced by the interval the game asks for, not rounded to
    // the coarse slots Qt would otherwise use to save wake-ups.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    Update();
}

bool TTimer::Enabled() const
{
    return enabled_;
}

void TTimer::SetEnabled(bool on)
{
    // Switching on a running timer must not restart its count, so only a
    // real change reaches the QTimer.
    if (on == enabled_)
        return;
    enabled_ = on;
    Update();
}

int TTimer::Interval() const
{
    return interval_;
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    // A new interval starts a new count, the first tick one new interval
    // from now.
    timer_.stop();
    Update();
}

void TTimer::Update()
{
    // A QTimer with interval 0 would fire on every pass of the event loop;
    // ours gives no ticks at all then.
    if (!enabled_ || interval_ <= 0) {
        timer_.stop();
        return;
    }
    if (!timer_.isActive())
        timer_.start(interval_);
}

void TTimer::Tick()
{
    // A handler that is still running (it opened an error box, whose
    // nested event loop delivers timer events) gets no second tick on top
    // of itself: one failing tick gives one error, not a pile of them.
    if (inTick_ || !OnTimer)
        return;
    inTick_ = true;
    QPointer<TTimer> self(this);
    const std::function<void()> handler = OnTimer; // may be replaced while it runs
    Application->Dispatch(handler);
    if (self)
        inTick_ = false;
}
