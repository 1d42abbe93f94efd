#pragma once

#include <QSize>

#include <optional>

// The largest size a new window of ours may take on a Wayland desktop, as
// the compositor itself tells it (xdg-shell's configure bounds): the work
// area, less the frame the compositor draws round a window that asks it to
// draw one. Wayland tells a program neither where the panels are nor how
// large such a frame is; the bounds take both into account. Asked on a
// connection of its own with a window that is never shown; nothing when the
// session is not Wayland or the compositor gives no bounds.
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
};
std::optional<WindowBounds> WaylandWindowBounds();
