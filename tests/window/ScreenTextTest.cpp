// What the pupil reads on the screen, read back from rendered pixels and
// held against the layout and the desktop the game was made for, never
// against what a control says of its own size or font:
// - the slider stays above its captions.
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The captions under the slider begin 10 pixels above its lower edge.
constexpr int CaptionTop = 393;

QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A control drawn on its own onto a transparent surface, in window pixels:
// what it puts on the screen and nothing of what lies under it.
QImage InkOf(QWidget* control)
{
    QImage ink(control->size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    control->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    return ink;
}

// Runs of consecutive rows: (first, last) of each.
std::vector<std::pair<int, int>> Bands(const std::vector<int>& rows)
{
    std::vector<std::pair<int, int>> bands;
    for (int y : rows) {
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    return bands;
}

// Whether a pixel shows ink on the background: antialiasing leaves the odd
// pixel a shade or two off the background, which nobody can see.
bool Visible(QRgb pixel, QRgb background)
{
    return std::abs(qRed(pixel) - qRed(background)) > 32 || std::abs(qGreen(pixel) - qGreen(background)) > 32 ||
           std::abs(qBlue(pixel) - qBlue(background)) > 32;
}

// Whether `text` in `font` and `colour` shows whole in `area` of the screen:
// drawn on its own on the same background with room all round, it must show
// exactly as the screen shows it at some offset, with none of its visible
// ink outside the area. The glyphs come from the face; where the control
// puts them and where it cuts them off is what is checked.
::testing::AssertionResult TextShowsWhole(const QImage& screen, QRect area, const QString& text, const QFont& font,
                                          QColor colour, QRgb background)
{
    constexpr int Room = 24;
    QImage alone(area.width() + 2 * Room, area.height() + 2 * Room, QImage::Format_RGB32);
    alone.fill(background);
    {
        QPainter painter(&alone);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QPoint(Room, Room + QFontMetrics(font).ascent()), text);
    }
    const QImage shown = screen.copy(area);
    for (int oy = 0; oy + area.height() <= alone.height(); ++oy)
        for (int ox = 0; ox + area.width() <= alone.width(); ++ox) {
            if (alone.copy(ox, oy, area.width(), area.height()) != shown)
                continue;
            int outside = 0;
            int lost = 0;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x) {
                    const bool in = x >= ox && x < ox + area.width() && y >= oy && y < oy + area.height();
                    if (!in && Visible(alone.pixel(x, y), background)) {
                        ++outside;
                        if (y < oy || y >= oy + area.height())
                            ++lost;
                    }
                }
            if (outside == 0)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                   << "\"" << text.toStdString() << "\" is cut at the edge of its control: " << outside
                   << " pixels of its ink lie outside, " << lost << " of them above or below";
        }
    return ::testing::AssertionFailure() << "\"" << text.toStdString()
                                         << "\" does not show as the same text drawn on its own (cut or covered)";
}

// The text of a label where the label stands on the screen.
::testing::AssertionResult LabelShowsWhole(const QImage& screen, TLabel* label)
{
    return TextShowsWhole(screen, label->geometry(), label->text(), label->font(), ToQColor(label->Font().Color),
                          screen.pixel(label->x() > 0 ? label->x() - 1 : 0, label->y()));
}

} // namespace

// Nothing of the slider is drawn on the rows of its captions, wherever its
// thumb stands and whether or not it has the focus; the captions read whole.
TEST_F(GameWindowTest, SliderStaysAboveItsCaptions)
{
    ShowWindow();
    TTrackBar* slider = Form1->TrackBar1;
    EXPECT_EQ(slider->geometry(), QRect(214, 358, 97, 45));
    for (bool focused : {false, true}) {
        if (focused)
            slider->setFocus(Qt::TabFocusReason);
        for (int position : {0, 5, 10}) {
            slider->SetPosition(position);
            const QImage ink = InkOf(slider);
            int lowest = -1;
            for (int y = 0; y < ink.height(); ++y)
                for (int x = 0; x < ink.width(); ++x)
                    if (qAlpha(ink.pixel(x, y)) != 0)
                        lowest = std::max(lowest, y);
            EXPECT_GE(lowest, 0) << "the slider draws something";
            EXPECT_LT(slider->y() + lowest, CaptionTop) << "position " << position << (focused ? ", focused" : "");
            const QImage screen = Grab(Form1);
            EXPECT_TRUE(LabelShowsWhole(screen, Form1->Label6));
            EXPECT_TRUE(LabelShowsWhole(screen, Form1->Label7));
        }
    }
}

// The slider still answers the mouse: a click on its channel near the
// right end, found where the slider draws it, moves the thumb towards the
// maximum.
TEST_F(GameWindowTest, SliderStillFollowsTheMouse)
{
    ShowWindow();
    TTrackBar* slider = Form1->TrackBar1;
    const QImage ink = InkOf(slider);
    const int x = slider->width() - 8;
    std::vector<int> rows;
    for (int y = 0; y < ink.height(); ++y)
        if (qAlpha(ink.pixel(x, y)) != 0)
            rows.push_back(y);
    ASSERT_FALSE(rows.empty()) << "no channel drawn near the right end";
    const auto channel = Bands(rows).front();
    QPoint at(x, (channel.first + channel.second) / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, slider->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, slider->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &press);
    QCoreApplication::sendEvent(slider, &release);
    EXPECT_GT(slider->Position(), 0);
}

