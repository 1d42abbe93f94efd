// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

// The X display the tests play on: what it shows, and a mouse and a
// keyboard driven through xdotool, the way a person would use them.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace e2e {

// Runs an outside tool (xdotool, wmctrl, ...) and returns what it printed;
// throws std::runtime_error when it cannot start, fails or hangs.
QString RunTool(const QString& program, const QStringList& arguments);

class Desktop {
public:
    // The whole screen as it is now.
    static QImage Grab();
    // Only this part of the screen: quicker, for many pictures in a row.
    static QImage Grab(QRect area);
    // Saves the screen as <folder>/<name>.png (<name>-FAILED.png after a
    // failure), to look at after the test, and prints where.
    static void KeepScreen(const QString& folder, const QString& name, bool failed);

    static void Click(QPoint screen);
    static void MovePointer(QPoint screen);
    // Key names as xdotool knows them: "Return", "Home", "alt+F4".
    static void Keys(const QStringList& keys);
    static void Type(const QString& text);

    // Runs xdotool; throws std::runtime_error when it fails or hangs.
    static QString Xdotool(const QStringList& arguments);
};

} // namespace e2e
