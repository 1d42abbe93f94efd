// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A repeating timer. While enabled it calls OnTimer once per Interval
// milliseconds, the first time one interval after it was enabled.
// - Interval 0 gives no ticks, even while enabled.
// - Enabling an enabled timer does not restart its count.
// - Changing the interval of an enabled timer restarts the count.
// - The interval starts at 1000 ms; the timer starts enabled.
// - While OnTimer runs (an error box of its own is open), no further tick
//   of this timer calls it again.
class TTimer : public QObject {
    Q_OBJECT

public:
    explicit TTimer(QObject* owner);

    bool Enabled() const;
    void SetEnabled(bool on);
    int Interval() const;
    void SetInterval(int milliseconds);

    std::function<void()> OnTimer; // called through Application's dispatch

private:
    void Update();
    void Tick();

    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    bool inTick_ = false; // OnTimer is running; no tick re-enters it
};
