// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers
#include "ScaledReading.h"

#include "EdgeCuts.h"
#include "WindowLayout.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace e2e {

namespace {

using namespace edgecuts;

QRgb Rgb(QRgb pixel)
{
    return pixel | 0xFF000000u;
}

constexpr QRgb White = qRgb(255, 255, 255);

bool PixelIs(const QImage& screen, QPoint p, QRgb colour)
{
    return screen.rect().contains(p) && Rgb(screen.pixel(p)) == Rgb(colour);
}

// A tile's top-left corner: black, with background to its left and above.
bool Corner(const QImage& screen, QPoint p)
{
    return PixelIs(screen, p, OutlineColour) && PixelIs(screen, p - QPoint(1, 0), BackgroundColour) &&
           PixelIs(screen, p - QPoint(0, 1), BackgroundColour);
}

std::string Where(QPoint p)
{
    return "device (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

bool OneLogicalPixelWide(int width, double factor)
{
    return width == int(std::floor(factor)) || width == int(std::ceil(factor));
}

// The lines across the edges of `r` that `belongs` recognises: each cut
// meets one run of them, of one width all along the edge, and that width
// is one logical pixel's.
template <class Pred>
void CheckEdges(const QImage& screen, const QRect& r, int outside, int inside, double factor, const std::string& name,
                Pred belongs, std::vector<std::string>& faults)
{
    for (const EdgeCuts& edge : CutsAcrossEdges(r, outside, inside)) {
        const std::string what = name + " " + edge.side + " edge";
        std::set<int> widths;
        for (const Cut& cut : edge.cuts) {
            const LineRun run = RunAlong(screen, cut, belongs);
            const QPoint at = cut.from + cut.step * outside;
            if (run.width == 0)
                faults.push_back(what + ": no line near " + Where(at));
            else if (!run.together)
                faults.push_back(what + ": broken line near " + Where(at));
            widths.insert(run.width);
        }
        if (widths.size() != 1)
            faults.push_back(what + ": not straight, from " + std::to_string(*widths.begin()) + " to " +
                             std::to_string(*widths.rbegin()) + " device pixels wide");
        else if (*widths.begin() > 0 && !OneLogicalPixelWide(*widths.begin(), factor))
            faults.push_back(what + ": " + std::to_string(*widths.begin()) + " device pixels wide");
    }
}

} // namespace

QPoint ScaledWindow::Device(QPoint logical) const
{
    return origin_ + QPoint(qRound(logical.x() * factor_), qRound(logical.y() * factor_));
}

QRect ScaledWindow::Device(const QRect& logical) const
{
    const QPoint end = Device(logical.bottomRight() + QPoint(1, 1));
    return QRect(Device(logical.topLeft()), end - QPoint(1, 1));
}

std::optional<QPoint> FindScaledClientOrigin(const QImage& screen, double factor)
{
    // Each corner proposes an origin for each of the 25 places it could
    // be; the true origin has a corner where every flat tile's is, one off
    // by a tile has at most the 20 that overlap the field.
    std::set<std::pair<int, int>> corners;
    for (int y = 1; y < screen.height(); ++y)
        for (int x = 1; x < screen.width(); ++x)
            if (Corner(screen, {x, y}))
                corners.insert({x, y});
    std::map<std::pair<int, int>, int> votes;
    for (const auto& [x, y] : corners)
        for (int row = 1; row <= BoardSize; ++row)
            for (int col = 1; col <= BoardSize; ++col) {
                const QPoint place = ScaledWindow(factor, {}).Device(TileOrigin(row, col));
                ++votes[{x - place.x(), y - place.y()}];
            }
    std::optional<QPoint> best;
    int bestVotes = 20;
    for (const auto& [origin, count] : votes)
        if (count > bestVotes) {
            bestVotes = count;
            best = QPoint(origin.first, origin.second);
        }
    return best;
}

std::vector<std::string> TileOutlineFaults(const QImage& screen, const ScaledWindow& window, int& flatTiles)
{
    std::vector<std::string> faults;
    flatTiles = 0;
    const double factor = window.Factor();
    for (int row = 1; row <= BoardSize; ++row)
        for (int col = 1; col <= BoardSize; ++col) {
            const QRect tile = window.Device(QRect(TileOrigin(row, col), QSize(TileSize, TileSize)));
            if (!PixelIs(screen, tile.center(), RowShade(row)))
                continue;
            ++flatTiles;
            // From the gap round the tile, one device pixel of it, to well
            // inside.
            const std::string name = "tile (" + std::to_string(row) + ", " + std::to_string(col) + ")";
            CheckEdges(screen, tile, 1, int(std::ceil(2 * factor)) + 1, factor, name,
                       [](QRgb p) { return p == Rgb(OutlineColour); }, faults);
        }
    return faults;
}

std::vector<std::string> MemoBorderFaults(const QImage& screen, const ScaledWindow& window)
{
    std::vector<std::string> faults;
    // Two of the window's pixels either way of the edge: the border, and no
    // text, which keeps further in.
    const int reach = int(std::ceil(2 * window.Factor())) + 1;
    for (const auto& [name, memo] : {std::pair{"task memo", TaskMemo}, std::pair{"commentary memo", CommentaryMemo}})
        CheckEdges(screen, window.Device(memo), reach, reach, window.Factor(), name,
                   [](QRgb p) { return p != Rgb(BackgroundColour) && p != White; }, faults);
    return faults;
}

std::vector<std::string> ControlFrameFaults(const QImage& screen, const ScaledWindow& window)
{
    std::vector<std::pair<std::string, QRect>> controls;
    for (int slot = 1; slot <= SlotCount; ++slot)
        controls.push_back({"command box " + std::to_string(slot), CommandBox(slot)});
    for (const auto& [name, button] : {std::pair{"new task", Button::NewTask}, std::pair{"back", Button::BackToStart},
                                       std::pair{"run", Button::Run}, std::pair{"stop", Button::Stop},
                                       std::pair{"step", Button::Step}})
        controls.push_back({std::string(name) + " button", ButtonArea(button)});
    std::vector<std::string> faults;
    for (const auto& [name, logical] : controls) {
        const QRect r = window.Device(logical);
        // The middle third of each edge, clear of rounded corners.
        const QRect middle(r.left() + r.width() / 3, r.top() + r.height() / 3, r.width() / 3, r.height() / 3);
        const struct {
            const char* side;
            QPoint from;
            QPoint along;
            int length;
        } sides[] = {{"left", {r.left(), middle.top()}, {0, 1}, middle.height()},
                     {"right", {r.right(), middle.top()}, {0, 1}, middle.height()},
                     {"top", {middle.left(), r.top()}, {1, 0}, middle.width()},
                     {"bottom", {middle.left(), r.bottom()}, {1, 0}, middle.width()}};
        for (const auto& side : sides) {
            int lost = 0;
            for (int i = 0; i < side.length; ++i) {
                const QPoint p = side.from + side.along * i;
                lost += !screen.rect().contains(p) || PixelIs(screen, p, BackgroundColour) || PixelIs(screen, p, White);
            }
            if (lost > 0)
                faults.push_back(name + ": " + std::to_string(lost) + " device pixels of the " + side.side +
                                 " edge lost near " + Where(side.from));
        }
    }
    return faults;
}

std::vector<std::string> SliderTickFaults(const QImage& screen, const ScaledWindow& window)
{
    std::vector<std::string> faults;
    const QRect slider = window.Device(Slider);
    // The ticks lie in the slider's top band, above the captions under it;
    // a row through them crosses nothing else, the groove and the thumb
    // lying above them.
    const int band = qRound(32 * window.Factor());
    int tickRows = 0;
    for (int y = slider.top(); y < slider.top() + band; ++y) {
        const std::vector<int> runs = RunsAlongRow(screen, y, slider.left(), slider.right(),
                                                   [](QRgb p) { return p != Rgb(BackgroundColour); });
        if (runs.size() < 9)
            continue;
        ++tickRows;
        if (runs.size() != 11)
            faults.push_back("slider: " + std::to_string(runs.size()) + " ticks on device row " + std::to_string(y));
        for (int width : runs)
            if (!OneLogicalPixelWide(width, window.Factor()))
                faults.push_back("slider: a tick " + std::to_string(width) + " device pixels wide on device row " +
                                 std::to_string(y));
    }
    if (tickRows == 0)
        faults.push_back("slider: no row crosses the ticks");
    return faults;
}

} // namespace e2e
