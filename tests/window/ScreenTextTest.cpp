// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// What the pupil reads on the screen, read back from rendered pixels and
// held against the layout and the desktop the game was made for, never
// against what a control says of its own size or font:
// - text is set in the desktop's cell for its size: 13 pixels at 8 points,
//   19 at 12 points (Tahoma: 11 + 2 and 16 + 3 pixels above and below the
//   baseline), so memo lines stand 13 pixels apart, wrapped or not;
// - the accents of capitals show whole;
// - the slider stays above its captions;
// - in every state of a game no two controls put ink on the same pixel,
//   and no text is cut at its control's edge.
#include "WindowFixture.h"

#include "SysUtils.h"
#include "TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The desktop's text cell: 8-point text (the dialog font) is 13 pixels
// tall, 12-point bold Tahoma 19 (16 above the baseline, 3 below).
constexpr int SmallCell = 13;
constexpr int LargeBoldCell = 19;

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

// The rows of a label that its background covers, made visible: the label
// gets an opaque background in a colour found nowhere else, and the rows
// that show it are counted.
int PaintedHeight(TLabel* label)
{
    const QColor marker(255, 0, 255);
    const bool filled = label->autoFillBackground();
    const QPalette palette = label->palette();
    QPalette marked = palette;
    marked.setColor(QPalette::Window, marker);
    label->setPalette(marked);
    label->setAutoFillBackground(true);
    const QImage screen = Grab(Form1);
    label->setAutoFillBackground(filled);
    label->setPalette(palette);

    int top = -1;
    int bottom = -1;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) == marker.rgb()) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The rows of `image` inside `area` that hold a pixel other than `background`.
std::vector<int> InkRows(const QImage& image, QRect area, QRgb background)
{
    std::vector<int> rows;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) {
                rows.push_back(y);
                break;
            }
    return rows;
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

// The text in the field of a command box where it stands on the screen.
::testing::AssertionResult BoxShowsWhole(const QImage& screen, TComboBox* box)
{
    QLineEdit* field = box->lineEdit();
    const QRect area(field->mapTo(Form1, QPoint(0, 0)), field->size());
    const QRgb background = screen.pixel(area.right(), area.top());
    return TextShowsWhole(screen, area, field->text(), field->font(), field->palette().color(QPalette::Text),
                          background);
}

std::vector<TLabel*> AllLabels()
{
    const TForm1& f = *Form1;
    return {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6, f.Label7, f.Label8, f.Label9};
}

// --- the whole window ---

// Every control on the window, by the name the layout gives it; a control
// the layout does not name is known by its class.
std::vector<std::pair<std::string, QWidget*>> NamedControls()
{
    TForm1& f = *Form1;
    std::map<QWidget*, std::string> names = {
        {f.Label1, "Label1"},
        {f.Label2, "Label2"},
        {f.Label3, "Label3"},
        {f.Label4, "Label4"},
        {f.Label5, "Label5"},
        {f.Label6, "Label6"},
        {f.Label7, "Label7"},
        {f.Label8, "Label8"},
        {f.Label9, "Label9"},
        {f.Memo1, "Memo1"},
        {f.Memo2, "Memo2"},
        {f.TrackBar1, "TrackBar1"},
        {f.Image1, "Image1"},
        {f.SpeedButton1, "SpeedButton1"},
        {f.SpeedButton2, "SpeedButton2"},
        {f.SpeedButton3, "SpeedButton3"},
        {f.SpeedButton4, "SpeedButton4"},
        {f.SpeedButton5, "SpeedButton5"},
        {f.Field, "the field's keyboard grid"},
    };
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col)
            names[Tiles[row][col]] = "tile " + std::to_string(row) + "," + std::to_string(col);
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        names[CommandBoxes[k]] = "box " + std::to_string(k);

    std::vector<std::pair<std::string, QWidget*>> controls;
    for (QWidget* child : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto named = names.find(child);
        controls.push_back({named != names.end() ? named->second : child->metaObject()->className(), child});
    }
    return controls;
}

