#include "WaylandBounds.h"

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <cstring>

namespace {

// The bounds came with version 4 of the window protocol.
constexpr std::uint32_t BoundsVersion = 4;
// A compositor answers a new window within a few milliseconds; one that
// never does must not hold up the game's start for long.
constexpr int AnswerWithinMs = 1000;

struct Probe {
    wl_compositor* compositor = nullptr;
    xdg_wm_base* windows = nullptr;
    zxdg_decoration_manager_v1* frames = nullptr;
    QSize bounds;
    bool configured = false;
    bool serverSideFrame = false;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* probe = static_cast<Probe*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        probe->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && version >= BoundsVersion)
        probe->windows =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, BoundsVersion));
    else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0)
        probe->frames = static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener = {Global, GlobalRemoved};

void Ping(void*, xdg_wm_base* windows, std::uint32_t serial)
{
    xdg_wm_base_pong(windows, serial);
}

const xdg_wm_base_listener WindowsListener = {Ping};

void SurfaceConfigure(void* data, xdg_surface*, std::uint32_t)
{
    static_cast<Probe*>(data)->configured = true;
}

const xdg_surface_listener SurfaceListener = {SurfaceConfigure};

void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}

void ToplevelClose(void*, xdg_toplevel*) {}

void ToplevelBounds(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height)
{
    static_cast<Probe*>(data)->bounds = QSize(width, height);
}

void FrameConfigure(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode)
{
    static_cast<Probe*>(data)->serverSideFrame = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

const zxdg_toplevel_decoration_v1_listener FrameListener = {FrameConfigure};

// Later versions of the protocol add events the probe never asks for.
xdg_toplevel_listener MakeToplevelListener()
{
    xdg_toplevel_listener listener{};
    listener.configure = ToplevelConfigure;
    listener.close = ToplevelClose;
    listener.configure_bounds = ToplevelBounds;
    return listener;
}

const xdg_toplevel_listener ToplevelListener = MakeToplevelListener();

// Reads what the compositor sends until the window's first configure has
// come, or the time is up.
bool AwaitConfigure(wl_display* display, const Probe& probe)
{
    QElapsedTimer clock;
    clock.start();
    while (!probe.configured) {
        const int left = AnswerWithinMs - int(clock.elapsed());
        if (left <= 0)
            return false;
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        wl_display_flush(display);
        pollfd ready{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&ready, 1, left) > 0) {
            if (wl_display_read_events(display) < 0)
                return false;
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

std::optional<WindowBounds> AskBounds(wl_display* display)
{
    Probe probe;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &probe);
    wl_display_roundtrip(display);
    std::optional<WindowBounds> bounds;
    if (probe.compositor != nullptr && probe.windows != nullptr) {
        xdg_wm_base_add_listener(probe.windows, &WindowsListener, nullptr);
        // The same kind of window as the game's: a top-level one whose frame
        // the compositor draws where it offers to (Qt asks for that too), so
        // that the bounds leave room for that frame.
        wl_surface* surface = wl_compositor_create_surface(probe.compositor);
        xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(probe.windows, surface);
        xdg_surface_add_listener(shellSurface, &SurfaceListener, &probe);
        xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
        xdg_toplevel_add_listener(toplevel, &ToplevelListener, &probe);
        zxdg_toplevel_decoration_v1* frame = nullptr;
        if (probe.frames != nullptr) {
            frame = zxdg_decoration_manager_v1_get_toplevel_decoration(probe.frames, toplevel);
            zxdg_toplevel_decoration_v1_add_listener(frame, &FrameListener, &probe);
            zxdg_toplevel_decoration_v1_set_mode(frame, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        }
        wl_surface_commit(surface);
        // Bounds of 0 x 0 mean the compositor knows of none.
        if (AwaitConfigure(display, probe) && !probe.bounds.isEmpty())
            bounds = WindowBounds{probe.bounds, probe.serverSideFrame};
        if (frame != nullptr)
            zxdg_toplevel_decoration_v1_destroy(frame);
        xdg_toplevel_destroy(toplevel);
        xdg_surface_destroy(shellSurface);
        wl_surface_destroy(surface);
    }
    if (probe.frames != nullptr)
        zxdg_decoration_manager_v1_destroy(probe.frames);
    if (probe.windows != nullptr)
        xdg_wm_base_destroy(probe.windows);
    if (probe.compositor != nullptr)
        wl_compositor_destroy(probe.compositor);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    return bounds;
}

} // namespace

std::optional<WindowBounds> WaylandWindowBounds()
{
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const bool xwayland = QGuiApplication::platformName() == QLatin1String("xcb") &&
                          !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!wayland && !xwayland)
        return std::nullopt;
    // A connection of our own: what the probe's window is sent then never
    // reaches Qt's, and Qt's window stays as Qt made it.
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return std::nullopt;
    const std::optional<WindowBounds> bounds = AskBounds(display);
    wl_display_disconnect(display);
    return bounds;
}
