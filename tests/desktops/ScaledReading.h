// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers
#pragma once

// Reading the game's window back from a screenshot of a desktop that runs
// at a scale factor, 1.25 or 1.5 as well as 1 or 2: where the inside lies,
// and whether each one-pixel line the window draws is there on the screen.
//
// The game puts every logical pixel edge on the nearest device pixel
// boundary (graphics/PixelGrid.h), so logical pixel p of the inside covers
// the device pixels from origin + round(p * factor) up to, not including,
// origin + round((p + 1) * factor): one or two of them at a factor between
// 1 and 2, never none.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

class ScaledWindow {
public:
    ScaledWindow(double factor, QPoint origin) : factor_(factor), origin_(origin) {}

    double Factor() const { return factor_; }
    QPoint Origin() const { return origin_; }
    // The first device pixel of the logical pixel `logical`.
    QPoint Device(QPoint logical) const;
    // The device pixels that the logical rectangle covers.
    QRect Device(const QRect& logical) const;

private:
    double factor_;
    QPoint origin_; // the device pixel of the inside's top-left logical pixel
};

// Finds the inside's top-left device pixel on the screen by the field: 25
// tiles on a 51-pixel grid at the factor, most of them framed in black with
// background between them.
std::optional<QPoint> FindScaledClientOrigin(const QImage& screen, double factor);

// The checks of the lines, each a list of what is wrong, in words; empty
// when every line is there. A one-pixel line is there when a cut across it
// meets one run of its colour, one or two device pixels wide (floor or
// ceiling of the factor), of the same width all along the edge.

// Every tile in its row's grey keeps its black outline on all four sides;
// tiles that show a picture (the dog, the bone) are left out, and
// `flatTiles` says how many were checked.
std::vector<std::string> TileOutlineFaults(const QImage& screen, const ScaledWindow& window, int& flatTiles);
// Both memos keep their borders between the window's colour and their
// white text field.
std::vector<std::string> MemoBorderFaults(const QImage& screen, const ScaledWindow& window);
// The command boxes and the buttons keep their frames on every side: the
// outermost device pixels in the middle of each edge are neither the
// window's colour showing through nor a white field reaching the edge.
std::vector<std::string> ControlFrameFaults(const QImage& screen, const ScaledWindow& window);
// The speed slider shows all eleven ticks, each one logical pixel wide.
std::vector<std::string> SliderTickFaults(const QImage& screen, const ScaledWindow& window);

} // namespace e2e
