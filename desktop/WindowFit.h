// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "WaylandBounds.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps a top-level window against the left edge of its screen's work area,
// its full height, frame and title bar included, its width as it is: when
// made, when the window is first shown, once the frame the window manager
// or Qt puts round it is known or changes, when the compositor's bounds
// for a window come or change, when a work area changes, when the window
// goes to another screen, and when the window's scale factor changes. On
// X11 a window not yet shown goes to the screen the pointer is on, where a
// user who starts it looks for it (on Wayland the compositor chooses, and
// its bounds are for that screen). Lives as long as the window keeps that
// place; the window stays where it is once this is gone.
class WindowFit : public QObject, public QAbstractNativeEventFilter {
public:
    explicit WindowFit(QWidget* window, WindowBoundsSource& bounds = DesktopWindowBounds());
    ~WindowFit() override;

    void Apply(); // size and place the window now

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QMargins FrameMargins() const; // of the frame round the window; 0 until known
    void FollowFrame();            // fit again once the frame is known or changes
    void FollowScreen();           // fit again when the window goes to another screen

    QWidget* window_;
    QPointer<WindowBoundsSource> bounds_;
    QMargins fittedMargins_;   // the frame the last fitting reckoned with
    bool refitQueued_ = false; // a fitting with a new frame is on its way
    bool shownBefore_ = false; // the first showing has happened
    bool refitOnResize_ = false; // the scale factor changed: fit the next size the system sets
    QSize fittedSize_;           // the size the last fitting gave the window
    bool followingScreen_ = false; // the native window's screen changes are heard
};
