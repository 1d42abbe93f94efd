// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers
#pragma once

// Reading one-pixel lines off a screenshot at any scale factor: short cuts
// across a rectangle's edges, each telling how many device pixels of a
// line it crosses and whether they lie together.
#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace edgecuts {

// One cut across an edge: `length` device pixels from `from` in direction
// `step`.
struct Cut {
    QPoint from;
    QPoint step;
    int length;
};

// How many pixels of the cut `belongs` claims, and whether they lie
// together (a line is one run, not scattered dots).
struct LineRun {
    int width = 0;
    bool together = true;
};

// `belongs` is asked of each pixel as opaque RGB.
template <class Pred>
LineRun RunAlong(const QImage& image, const Cut& cut, Pred belongs)
{
    LineRun run;
    int first = -1;
    int last = -1;
    for (int i = 0; i < cut.length; ++i) {
        const QPoint p = cut.from + cut.step * i;
        if (!image.rect().contains(p) || !belongs(image.pixel(p) | 0xFF000000u))
            continue;
        ++run.width;
        if (first < 0)
            first = i;
        last = i;
    }
    run.together = run.width == 0 || last - first + 1 == run.width;
    return run;
}

// The widths of the runs of pixels that `belongs` claims along row `y`
// from `left` to `right` (device pixels, both included), left to right.
template <class Pred>
std::vector<int> RunsAlongRow(const QImage& image, int y, int left, int right, Pred belongs)
{
    std::vector<int> runs;
    int run = 0;
    for (int x = left; x <= right + 1; ++x) {
        if (x <= right && image.rect().contains(x, y) && belongs(image.pixel(x, y) | 0xFF000000u)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

struct EdgeCuts {
    const char* side;
    std::vector<Cut> cuts;
};

// Cuts across each of the four edges of `r` (device pixels), at `n` places
// spread over the middle of each edge, reaching `outside` pixels out of the
// rectangle and `inside` pixels into it.
inline std::vector<EdgeCuts> CutsAcrossEdges(const QRect& r, int outside, int inside, int n = 12)
{
    std::vector<EdgeCuts> edges = {{"left", {}}, {"right", {}}, {"top", {}}, {"bottom", {}}};
    const int length = outside + inside;
    for (int i = 1; i <= n; ++i) {
        const int x = r.left() + r.width() * i / (n + 1);
        const int y = r.top() + r.height() * i / (n + 1);
        edges[0].cuts.push_back({{r.left() - outside, y}, {1, 0}, length});
        edges[1].cuts.push_back({{r.right() + outside, y}, {-1, 0}, length});
        edges[2].cuts.push_back({{x, r.top() - outside}, {0, 1}, length});
        edges[3].cuts.push_back({{x, r.bottom() + outside}, {0, -1}, length});
    }
    return edges;
}

} // namespace edgecuts
