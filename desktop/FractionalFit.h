// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QMargins>
#include <QRect>

// How tall a window's inside may be so that the window, frame included,
// stays within a screen's work area at the scale factor `factor`. `area`
// and `frame` are in logical pixels as Qt reports them.
//
// At a whole factor that is the work area's height less the frame. At a
// fractional one Qt rounds the work area's place, its size and each side of
// the frame to whole logical pixels, each on its own: 1024 device rows at
// 1.5 become 683 logical rows, 1024.5 device rows, and a window that took
// them all stood half a device row below the screen, a whole one once
// rounded. Here every such rounding is taken at its least favourable, in
// device pixels, and the inside comes out at most a logical pixel or two
// shorter than the work area allows.
int InsideHeightToFit(const QRect& area, const QMargins& frame, double factor);
