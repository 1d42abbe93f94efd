// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "WaylandBounds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>

#include <dlfcn.h>
#include <poll.h>

#include <cstring>

#include <wayland-client-core.h>

namespace {

// The Wayland client library is loaded when the bounds are first asked,
// and only on a Wayland session: most pupils' desktops are X11, and linking
// it made every start-up map it (with libffi) for nothing. Under Qt's
// Wayland platform it is loaded already, and loading it again maps
// nothing. The protocols' own descriptions, the core one among them, are
// compiled into the program (wayland-scanner's private code, hidden), so
// only the library's functions are looked up.
#define KUBRAZ_WAYLAND_FUNCTIONS(F)                                                                                   \
    F(wl_display_connect)                                                                                              \
    F(wl_display_disconnect)                                                                                           \
    F(wl_display_get_fd)                                                                                               \
    F(wl_display_flush)                                                                                                \
    F(wl_display_prepare_read)                                                                                         \
    F(wl_display_read_events)                                                                                          \
    F(wl_display_cancel_read)                                                                                          \
    F(wl_display_dispatch_pending)                                                                                     \
    F(wl_proxy_marshal_flags)                                                                                          \
    F(wl_proxy_add_listener)                                                                                           \
    F(wl_proxy_get_version)                                                                                            \
    F(wl_proxy_destroy)                                                                                                \
    F(wl_proxy_get_user_data)                                                                                          \
    F(wl_proxy_set_user_data)

struct WaylandLibrary {
#define KUBRAZ_WAYLAND_POINTER(name) decltype(&::name) name = nullptr;
    KUBRAZ_WAYLAND_FUNCTIONS(KUBRAZ_WAYLAND_POINTER)
#undef KUBRAZ_WAYLAND_POINTER
};

WaylandLibrary library;

// Whether the library and every function were found; asked once.
bool LoadWaylandLibrary()
{
    static const bool loaded = [] {
        void* handle = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return false;
#define KUBRAZ_WAYLAND_LOOKUP(name)                                                                                   \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                         \
    if (library.name == nullptr)                                                                                       \
        return false;
        KUBRAZ_WAYLAND_FUNCTIONS(KUBRAZ_WAYLAND_LOOKUP)
#undef KUBRAZ_WAYLAND_LOOKUP
        return true;
    }();
    return loaded;
}

} // namespace

// From here on, the library's functions, this file's calls and those of
// the protocols' inline requests alike, go through the pointers looked up.
#define wl_display_connect library.wl_display_connect
#define wl_display_disconnect library.wl_display_disconnect
#define wl_display_get_fd library.wl_display_get_fd
#define wl_display_flush library.wl_display_flush
#define wl_display_prepare_read library.wl_display_prepare_read
#define wl_display_read_events library.wl_display_read_events
#define wl_display_cancel_read library.wl_display_cancel_read
#define wl_display_dispatch_pending library.wl_display_dispatch_pending
#define wl_proxy_marshal_flags library.wl_proxy_marshal_flags
#define wl_proxy_add_listener library.wl_proxy_add_listener
#define wl_proxy_get_version library.wl_proxy_get_version
#define wl_proxy_destroy library.wl_proxy_destroy
#define wl_proxy_get_user_data library.wl_proxy_get_user_data
#define wl_proxy_set_user_data library.wl_proxy_set_user_data

#include <wayland-client-protocol.h>

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// How long the start waited for the bounds and when they came, for whoever
// measures it (QT_LOGGING_RULES="kubraz.desktop.debug=true").
Q_LOGGING_CATEGORY(DesktopLog, "kubraz.desktop", QtWarningMsg)

// The bounds came with version 4 of the window protocol.
constexpr std::uint32_t BoundsVersion = 4;
// A compositor answers a new window within a few milliseconds. The game's
// start waits no longer than this for it, connecting included; a later
// answer fits the window again when it comes. Under 50 ms, since a busy
// machine wakes the wait some milliseconds late.
constexpr int AwaitAnswerMs = 40;

