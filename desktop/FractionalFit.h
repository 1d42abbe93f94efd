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

// How tall a window's inside may be within the height a Wayland compositor
// gives as its bounds for a window, `frame` being the frame Qt draws round
// it (none where the compositor draws the frame and left it out of the
// bounds). A compositor that draws the frame itself puts the frame's sides
// on device pixels, which at a fractional factor are fractions of a logical
// pixel, and rounds the height it leaves the inside to a whole logical
// pixel: KWin at 1.5 left the inside 639 of a 676-pixel work area beside a
// frame of more than 37, and the frame's lower edge went under the panel.
// At a fractional factor such bounds are taken a logical pixel shorter.
int InsideHeightInBounds(int boundsHeight, bool frameLeftOut, int frame, double factor);
