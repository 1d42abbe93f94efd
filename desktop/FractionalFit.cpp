// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "FractionalFit.h"

#include <algorithm>
#include <cmath>

namespace {

// The fewest device pixels a length Qt reports as `logical` may stand for:
// Qt rounded device / factor to the nearest whole number.
int FewestDevice(int logical, double factor)
{
    return logical <= 0 ? 0 : int(std::ceil((logical - 0.5) * factor - 1e-9));
}

// The most.
int MostDevice(int logical, double factor)
{
    return std::max(0, int(std::ceil((logical + 0.5) * factor - 1e-9)) - 1);
}

} // namespace

int InsideHeightInBounds(int boundsHeight, bool frameLeftOut, int frame, double factor)
{
    if (!frameLeftOut)
        return boundsHeight - frame;
    const bool fractional = factor > 0 && std::abs(factor - std::round(factor)) >= 1e-9;
    return fractional ? boundsHeight - 1 : boundsHeight;
}

int InsideHeightToFit(const QRect& area, const QMargins& frame, double factor)
{
    const int plain = area.height() - frame.top() - frame.bottom();
    if (factor <= 0 || std::abs(factor - std::round(factor)) < 1e-9)
        return plain;
    // The work area's last device row, at the least, and where the window's
    // frame begins when it is put at the area's top.
    const int bottom = FewestDevice(area.top(), factor) + FewestDevice(area.height(), factor);
    const int top = int(std::lround(area.top() * factor));
    const int frameRows = (frame.top() > 0 ? MostDevice(frame.top(), factor) : 0) +
                          (frame.bottom() > 0 ? MostDevice(frame.bottom(), factor) : 0);
    const int room = bottom - top - frameRows;
    // Qt gives the inside round(height * factor) device rows.
    int inside = int(std::floor((room + 0.5) / factor));
    while (inside > 0 && std::lround(inside * factor) > room)
        --inside;
    return std::clamp(inside, 1, std::max(1, plain));
}