// Knows no bounds: not a Wayland session, or no compositor to ask.
class NoBounds final : public WindowBoundsSource {
public:
    using WindowBoundsSource::WindowBoundsSource;
    std::optional<WindowBounds> Bounds() const override { return std::nullopt; }
};

// One connection to the compositor for the program's life. Asking makes a
// window that is never shown: the same kind of window as the game's, a
// top-level one whose frame the compositor draws where it offers to (Qt
// asks for that too), so that the bounds leave room for that frame. It
// never gets a picture, so the compositor never maps it; but GNOME Shell
// offers even such a window in its window switcher, so it lives only until
// the compositor's first answer, and the bounds are asked anew when a
// screen or its work area changes. A connection of our own: what the
// probe's window is sent never reaches Qt's, and Qt's window stays as Qt
// made it. The connection is read whenever something arrives, on the GUI
// thread, so that an answer that comes late is still heard.
class CompositorBounds final : public WindowBoundsSource {
public:
    CompositorBounds(wl_display* display, QObject* parent);
    ~CompositorBounds() override;

    std::optional<WindowBounds> Bounds() const override { return bounds_; }
    void Refresh() override { Ask(); }

    // Reads what the compositor sends until it has answered or the time
    // that the clock started with is up; whatever comes later is read as it
    // comes.
    void AwaitAnswer(const QElapsedTimer& clock, int milliseconds);
    std::optional<qint64> AnsweredAfterMs() const { return answeredAfterMs_; }

private:
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}
    static void GlobalsListed(void* data, wl_callback* callback, std::uint32_t);
    static void Ping(void*, xdg_wm_base* windows, std::uint32_t serial) { xdg_wm_base_pong(windows, serial); }
    static void SurfaceConfigure(void* data, xdg_surface*, std::uint32_t);
    static void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
    static void ToplevelClose(void*, xdg_toplevel*) {}
    static void ToplevelBounds(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height);
    static void FrameConfigure(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode);

    static const wl_registry_listener RegistryListener;
    static const wl_callback_listener ListedListener;
    static const xdg_wm_base_listener WindowsListener;
    static const xdg_surface_listener SurfaceListener;
    static const xdg_toplevel_listener ToplevelListener;
    static const zxdg_toplevel_decoration_v1_listener FrameListener;
    static xdg_toplevel_listener MakeToplevelListener();

    void Ask();       // makes the probe window, which asks for the bounds
    void DropProbe(); // its answer came, or another question replaces it
    void Watch(QScreen* screen);
    void Answered(std::optional<WindowBounds> bounds);
    bool Read();     // what has arrived; false once the connection broke
    void Received(); // the notifier found something to read
    void Close();    // the probe and the connection

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_callback* listed_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    xdg_wm_base* windows_ = nullptr;
    zxdg_decoration_manager_v1* frames_ = nullptr;
    wl_surface* surface_ = nullptr;
    xdg_surface* shellSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    zxdg_toplevel_decoration_v1* frame_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;

    // What the compositor's configure so far says, taken as a whole when
    // the configure ends.
    QSize sentBounds_;
    bool serverSideFrame_ = false;

    bool answered_ = false;
    std::optional<WindowBounds> bounds_;
    QElapsedTimer sinceStart_;
    std::optional<qint64> answeredAfterMs_;
};

CompositorBounds::CompositorBounds(wl_display* display, QObject* parent) : WindowBoundsSource(parent), display_(display)
{
    sinceStart_.start();
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &RegistryListener, this);
    // The globals are all listed once this comes back.
    listed_ = wl_display_sync(display_);
    wl_callback_add_listener(listed_, &ListedListener, this);
    wl_display_flush(display_);
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Received(); });
    // A screen of another size, or panels that come, go or move, make for
    // other bounds; Qt hears of the panels only where the desktop tells it
    // of them (X11), and of screens everywhere.
    for (QScreen* screen : QGuiApplication::screens())
        Watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Watch(screen);
        Ask();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &CompositorBounds::Ask);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &CompositorBounds::Ask);
}

