// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Fitting a window to the desktop's left edge with bounds that come late
// and change, from a bounds source the test controls, on Qt's offscreen
// platform, which puts a thin frame of its own round the window.
#include "FractionalFit.h"
#include "WindowFit.h"
#include "WaylandBounds.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

class FakeBounds final : public WindowBoundsSource {
public:
    std::optional<WindowBounds> Bounds() const override { return bounds_; }
    void Refresh() override { ++refreshes; }
    void Set(std::optional<WindowBounds> bounds)
    {
        bounds_ = bounds;
        emit Changed();
    }

    int refreshes = 0; // how often the bounds were asked anew

private:
    std::optional<WindowBounds> bounds_;
};

QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window is first fitted to the work area alone; bounds that come
// later, or change, fit it again at once, with nothing else happening to
// the window, and it is always put back at the work area's left edge.
TEST(WindowFit, BoundsThatComeOrChangeFitTheWindowAgain)
{
    QWidget window;
    window.resize(300, 200);
    window.move(120, 80);
    window.show();
    FakeBounds bounds;
    WindowFit fit(&window, bounds);
    const QRect area = WorkArea();
    ASSERT_GT(area.height(), 500) << "the offscreen screen is smaller than the cases assume";
    const QSize frame = window.frameGeometry().size() - window.size();
    ASSERT_GT(frame.height(), 0) << "the cases tell a frame left out of the bounds from one in them";
    const int outerWidth = 300 + frame.width();
    EXPECT_EQ(window.frameGeometry(), QRect(area.topLeft(), QSize(outerWidth, area.height())))
        << "before any bounds: the work area's height";

    struct Step {
        const char* name;
        std::optional<WindowBounds> bounds;
        int height; // outer, frame included
    };
    const std::vector<Step> steps{
        {"bounds come, the frame left out", WindowBounds{{1280, 450}, true}, 450 + frame.height()},
        {"bounds come, the frame included", WindowBounds{{1280, 470}, false}, 470},
        {"bounds larger than the work area", WindowBounds{{4000, 4000}, true}, area.height()},
        {"smaller bounds again", WindowBounds{{1280, 480}, true}, 480 + frame.height()},
        {"the bounds are gone", std::nullopt, area.height()},
    };
    for (const Step& step : steps) {
        // Wherever the window was put meanwhile.
        window.move(200, 150);
        bounds.Set(step.bounds);
        EXPECT_EQ(window.frameGeometry(), QRect(area.topLeft(), QSize(outerWidth, step.height))) << step.name;
    }
}

// A size that the system sets and the fitting did not give (a Wayland
// compositor's, when a panel comes) makes the bounds asked anew, and the
// new ones fit the window; the sizes the fitting gives, which the system
// reports back, ask nothing.
TEST(WindowFit, ASizeTheSystemSetsAsksTheBoundsAnew)
{
    QWidget window;
    window.resize(300, 200);
    FakeBounds bounds;
    bounds.Set(WindowBounds{{1280, 600}, true});
    WindowFit fit(&window, bounds);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.height(), 600);
    bounds.Set(WindowBounds{{1280, 550}, true});
    QCoreApplication::processEvents();
    EXPECT_EQ(window.height(), 550);
    EXPECT_EQ(bounds.refreshes, 0) << "the fitting's own sizes asked for new bounds";

    // The platform window's own size, as a compositor sets it: the widget
    // hears of it as the system's doing.
    window.windowHandle()->resize(300, 520);
    QCoreApplication::processEvents();
    EXPECT_EQ(bounds.refreshes, 1) << "a size the fitting did not give asked for no new bounds";
    bounds.Set(WindowBounds{{1280, 510}, true});
    QCoreApplication::processEvents();
    EXPECT_EQ(window.height(), 510);
    EXPECT_EQ(bounds.refreshes, 1);
}

// Once the fitting is gone, the window stays where it is put, whatever the
// bounds do.
TEST(WindowFit, WindowStaysWhereItIsPutOnceTheFittingIsGone)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    FakeBounds bounds;
    auto fit = std::make_unique<WindowFit>(&window, bounds);
    fit.reset();
    window.move(120, 80);
    window.resize(300, 200);
    bounds.Set(WindowBounds{{1280, 450}, true});
    QCoreApplication::processEvents();
    EXPECT_EQ(window.pos(), QPoint(120, 80));
    EXPECT_EQ(window.size(), QSize(300, 200));
}

// The inside's height within a compositor's bounds: the frame Qt draws
// comes off them; a frame the compositor draws was left out of them, and
// at a fractional factor, where it may reach past them by a fraction of a
// logical pixel, a logical pixel comes off too.
TEST(WindowFit, InsideWithinBoundsKeepsTheFrameInside)
{
    struct Case {
        int bounds;
        bool frameLeftOut;
        int frame;
        double factor;
        int inside;
    };
    const Case cases[] = {
        {676, true, 0, 1, 676},      {676, true, 0, 2, 676},      {639, true, 0, 1.5, 638},
        {639, true, 0, 1.25, 638},   {639, true, 0, 1.75, 638},   {688, false, 37, 1.5, 651},
        {688, false, 37, 1, 651},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsideHeightInBounds(c.bounds, c.frameLeftOut, c.frame, c.factor), c.inside)
            << "bounds " << c.bounds << (c.frameLeftOut ? " without" : " with") << " a frame of " << c.frame
            << " at " << c.factor;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