// Where the layout lays one control over another on purpose: the empty
// Image1 lies under the field, and the keyboard's grid over it (it marks
// the current tile while it has the focus).
bool OverlapIntended(const std::string& a, const std::string& b)
{
    const auto isTile = [](const std::string& name) { return name.rfind("tile ", 0) == 0; };
    const auto under = [&](const std::string& x, const std::string& y) {
        return (x == "Image1" || x == "the field's keyboard grid") && isTile(y);
    };
    return under(a, b) || under(b, a);
}

// No pixel of the window gets ink from two controls, and the window's own
// drawings (the pointer, the credits line) lie under no control; no label
// and no command box shows its text cut.
void ExpectNothingOverlapsOrIsCut(const std::string& state)
{
    SCOPED_TRACE(state);
    QCoreApplication::sendPostedEvents();
    const QImage screen = Grab(Form1);
    const int width = screen.width();
    const int height = screen.height();

    // Who put ink on each pixel.
    std::vector<std::vector<int>> owners(std::size_t(width) * std::size_t(height));
    const auto controls = NamedControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i].second;
        if (!control->isVisibleTo(Form1))
            continue;
        const QImage ink = InkOf(control);
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x) {
                const int wx = control->x() + x;
                const int wy = control->y() + y;
                if (qAlpha(ink.pixel(x, y)) != 0 && wx >= 0 && wy >= 0 && wx < width && wy < height)
                    owners[std::size_t(wy) * std::size_t(width) + std::size_t(wx)].push_back(int(i));
            }
    }
    // The window's own drawings: its surface without any control, wherever
    // it differs from the window's colour.
    const int windowOwner = -1;
    {
        QImage own(Form1->size(), QImage::Format_RGB32);
        Form1->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
        const QRgb background = ToQColor(Form1->Color()).rgb();
        for (int y = 0; y < height && y < own.height(); ++y)
            for (int x = 0; x < width && x < own.width(); ++x)
                if (own.pixel(x, y) != background)
                    owners[std::size_t(y) * std::size_t(width) + std::size_t(x)].push_back(windowOwner);
    }

    const auto nameOf = [&](int owner) {
        return owner == windowOwner ? std::string("the window's drawing") : controls[std::size_t(owner)].first;
    };
    std::map<std::pair<std::string, std::string>, std::pair<int, QPoint>> clashes; // count, first pixel
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& here = owners[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            for (std::size_t a = 0; a < here.size(); ++a)
                for (std::size_t b = a + 1; b < here.size(); ++b) {
                    const std::string first = nameOf(here[a]);
                    const std::string second = nameOf(here[b]);
                    if (OverlapIntended(first, second))
                        continue;
                    auto& clash = clashes[{first, second}];
                    if (clash.first++ == 0)
                        clash.second = QPoint(x, y);
                }
        }
    for (const auto& [pair, clash] : clashes)
        ADD_FAILURE() << pair.first << " and " << pair.second << " both put ink on " << clash.first
                      << " pixels, the first at (" << clash.second.x() << ", " << clash.second.y() << ")";

    for (TLabel* label : AllLabels()) {
        if (label->isVisibleTo(Form1)) {
            EXPECT_TRUE(LabelShowsWhole(screen, label));
        }
    }
    for (std::int32_t k = 1; k <= CommandCount; ++k) {
        if (!CommandBoxes[k]->lineEdit()->text().isEmpty()) {
            EXPECT_TRUE(BoxShowsWhole(screen, CommandBoxes[k])) << "box " << k;
        }
    }
}

} // namespace