void CompositorBounds::Watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &CompositorBounds::Ask);
    connect(screen, &QScreen::availableGeometryChanged, this, &CompositorBounds::Ask);
}

CompositorBounds::~CompositorBounds()
{
    Close();
}

void CompositorBounds::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                              std::uint32_t version)
{
    auto* self = static_cast<CompositorBounds*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && self->compositor_ == nullptr)
        self->compositor_ = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && version >= BoundsVersion &&
             self->windows_ == nullptr)
        self->windows_ =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, BoundsVersion));
    else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0 && self->frames_ == nullptr)
        self->frames_ = static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
}

void CompositorBounds::GlobalsListed(void* data, wl_callback* callback, std::uint32_t)
{
    auto* self = static_cast<CompositorBounds*>(data);
    wl_callback_destroy(callback);
    self->listed_ = nullptr;
    if (self->compositor_ != nullptr && self->windows_ != nullptr) {
        xdg_wm_base_add_listener(self->windows_, &WindowsListener, self);
        self->Ask();
        return;
    }
    // A compositor that gives no bounds (weston 10) never will: nothing is
    // left to hear on the connection. It closes once this reading is over.
    self->Answered(std::nullopt);
    QMetaObject::invokeMethod(
        self, [self] { self->Close(); }, Qt::QueuedConnection);
}

