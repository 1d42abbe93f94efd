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
std::optional<QSize> WaylandWindowBounds();