// An auto-sized 8-point label is as tall as the desktop's 8-point cell,
// 13 pixels, and the 12-point bold title as tall as that size's cell.
TEST_F(GameWindowTest, LabelsAreAsTallAsTheDesktopsTextCell)
{
    ShowWindow();
    Form1->Label8->SetVisible(true);
    const TForm1& f = *Form1;
    const struct {
        const char* name;
        TLabel* label;
        int height;
    } cases[] = {
        {"Label1", f.Label1, LargeBoldCell}, {"Label2", f.Label2, SmallCell}, {"Label3", f.Label3, SmallCell},
        {"Label4", f.Label4, SmallCell},     {"Label5", f.Label5, SmallCell}, {"Label6", f.Label6, SmallCell},
        {"Label7", f.Label7, SmallCell},     {"Label8", f.Label8, SmallCell}, {"Label9", f.Label9, SmallCell},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaintedHeight(c.label), c.height) << c.name;
}

// Lines in both memos stand one cell, 13 pixels, apart: each line of plain
// capitals begins 13 rows below the one before.
TEST_F(GameWindowTest, MemoLinesStandOneTextCellApart)
{
    ShowWindow();
    for (TMemo* memo : {Form1->Memo1, Form1->Memo2}) {
        memo->SetText("HHHH\nHHHH\nHHHH\nHHHH\nHHHH");
        const QImage screen = Grab(memo->viewport());
        const QRgb base = screen.pixel(screen.width() - 2, screen.height() - 2);
        const auto bands = Bands(InkRows(screen, screen.rect().adjusted(1, 1, -1, -1), base));
        ASSERT_EQ(bands.size(), 5u) << memo->AccessibleName();
        for (std::size_t i = 1; i < bands.size(); ++i)
            EXPECT_EQ(bands[i].first - bands[i - 1].first, SmallCell) << memo->AccessibleName() << " line " << i + 1;
    }
}

// Every line of a memo, whether it begins a paragraph or the memo wrapped
// it, stands one cell, 13 pixels, below the line before it: in the
// instructions of Memo1 and in each commentary of Memo2, which wrap most of
// their lines. Only where a paragraph holds a single blank is the next
// line one cell further down.
TEST_F(GameWindowTest, WrappedMemoLinesStandOneTextCellApart)
{
    ShowWindow();
    const auto expectOnTheGrid = [](TMemo* memo, const std::string& what) {
        const std::vector<int> baselines = MemoBaselines(memo);
        const std::vector<std::string> paragraphs = MemoLines(memo);
        const auto blanks = std::count(paragraphs.begin(), paragraphs.end(), " ");
        ASSERT_GE(baselines.size(), paragraphs.size() - blanks) << what << ": a line for every paragraph with text";
        std::string rows;
        for (int y : baselines)
            rows += " " + std::to_string(y);
        int gaps = 0;
        for (std::size_t i = 1; i < baselines.size(); ++i) {
            const int step = baselines[i] - baselines[i - 1];
            gaps += step == 2 * SmallCell;
            EXPECT_TRUE(step == SmallCell || step == 2 * SmallCell)
                << what << ": line " << i + 1 << " stands " << step << " rows below the one before; baselines at"
                << rows;
        }
        EXPECT_EQ(gaps, blanks) << what << ": one blank line where a paragraph is a blank; baselines at" << rows;
    };
    expectOnTheGrid(Form1->Memo1, "Memo1");
    EXPECT_GE(MemoBaselines(Form1->Memo1).size(), 16u) << "most of the instructions' paragraphs wrap";
    // (The commentary after a stop is one short line.)
    for (Commentary text : {Commentary::Intro, Commentary::Running, Commentary::BackAtStart, Commentary::Stepping}) {
        Form1->SetCommentary(text);
        expectOnTheGrid(Form1->Memo2, "Memo2 " + CommentaryText(text).front().substr(0, 20));
    }
}

