// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QObject>
#include <QSize>

#include <optional>

// The largest size a new window of ours may take on a Wayland desktop, as
// the compositor itself tells it (xdg-shell's configure bounds): the work
// area, less the frame the compositor draws round a window that asks it to
// draw one. Wayland tells a program neither where the panels are nor how
// large such a frame is; the bounds take both into account.
//
// Also asked by a program that runs through XWayland in a Wayland session:
// there the X work area may be missing (KWin 6 publishes none), and the
// frame the compositor draws round an X window is the one it would draw
// round a Wayland window.
struct WindowBounds {
    QSize size;
    // The compositor draws the frame and left it out of the size; otherwise
    // the size is the whole work area, frame included.
    bool frameLeftOut = false;

    friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

// Where the bounds come from. What it knows may come late and may change
// later; it says so each time.
class WindowBoundsSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // What is known now: nothing before the compositor has answered, nor
    // where it gives no bounds.
    virtual std::optional<WindowBounds> Bounds() const = 0;

    // Asks anew, for a sign that the bounds may have changed that the
    // source cannot see itself; new bounds come through Changed.
    virtual void Refresh() {}

signals:
    void Changed(); // the bounds came, went or are new
};

// The desktop's own, made on the first call and kept for the program's
// life. On a Wayland session (natively or through XWayland) it asks the
// compositor on a connection of its own, with a window that is never
// shown, and waits at most 50 ms for the answer; it asks again when a
// screen or its work area changes, and when refreshed. An answer that comes
// later, and new bounds, come through Changed. Knows nothing elsewhere.
WindowBoundsSource& DesktopWindowBounds();