void CompositorBounds::Ask()
{
    // Before the compositor's globals are known, asking waits for them.
    if (display_ == nullptr || windows_ == nullptr)
        return;
    DropProbe();
    surface_ = wl_compositor_create_surface(compositor_);
    shellSurface_ = xdg_wm_base_get_xdg_surface(windows_, surface_);
    xdg_surface_add_listener(shellSurface_, &SurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(shellSurface_);
    xdg_toplevel_add_listener(toplevel_, &ToplevelListener, this);
    if (frames_ != nullptr) {
        frame_ = zxdg_decoration_manager_v1_get_toplevel_decoration(frames_, toplevel_);
        zxdg_toplevel_decoration_v1_add_listener(frame_, &FrameListener, this);
        zxdg_toplevel_decoration_v1_set_mode(frame_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    // The first commit, with no picture, asks for the first configure.
    wl_surface_commit(surface_);
    wl_display_flush(display_);
}

void CompositorBounds::DropProbe()
{
    if (frame_ != nullptr)
        zxdg_toplevel_decoration_v1_destroy(frame_);
    if (toplevel_ != nullptr)
        xdg_toplevel_destroy(toplevel_);
    if (shellSurface_ != nullptr)
        xdg_surface_destroy(shellSurface_);
    if (surface_ != nullptr)
        wl_surface_destroy(surface_);
    frame_ = nullptr;
    toplevel_ = nullptr;
    shellSurface_ = nullptr;
    surface_ = nullptr;
    sentBounds_ = QSize();
    serverSideFrame_ = false;
}

void CompositorBounds::ToplevelBounds(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height)
{
    static_cast<CompositorBounds*>(data)->sentBounds_ = QSize(width, height);
}

void CompositorBounds::FrameConfigure(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode)
{
    static_cast<CompositorBounds*>(data)->serverSideFrame_ = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

void CompositorBounds::SurfaceConfigure(void* data, xdg_surface*, std::uint32_t)
{
    auto* self = static_cast<CompositorBounds*>(data);
    // Bounds of 0 x 0 mean the compositor knows of none.
    std::optional<WindowBounds> bounds;
    if (!self->sentBounds_.isEmpty())
        bounds = WindowBounds{self->sentBounds_, self->serverSideFrame_};
    // The probe has done its work and goes before anyone lists it.
    self->DropProbe();
    self->Answered(bounds);
}

void CompositorBounds::Answered(std::optional<WindowBounds> bounds)
{
    if (!answered_) {
        answered_ = true;
        answeredAfterMs_ = sinceStart_.elapsed();
    }
    if (bounds)
        qCDebug(DesktopLog, "window bounds: %d x %d, %s, %lld ms after the connection was made", bounds->size.width(),
                bounds->size.height(), bounds->frameLeftOut ? "the frame left out" : "the frame included",
                static_cast<long long>(sinceStart_.elapsed()));
    else
        qCDebug(DesktopLog, "window bounds: none, %lld ms after the connection was made",
                static_cast<long long>(sinceStart_.elapsed()));
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    emit Changed();
}

const wl_registry_listener CompositorBounds::RegistryListener = {Global, GlobalRemoved};
const wl_callback_listener CompositorBounds::ListedListener = {GlobalsListed};
const xdg_wm_base_listener CompositorBounds::WindowsListener = {Ping};
const xdg_surface_listener CompositorBounds::SurfaceListener = {SurfaceConfigure};
const zxdg_toplevel_decoration_v1_listener CompositorBounds::FrameListener = {FrameConfigure};

// Later versions of the protocol add events the probe never asks for.
xdg_toplevel_listener CompositorBounds::MakeToplevelListener()
{
    xdg_toplevel_listener listener{};
    listener.configure = ToplevelConfigure;
    listener.close = ToplevelClose;
    listener.configure_bounds = ToplevelBounds;
    return listener;
}

const xdg_toplevel_listener CompositorBounds::ToplevelListener = MakeToplevelListener();

bool CompositorBounds::Read()
{
    if (display_ == nullptr)
        return false;
    if (wl_display_prepare_read(display_) == 0) {
        pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
        if (poll(&ready, 1, 0) > 0) {
            if (wl_display_read_events(display_) < 0) {
                Close();
                return false;
            }
        } else {
            wl_display_cancel_read(display_);
        }
    }
    if (wl_display_dispatch_pending(display_) < 0) {
        Close();
        return false;
    }
    // Acknowledgements and pongs go out straight away.
    wl_display_flush(display_);
    return true;
}

void CompositorBounds::Received()
{
    Read();
}

void CompositorBounds::AwaitAnswer(const QElapsedTimer& clock, int milliseconds)
{
    while (!answered_ && display_ != nullptr) {
        const int left = milliseconds - int(clock.elapsed());
        if (left <= 0)
            return;
        pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
        if (poll(&ready, 1, left) < 0)
            return;
        if (!Read())
            return;
    }
}

void CompositorBounds::Close()
{
    if (display_ == nullptr)
        return;
    delete notifier_;
    notifier_ = nullptr;
    DropProbe();
    if (listed_ != nullptr)
        wl_callback_destroy(listed_);
    if (frames_ != nullptr)
        zxdg_decoration_manager_v1_destroy(frames_);
    if (windows_ != nullptr)
        xdg_wm_base_destroy(windows_);
    if (compositor_ != nullptr)
        wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
    display_ = nullptr;
    listed_ = nullptr;
    frames_ = nullptr;
    windows_ = nullptr;
    compositor_ = nullptr;
    registry_ = nullptr;
}

WindowBoundsSource* MakeDesktopBounds(QObject* parent)
{
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const bool xwayland =
        QGuiApplication::platformName() == QLatin1String("xcb") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!wayland && !xwayland)
        return new NoBounds(parent);
    QElapsedTimer held;
    held.start();
    if (!LoadWaylandLibrary())
        return new NoBounds(parent);
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return new NoBounds(parent);
    auto* bounds = new CompositorBounds(display, parent);
    bounds->AwaitAnswer(held, AwaitAnswerMs);
    qCDebug(DesktopLog, "window bounds: the GUI thread waited %lld ms, %s", static_cast<long long>(held.elapsed()),
            bounds->AnsweredAfterMs() ? "answered" : "no answer yet");
    return bounds;
}

} // namespace

WindowBoundsSource& DesktopWindowBounds()
{
    // Kept by the application, so that its connection closes before the
    // application ends; a program that makes a new application asks anew.
    static QPointer<WindowBoundsSource> source;
    if (source.isNull())
        source = MakeDesktopBounds(QCoreApplication::instance());
    return *source;
}