// The lines stay on that grid when they are laid out again: when the pupil
// types into a wrapped paragraph, and when the memo gets narrower, so that
// its paragraphs wrap at new places, and wider again.
TEST_F(GameWindowTest, MemoLinesStayOneTextCellApartWhenTypedIntoOrResized)
{
    ShowWindow();
    TMemo* memo = Form1->Memo1;
    memo->SetText("Pes najde kost, když mu povely řeknou, kam má jít a kde se má otočit.\nHHHH");
    // The lines' count, each one cell below the one before.
    const auto linesOnTheGrid = [memo](const std::string& when) {
        const std::vector<int> baselines = MemoBaselines(memo);
        for (std::size_t i = 1; i < baselines.size(); ++i)
            EXPECT_EQ(baselines[i] - baselines[i - 1], SmallCell) << when << ": line " << i + 1;
        return baselines.size();
    };
    EXPECT_GE(linesOnTheGrid("as set"), 3u) << "the first paragraph wraps";

    memo->setFocus();
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(4);
    memo->setTextCursor(cursor);
    for (const QString& key : {QStringLiteral("Ž"), QStringLiteral("Ů"), QStringLiteral("r"), QStringLiteral(" ")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(memo, &press);
    }
    const std::string typed = "Pes ŽŮr najde";
    ASSERT_EQ(memo->Lines()[0].substr(0, typed.size()), typed);
    const std::size_t lines = linesOnTheGrid("typed into");
    EXPECT_GE(lines, 3u);

    const int width = memo->Width();
    memo->SetWidth(width / 2);
    EXPECT_GT(linesOnTheGrid("half as wide"), lines) << "the paragraph wraps at more places";
    memo->SetWidth(width);
    EXPECT_EQ(linesOnTheGrid("as wide again"), lines);
}

// The instructions, twelve lines wrapped at the memo's width, take about
// 300 of Memo1's 336 pixels at that pitch: they begin at its top and all of
// them show, nothing scrolled away at either end.
TEST_F(GameWindowTest, InstructionsFitMemo1WithoutScrolling)
{
    ShowWindow();
    const QImage memo = Grab(Form1->Memo1);
    const QRgb base = memo.pixel(memo.width() - 4, memo.height() - 4);
    const std::vector<int> rows = InkRows(memo, memo.rect().adjusted(2, 2, -2, -2), base);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front(), 8) << "the first line begins at the top";
    EXPECT_GE(rows.back(), 280) << "twelve lines at 13 pixels a line reach about 300 pixels down";
    EXPECT_LE(rows.back(), 320) << "and end well inside the memo";
}

// Czech capitals keep their accents whole in labels and in the command
// boxes' fields, where the háček, the čárka and the kroužek stand above the
// cap height, and in a memo clear of the line above.
TEST_F(GameWindowTest, AccentsOfCapitalsShowWhole)
{
    ShowWindow();
    const QString capitals = QStringLiteral("ĚČŘŠŽŮÁÍ");
    Form1->Label8->SetVisible(true);
    EXPECT_TRUE(LabelShowsWhole(Grab(Form1), Form1->Label8)) << "the lost-dog message";
    for (TLabel* label : AllLabels()) {
        const std::string caption = label->Caption();
        label->SetCaption(capitals.toStdString());
        EXPECT_TRUE(LabelShowsWhole(Grab(Form1), label)) << caption;
        label->SetCaption(caption);
    }
    CommandBoxes[3]->lineEdit()->setText(QStringLiteral("ŽĚŘ"));
    CommandBoxes[4]->lineEdit()->setText(QStringLiteral("ŮÁÍ"));
    const QImage screen = Grab(Form1);
    EXPECT_TRUE(BoxShowsWhole(screen, CommandBoxes[3]));
    EXPECT_TRUE(BoxShowsWhole(screen, CommandBoxes[4]));

    // A line of capitals under a line of descenders: each line shown on its
    // own puts its ink where the two together do, and no pixel gets ink
    // from both.
    TMemo* memo = Form1->Memo2;
    const auto inkOf = [memo](const std::string& text) {
        memo->SetText(text);
        const QImage image = Grab(memo->viewport());
        const QRgb base = image.pixel(image.width() - 2, image.height() - 2);
        std::set<std::pair<int, int>> ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Visible(image.pixel(x, y), base))
                    ink.insert({x, y});
        return ink;
    };
    const std::string descenders = "gjpqy gjpqy gjpqy";
    const auto upper = inkOf(descenders + "\n");
    const auto lower = inkOf("\n" + capitals.toStdString());
    const auto both = inkOf(descenders + "\n" + capitals.toStdString());
    std::set<std::pair<int, int>> shared;
    std::set_intersection(upper.begin(), upper.end(), lower.begin(), lower.end(),
                          std::inserter(shared, shared.begin()));
    EXPECT_TRUE(shared.empty()) << shared.size() << " pixels get ink from both lines";
    EXPECT_GT(lower.size(), 0u);
    std::set<std::pair<int, int>> together = upper;
    together.insert(lower.begin(), lower.end());
    EXPECT_EQ(both, together) << "the accents of the second line show whole under the first";
}

