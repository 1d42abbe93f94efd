// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "WindowFit.h"

#include "FractionalFit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <optional>

WindowFit::WindowFit(QWidget* window, WindowBoundsSource& bounds)
    : QObject(window), window_(window), bounds_(&bounds), shownBefore_(window->isVisible())
{
    window_->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // An X11 program places its window itself, and a window manager would
    // put a new window on the screen the pointer is on: the game goes there
    // too, not to the primary screen, where Qt puts it.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (QScreen* pointer = QGuiApplication::screenAt(QCursor::pos()))
            window_->setScreen(pointer);
    // Bounds that come late, or change, fit the window anew.
    connect(&bounds, &WindowBoundsSource::Changed, this, &WindowFit::Apply);
    // So do panels that come after the game (a panel that starts later
    // than a program started with the session), go or move, where the
    // desktop tells Qt of them (X11).
    auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &WindowFit::Apply);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
    Apply();
}

// Removing the native filter is left to QAbstractNativeEventFilter.
WindowFit::~WindowFit()
{
    window_->removeEventFilter(this);
}

void WindowFit::Apply()
{
    const QScreen* screen = window_->screen();
    if (screen == nullptr)
        return;
    // The outer frame spans the work area's height; the inside gets what
    // the frame leaves of it. Wayland leaves the place to the compositor
    // and ignores the move. Nor does it tell a program its panels, nor the
    // frame that the compositor may draw round the window (KWin does, and
    // Qt then knows no frame): there the screen's whole height would put
    // the title bar above the screen and the bottom under a panel. The
    // compositor's bounds for a window take in both, and what Qt draws of
    // a frame itself (or, through XWayland, a frame the compositor left in
    // them) comes off them too.
    const QRect area = screen->availableGeometry();
    fittedMargins_ = FrameMargins();
    const int frame = fittedMargins_.top() + fittedMargins_.bottom();
    // At a fractional scale factor the logical work area may reach a
    // device row past the screen (FractionalFit.h).
    int inside = InsideHeightToFit(area, fittedMargins_, window_->devicePixelRatioF());
    if (const std::optional<WindowBounds> bounds = bounds_ ? bounds_->Bounds() : std::nullopt)
        inside = std::min(inside, InsideHeightInBounds(bounds->size.height(), bounds->frameLeftOut, frame,
                                                       window_->devicePixelRatioF()));
    window_->resize(window_->width(), std::max(1, inside));
    window_->move(area.left(), area.top());
    fittedSize_ = window_->size();
}

QMargins WindowFit::FrameMargins() const
{
    // The platform window knows the frame first. The widget's frame
    // geometry follows it only with the next move or resize: on Qt 6.11's
    // Wayland, the frame Qt draws once the window shows stayed out of it,
    // and the window kept the screen's whole height for its inside.
    if (const QWindow* handle = window_->windowHandle())
        return handle->frameMargins();
    const QRect frame = window_->frameGeometry();
    const QRect client = window_->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Show && !event->spontaneous() && !shownBefore_) {
            // Wherever the window was put before, the first showing finds
            // it at its edge.
            shownBefore_ = true;
            Apply();
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // A Wayland compositor tells a window its fractional factor only
        // once the window is on a screen, after the bounds came; the
        // rounding the fitting allows for depends on it. The compositor's
        // next configure, already on its way, still names the size it had
        // (KWin's does) and Qt takes it after this fitting: the size that
        // comes with it is fitted once more.
        if (event->type() == QEvent::DevicePixelRatioChange) {
            refitOnResize_ = true;
            QTimer::singleShot(0, this, &WindowFit::Apply);
        }
#endif
        if (event->type() == QEvent::Resize && event->spontaneous() && refitOnResize_) {
            refitOnResize_ = false;
            QTimer::singleShot(0, this, &WindowFit::Apply);
        } else if (event->type() == QEvent::Resize && event->spontaneous() && shownBefore_ &&
                   window_->size() != fittedSize_ && bounds_) {
            // A size the window was not given by the fitting: on Wayland
            // the compositor sets one when a panel comes or moves, which
            // the program is not told of, and keeps the window within the
            // new work area as it sees fit (KWin left it a pixel too tall).
            // The bounds, asked anew, are those of the new work area.
            bounds_->Refresh();
        }
        // The frame is not announced by any event of its own: on Wayland Qt
        // draws it once the window is shown, under X11 the window manager
        // adds it whenever it likes. Whatever arrives next finds it.
        FollowFrame();
        FollowScreen();
    }
    return false;
}

bool WindowFit::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Some X window managers (weston's, under XWayland) put their frame
    // around the window without telling it where it went: no configure
    // notice follows, and Qt goes on believing there is no frame. Asking
    // for a new size once the window is mapped, and so framed, makes the
    // server report the window's place, and Qt then measures the frame; the
    // fitting that follows puts the size right again.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    if ((generic->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
    if (window_->internalWinId() == 0 || map->window != xcb_window_t(window_->internalWinId()) ||
        !FrameMargins().isNull())
        return false;
    window_->resize(window_->width(), window_->height() - 1);
    QTimer::singleShot(0, this, &WindowFit::Apply);
    return false;
}

void WindowFit::FollowScreen()
{
    // The native window exists only once the window is about to show. On
    // Wayland the compositor puts it on a screen only then, and that
    // screen's size counts from there on.
    if (followingScreen_ || window_->windowHandle() == nullptr)
        return;
    followingScreen_ = true;
    connect(window_->windowHandle(), &QWindow::screenChanged, this,
            [this] { QTimer::singleShot(0, this, &WindowFit::Apply); });
}

void WindowFit::FollowFrame()
{
    // A window manager puts its frame around the window some time after
    // it is shown, and only then is the frame's size known: fit again
    // with the real frame. This reacts to the frame alone, never to the
    // user moving the window.
    if (!window_->isVisible() || refitQueued_)
        return;
    // A new frame shows in its title bar or its sides. Its lower edge alone
    // is no sign: an X window manager that does not publish the frame's
    // extents (weston's) leaves Qt to measure the frame from its window,
    // and right after a resize that measure takes in a frame that has not
    // followed yet, whose lower edge is off by the change in height.
    const QMargins margins = FrameMargins();
    if (margins.left() == fittedMargins_.left() && margins.top() == fittedMargins_.top() &&
        margins.right() == fittedMargins_.right())
        return;
    refitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refitQueued_ = false;
        Apply();
    });
}