// The visible ink of a label: its pixels off its background colour.
int InkCount(QLabel* label)
{
    const QImage image = Grab(label);
    const QRgb background = label->palette().color(label->backgroundRole()).rgb();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += Visible(image.pixel(x, y), background);
    return ink;
}

// The error box keeps the accents of a path's capitals whole: its message
// shows as much ink as the same message in a label of the same width with
// room above and below.
TEST_F(GameWindowTest, ErrorBoxShowsAccentsOfCapitalsWhole)
{
    Application->SetErrorReporter({});
    const std::string message = "Cannot open file \"/home/ŽÁK/ĚČŘŠŽŮÁÍ/kost.bmp\". No such file or directory";
    int shown = -1;
    int roomy = 0;
    QTimer::singleShot(20, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr || !box->isVisible())
                continue;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (!label->text().startsWith(QStringLiteral("Cannot open")))
                    continue;
                shown = InkCount(label);
                QLabel alone(label->text());
                alone.setFont(label->font());
                alone.setPalette(label->palette());
                alone.setWordWrap(label->wordWrap());
                alone.setTextFormat(label->textFormat());
                alone.setContentsMargins(0, 30, 0, 30);
                alone.resize(label->width(), label->height() + 60);
                roomy = InkCount(&alone);
            }
            box->button(QMessageBox::Ok)->click();
        }
    });
    Application->Dispatch([&] { throw EFOpenError(message); });
    ASSERT_GT(roomy, 0) << "no error box with the message showed";
    EXPECT_EQ(shown, roomy) << "the message lost ink at its edges";
}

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

// The whole window in four states of a game: at start, during a run, solved
// and lost. No two controls put ink on the same pixel (the empty Image1
// under the field aside) and no text is cut at its control's edge.
TEST_F(GameWindowTest, NoInkOverlapsAndNoTextIsCutInAnyState)
{
    ShowWindow();
    ExpectNothingOverlapsOrIsCut("start");

    SetProgram("LFFLFL.F");
    Form1->SpeedButton1->click();
    for (int tick = 0; tick < 3; ++tick)
        Form1->Timer1Timer();
    ExpectNothingOverlapsOrIsCut("during a run");

    ReopenWindow();
    SetProgram("LFFLF");
    Form1->SpeedButton1->click();
    for (int tick = 0; tick < CommandCount; ++tick)
        Form1->Timer1Timer();
    ExpectNothingOverlapsOrIsCut("solved");

    ReopenWindow();
    SetProgram("F");
    Form1->SpeedButton1->click();
    for (int tick = 0; tick < CommandCount; ++tick)
        Form1->Timer1Timer();
    ASSERT_TRUE(Form1->Label8->Visible());
    ExpectNothingOverlapsOrIsCut("lost");
}
