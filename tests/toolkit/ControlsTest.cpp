// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The controls: combo box, speed button, track bar, label and memo, each
// against the behaviour the game relies on.
#include "ActiveWindow.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TSpeedButton.h"
#include "TTrackBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every control sits on a shown window; a handler error fails the test.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application->SetErrorReporter([](const std::string&, const std::string& message) {
            ADD_FAILURE() << "unexpected handler error: " << message;
        });
        form_ = std::make_unique<TForm>();
        form_->SetClientWidth(400);
        form_->SetClientHeight(300);
        form_->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        form_.reset();
        Application->SetErrorReporter({});
    }

    // A pixel of a control as it is drawn on the screen.
    static QRgb PixelOf(QWidget& widget, QPoint at) { return widget.grab().toImage().pixel(at) | 0xFF000000u; }

    std::unique_ptr<TForm> form_;
};

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Click(QWidget& widget, QPoint releaseAt)
{
    SendMouse(widget, QEvent::MouseButtonPress, widget.rect().center(), Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, releaseAt, Qt::NoButton);
}

void SendKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

bool IsGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

// A 24-bit bottom-up BMP file of the given rows (top row first).
void WriteBmp(const QString& path, const std::vector<std::vector<QRgb>>& rows)
{
    const int height = int(rows.size());
    const int width = int(rows.front().size());
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t dataSize = std::uint32_t(stride * height);
    std::vector<unsigned char> bytes(54 + dataSize, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, std::uint32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = &bytes[54 + std::size_t(stride) * (height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<unsigned char>(qBlue(rows[y][x]));
            row[3 * x + 1] = static_cast<unsigned char>(qGreen(rows[y][x]));
            row[3 * x + 2] = static_cast<unsigned char>(qRed(rows[y][x]));
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// ---------------------------------------------------------------------------
// Combo box

class ControlsComboBoxTest : public ControlsTest {
protected:
    TComboBox& AddBox()
    {
        auto* box = new TComboBox(form_.get());
        box->setGeometry(10, 10 + 25 * int(form_->findChildren<TComboBox*>().size() - 1), 85, 20);
        box->show();
        return *box;
    }
    static void AddCommands(TComboBox& box)
    {
        for (const char* item : {"   ", "krok vpřed", "otočit doleva"})
            box.AddItem(item);
    }
};

// A new box is an editable drop-down with nothing selected and an empty
// field, and adding the items does not select one.
TEST_F(ControlsComboBoxTest, StartsEditableWithNothingSelectedEvenAfterItemsAreAdded)
{
    TComboBox& box = AddBox();
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "");

    AddCommands(box);
    EXPECT_EQ(box.ItemCount(), 3);
    EXPECT_EQ(box.Item(2), "otočit doleva");
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(box.lineEdit()->text(), "");
}

// ItemIndex selects an item and its text shows in the field; -1 empties it.
TEST_F(ControlsComboBoxTest, ItemIndexSelectsAndShowsTheItem)
{
    TComboBox& box = AddBox();
    AddCommands(box);
    struct Case {
        int index;
        int expectedIndex;
        std::string expectedText;
    };
    for (const Case& c :
         std::vector<Case>{{1, 1, "krok vpřed"}, {0, 0, "   "}, {2, 2, "otočit doleva"}, {-1, -1, ""}}) {
        box.SetItemIndex(c.index);
        EXPECT_EQ(box.ItemIndex(), c.expectedIndex) << c.index;
        EXPECT_EQ(box.Text(), c.expectedText) << c.index;
    }
}

// A box that asks for a drop-down arrow of its own width gets it at its
// right edge inside the one-pixel frame, and its text field takes the rest:
// with a 16-pixel arrow the longest command fits an 85-pixel box whole, and
// a picked item is shown from its first letter, not scrolled to its end. A
// box that asks for nothing is laid out as the style lays out Qt's own.
TEST_F(ControlsComboBoxTest, ArrowWidthLeavesTheRestOfTheBoxToTheTextField)
{
    auto* slim = new TComboBox(form_.get());
    slim->SetArrowWidth(16);
    slim->setGeometry(10, 10, 85, 20);
    slim->show();
    AddCommands(*slim);
    slim->SetItemIndex(2);
    QLineEdit& field = *slim->lineEdit();
    EXPECT_EQ(field.geometry(), QRect(1, 1, 85 - 2 - 16, 18));
    EXPECT_EQ(field.cursorPosition(), 0);
    // A line edit keeps two pixels of margin on each side of its text.
    EXPECT_GE(field.width(), field.fontMetrics().horizontalAdvance("otočit doleva") + 4);

    TComboBox& plain = AddBox();
    QComboBox qts(form_.get());
    qts.setEditable(true);
    qts.setGeometry(plain.geometry());
    qts.show();
    EXPECT_EQ(plain.lineEdit()->geometry(), qts.lineEdit()->geometry());
    EXPECT_NE(plain.lineEdit()->geometry(), field.geometry()) << "the style's arrow is not 16 pixels wide";
}

// Adding an item keeps a selection that was made.
TEST_F(ControlsComboBoxTest, AddingAnItemKeepsTheSelection)
{
    TComboBox& box = AddBox();
    AddCommands(box);
    box.SetItemIndex(2);
    box.AddItem("more");
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.Text(), "otočit doleva");
}

// The colour fills the text field exactly, starting with the desktop's
// edit-field colour.
TEST_F(ControlsComboBoxTest, ColourFillsTheTextFieldExactly)
{
    TComboBox& box = AddBox();
    AddCommands(box);
    const QPoint inField = box.lineEdit()->geometry().center();
    EXPECT_EQ(box.Color(), clWindow);
    EXPECT_EQ(PixelOf(box, inField), ToQColor(clWindow).rgb());

    struct Case {
        TColor colour;
        QRgb expected;
    };
    for (const Case& c : {Case{clYellow, qRgb(255, 255, 0)}, Case{clWhite, qRgb(255, 255, 255)},
                          Case{RGBColor(0, 160, 130), qRgb(0, 160, 130)}}) {
        box.SetColor(c.colour);
        EXPECT_EQ(box.Color(), c.colour);
        EXPECT_EQ(PixelOf(box, inField), c.expected) << std::hex << c.colour;
    }
}

// The hint shows only with ShowHint on, and goes after 2500 ms.
TEST_F(ControlsComboBoxTest, HintShowsOnlyWithShowHint)
{
    TComboBox& box = AddBox();
    const std::string hint = "Zvolte jeden ze dvou nabízených příkazů";
    box.SetHint(hint);
    EXPECT_TRUE(box.toolTip().isEmpty());
    box.SetShowHint(true);
    EXPECT_EQ(box.toolTip().toStdString(), hint);
    EXPECT_EQ(box.toolTipDuration(), 2500);
    box.SetShowHint(false);
    EXPECT_TRUE(box.toolTip().isEmpty());
    EXPECT_EQ(box.Hint(), hint);
}

// Tab walks the window's controls in creation order, memos, slider and
// speed button first, then the boxes created later in the order they were
// made; labels are no tab stops.
TEST_F(ControlsComboBoxTest, NewBoxesJoinTheEndOfTheTabOrder)
{
    auto* memo1 = new TMemo(form_.get());
    auto* memo2 = new TMemo(form_.get());
    auto* slider = new TTrackBar(form_.get());
    new TLabel(form_.get());
    auto* button = new TSpeedButton(form_.get());
    std::vector<QWidget*> expected{memo1, memo2, slider, button};
    for (int k = 0; k < 4; ++k)
        expected.push_back(&AddBox());
    for (QWidget* w : form_->findChildren<QWidget*>())
        w->show();
    MakeActiveWindow(form_.get());

    memo1->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), memo1);
    std::vector<QWidget*> visited{memo1};
    for (std::size_t i = 1; i < expected.size() + 1; ++i) {
        SendKey(*QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // An editable box takes focus in its text field.
        while (focused != nullptr && focused->parentWidget() != form_.get())
            focused = focused->parentWidget();
        visited.push_back(focused);
    }
    expected.push_back(memo1); // and round again
    EXPECT_EQ(visited, expected);
}

// The arrow keys choose the neighbouring item; an empty box counts as
// standing on the first item, so Down shows the second and Up the first.
TEST_F(ControlsComboBoxTest, ArrowKeysMoveFromTheFirstItemWhenNothingIsChosen)
{
    struct Case {
        int from;
        int key;
        int to;
    };
    for (const Case& c :
         {Case{-1, Qt::Key_Down, 1}, Case{-1, Qt::Key_Up, 0}, Case{0, Qt::Key_Down, 1}, Case{1, Qt::Key_Down, 2},
          Case{2, Qt::Key_Down, 2}, Case{2, Qt::Key_Up, 1}, Case{0, Qt::Key_Up, 0}}) {
        TComboBox& box = AddBox();
        AddCommands(box);
        box.SetItemIndex(c.from);
        SendKey(box, c.key);
        EXPECT_EQ(box.ItemIndex(), c.to) << "from " << c.from << (c.key == Qt::Key_Down ? " Down" : " Up");
        EXPECT_EQ(box.Text(), box.Item(c.to));
        delete &box;
    }
}

// ---------------------------------------------------------------------------
// Speed button

class ControlsSpeedButtonTest : public ControlsTest {
protected:
    static constexpr QRgb Key = qRgb(255, 0, 255);
    static constexpr QRgb Green = qRgb(0, 160, 0);
    static constexpr int GlyphSize = 12;

    // A 12 x 12 glyph: a key-coloured border two pixels wide around a green
    // square; the lower-left pixel carries the key colour.
    QString WriteGlyph()
    {
        std::vector<std::vector<QRgb>> rows(GlyphSize, std::vector<QRgb>(GlyphSize, Key));
        for (int y = 2; y < GlyphSize - 2; ++y)
            for (int x = 2; x < GlyphSize - 2; ++x)
                rows[y][x] = Green;
        const QString path = dir_.filePath("glyph.bmp");
        WriteBmp(path, rows);
        return path;
    }

    TSpeedButton& AddButton(int left)
    {
        auto* button = new TSpeedButton(form_.get());
        button->setGeometry(left, 10, 28, 28);
        button->show();
        return *button;
    }

    // The glyph sits centred: its pixel (gx, gy) lands here on the button.
    static QPoint OnButton(int gx, int gy) { return {(28 - GlyphSize) / 2 + gx, (28 - GlyphSize) / 2 + gy}; }

    QTemporaryDir dir_;
};

// Where the glyph has its lower-left pixel's colour, the button face shows
// as on a button without a glyph; the rest of the glyph is drawn as it is.
TEST_F(ControlsSpeedButtonTest, GlyphKeyColourShowsTheButtonFace)
{
    TSpeedButton& plain = AddButton(10);
    TSpeedButton& button = AddButton(50);
    button.LoadGlyph(WriteGlyph().toStdString());
    EXPECT_EQ(button.Glyph().Width(), GlyphSize);

    const QImage face = plain.grab().toImage();
    const QImage drawn = button.grab().toImage();
    for (const QPoint glyphPoint : {QPoint(0, 0), QPoint(1, 5), QPoint(0, GlyphSize - 1), QPoint(GlyphSize - 1, 3)}) {
        const QPoint at = OnButton(glyphPoint.x(), glyphPoint.y());
        EXPECT_NE(drawn.pixel(at) | 0xFF000000u, Key) << at.x() << "," << at.y();
        EXPECT_EQ(drawn.pixel(at), face.pixel(at)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(drawn.pixel(OnButton(6, 6)) | 0xFF000000u, Green);
}

// A disabled button draws its glyph in greys only: no pixel keeps the
// glyph's colour, and the glyph's area differs from the enabled picture.
TEST_F(ControlsSpeedButtonTest, DisabledShowsTheGlyphGreyed)
{
    TSpeedButton& button = AddButton(10);
    button.LoadGlyph(WriteGlyph().toStdString());
    const QImage enabled = button.grab().toImage();
    button.SetEnabled(false);
    const QImage disabled = button.grab().toImage();

    const QRgb centre = disabled.pixel(OnButton(6, 6));
    EXPECT_NE(centre, enabled.pixel(OnButton(6, 6)));
    EXPECT_TRUE(IsGrey(centre)) << std::hex << centre;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            ASSERT_NE(disabled.pixel(x, y) | 0xFF000000u, Green) << x << "," << y;
}

// A click is a press and a release inside an enabled button; a disabled
// button ignores it.
TEST_F(ControlsSpeedButtonTest, ClickIsReleaseInsideAnEnabledButton)
{
    struct Case {
        const char* name;
        bool enabled;
        QPoint releaseAt;
        int clicks;
    };
    for (const Case& c : {Case{"inside", true, {14, 14}, 1}, Case{"outside", true, {40, 14}, 0},
                          Case{"disabled", false, {14, 14}, 0}}) {
        TSpeedButton& button = AddButton(10);
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        button.SetEnabled(c.enabled);
        Click(button, c.releaseAt);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        delete &button;
    }
}

// Every mouse move over the button calls OnMouseMove, without a button
// held as well as with one.
TEST_F(ControlsSpeedButtonTest, EveryMouseMoveCallsOnMouseMove)
{
    TSpeedButton& button = AddButton(10);
    int moves = 0;
    button.OnMouseMove = [&] { ++moves; };
    SendMouse(button, QEvent::MouseMove, {3, 3}, Qt::NoButton);
    SendMouse(button, QEvent::MouseMove, {4, 3}, Qt::NoButton);
    SendMouse(button, QEvent::MouseMove, {5, 3}, Qt::NoButton);
    EXPECT_EQ(moves, 3);
    SendMouse(button, QEvent::MouseButtonPress, {5, 3}, Qt::LeftButton);
    SendMouse(button, QEvent::MouseMove, {6, 3}, Qt::LeftButton);
    EXPECT_EQ(moves, 4);
}

// A glyph that cannot be read leaves the previous one in place.
TEST_F(ControlsSpeedButtonTest, FailedGlyphLoadKeepsTheOldGlyph)
{
    TSpeedButton& button = AddButton(10);
    button.LoadGlyph(WriteGlyph().toStdString());
    const QImage before = button.grab().toImage();
    EXPECT_ANY_THROW(button.LoadGlyph(dir_.filePath("missing.bmp").toStdString()));
    EXPECT_EQ(button.Glyph().Width(), GlyphSize);
    EXPECT_EQ(button.grab().toImage(), before);
}

// Tab reaches a button; there Space or Enter presses it through OnClick,
// as a click does.
TEST_F(ControlsSpeedButtonTest, SpaceOrEnterPressesTheFocusedButton)
{
    MakeActiveWindow(form_.get());
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        TSpeedButton& button = AddButton(10);
        EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus);
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        button.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button.hasFocus());
        SendKey(button, key);
        EXPECT_EQ(clicks, 1) << "key " << std::hex << key;
        delete &button;
    }
}

// A click presses the button but leaves the keyboard focus where it was,
// in the box the pupil was typing in.
TEST_F(ControlsSpeedButtonTest, ClickLeavesTheFocusWhereItWas)
{
    MakeActiveWindow(form_.get());
    auto* box = new TComboBox(form_.get());
    box->setGeometry(100, 10, 85, 20);
    box->show();
    box->setFocus(Qt::TabFocusReason);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    TSpeedButton& button = AddButton(10);
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    Click(button, {14, 14});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

// The focused button shows a dotted black ring two pixels inside its edge:
// every other pixel of the ring, starting at its corners.
TEST_F(ControlsSpeedButtonTest, FocusedButtonShowsADottedRing)
{
    MakeActiveWindow(form_.get());
    TSpeedButton& button = AddButton(10);
    button.LoadGlyph(WriteGlyph().toStdString());
    const QRect ring(2, 2, 24, 24);
    auto onRing = [&](int x, int y) {
        const bool column = (x == ring.left() || x == ring.right()) && y >= ring.top() && y <= ring.bottom();
        const bool row = (y == ring.top() || y == ring.bottom()) && x >= ring.left() && x <= ring.right();
        return column || row;
    };
    auto black = [](const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) == 0; };

    const QImage unfocused = button.grab().toImage();
    button.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button.hasFocus());
    const QImage focused = button.grab().toImage();
    int wrong = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x) {
            if (onRing(x, y)) {
                const bool dot = ((x - ring.left()) + (y - ring.top())) % 2 == 0;
                wrong += black(focused, x, y) != dot;
                wrong += black(unfocused, x, y);
            } else {
                wrong += focused.pixel(x, y) != unfocused.pixel(x, y);
            }
        }
    EXPECT_EQ(wrong, 0);
}

// ---------------------------------------------------------------------------
// Track bar

class ControlsTrackBarTest : public ControlsTest {
protected:
    TTrackBar& AddTrackBar()
    {
        auto* bar = new TTrackBar(form_.get());
        bar->setGeometry(10, 10, 97, 45);
        bar->show();
        return *bar;
    }
};

// A new slider: horizontal, 0 to 10 at 0, a tick below every position,
// steps of 1 and pages of 2, reachable with Tab.
TEST_F(ControlsTrackBarTest, StartsAtZeroOfZeroToTenWithATickAtEveryPosition)
{
    TTrackBar& bar = AddTrackBar();
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.orientation(), Qt::Horizontal);
    EXPECT_EQ(bar.tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(bar.tickInterval(), 1);
    EXPECT_EQ(bar.singleStep(), 1);
    EXPECT_EQ(bar.pageStep(), 2);
    EXPECT_TRUE(bar.focusPolicy() & Qt::TabFocus);
}

// Right and Down move one position up, Left and Up one down; Page Down
// two up, Page Up two down; Home and End go to the ends; nothing passes
// the range.
TEST_F(ControlsTrackBarTest, KeysMoveByOneAndPagesByTwo)
{
    TTrackBar& bar = AddTrackBar();
    struct Case {
        const char* name;
        int key;
        int from;
        int to;
    };
    for (const Case& c :
         {Case{"Right", Qt::Key_Right, 4, 5}, Case{"Left", Qt::Key_Left, 4, 3}, Case{"Down", Qt::Key_Down, 4, 5},
          Case{"Up", Qt::Key_Up, 4, 3}, Case{"PageDown", Qt::Key_PageDown, 4, 6}, Case{"PageUp", Qt::Key_PageUp, 4, 2},
          Case{"Home", Qt::Key_Home, 4, 0}, Case{"End", Qt::Key_End, 4, 10},
          Case{"Right at the end", Qt::Key_Right, 10, 10}, Case{"PageUp near the start", Qt::Key_PageUp, 1, 0}}) {
        bar.SetPosition(c.from);
        SendKey(bar, c.key);
        EXPECT_EQ(bar.Position(), c.to) << c.name;
    }
}

// OnChange comes after every change of Position, by code or by key, and
// sees the new position; setting the same position is no change.
TEST_F(ControlsTrackBarTest, OnChangeFollowsEveryChange)
{
    TTrackBar& bar = AddTrackBar();
    std::vector<int> seen;
    bar.OnChange = [&] { seen.push_back(bar.Position()); };
    bar.SetPosition(3);
    SendKey(bar, Qt::Key_Right);
    bar.SetPosition(4);
    SendKey(bar, Qt::Key_PageDown);
    bar.SetPosition(42);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 6, 10}));
}

// ---------------------------------------------------------------------------
// Label

// The label's size follows its caption and its font.
TEST_F(ControlsTest, LabelSizeFollowsCaptionAndFont)
{
    auto* label = new TLabel(form_.get());
    label->SetCaption("Sled");
    const QSize shortCaption = label->size();
    label->SetCaption("Sled povelů");
    const QSize longCaption = label->size();
    EXPECT_GT(longCaption.width(), shortCaption.width());
    EXPECT_EQ(longCaption.height(), shortCaption.height());

    TFont font = label->Font();
    font.Size = 12;
    font.Bold = true;
    label->SetFont(font);
    EXPECT_GT(label->Width(), longCaption.width());
    EXPECT_GT(label->Height(), longCaption.height());
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(label->Caption(), "Sled povelů");
}

// A window built from stored properties fits its labels once loading ends
// (after OnCreate, even one that fails): each then has the size of a label
// given its last caption and font on a window that is not loading, and a
// label asked for its size while loading fits first. A label freed while
// loading is not fitted afterwards.
TEST_F(ControlsTest, LabelOnALoadingWindowHasTheSizeOfItsLastCaptionAndFont)
{
    struct LoadingForm : TForm {
        LoadingForm() { BeginLoading(); }
    };
    TFont big = form_->Font();
    big.Size = 12;
    big.Bold = true;
    // The same label fitted at once, on the shown window.
    auto fitted = [&](const std::string& caption, const std::optional<TFont>& font) {
        auto* label = new TLabel(form_.get());
        if (font)
            label->SetFont(*font);
        label->SetCaption(caption);
        const QSize size = label->size();
        delete label;
        return size;
    };

    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "OnCreate fails" : "OnCreate runs through");
        int errors = 0;
        Application->SetErrorReporter([&](const std::string&, const std::string&) { ++errors; });
        LoadingForm form;
        EXPECT_TRUE(form.Loading());
        auto* stored = new TLabel(&form);
        stored->SetCaption("Label1");
        auto* freed = new TLabel(&form);
        freed->SetCaption("Label2");
        auto* asked = new TLabel(&form);
        asked->SetCaption("Sled");
        EXPECT_EQ(asked->Width(), fitted("Sled", std::nullopt).width());
        EXPECT_EQ(asked->Height(), fitted("Sled", std::nullopt).height());
        form.OnCreate = [&] {
            stored->SetFont(big);
            stored->SetCaption("Váš úkol:");
            asked->SetCaption("Sled povelů");
            delete freed;
            if (failing)
                throw Exception("Bitmap image is not valid");
        };
        form.AfterConstruction();
        EXPECT_EQ(errors, failing ? 1 : 0);
        EXPECT_FALSE(form.Loading());
        EXPECT_EQ(stored->size(), fitted("Váš úkol:", big));
        EXPECT_EQ(asked->size(), fitted("Sled povelů", std::nullopt));
        // After loading, a label follows every change at once again.
        stored->SetCaption("Váš úkol: dlouhý");
        EXPECT_EQ(stored->size(), fitted("Váš úkol: dlouhý", big));
    }
}

// A label takes the window's font, and paints only its caption: around the
// letters the window's colour shows, the letters in the font's colour.
TEST_F(ControlsTest, LabelDrawsItsCaptionOverTheWindow)
{
    form_->SetColor(RGBColor(250, 250, 170));
    auto* label = new TLabel(form_.get());
    EXPECT_EQ(label->Font(), form_->Font());
    TFont font = label->Font();
    font.Color = clRed;
    label->SetFont(font);
    label->SetCaption(" HH");
    label->move(20, 20);
    label->show();

    const QImage window = form_->grab().toImage();
    EXPECT_EQ(window.pixel(label->geometry().topLeft() + QPoint(1, 1)) | 0xFF000000u, qRgb(250, 250, 170));
    bool redLetters = false;
    for (int y = label->y(); y < label->y() + label->height(); ++y)
        for (int x = label->x(); x < label->x() + label->width(); ++x)
            redLetters = redLetters || (qRed(window.pixel(x, y)) > 200 && qGreen(window.pixel(x, y)) < 100);
    EXPECT_TRUE(redLetters);
}

// ---------------------------------------------------------------------------
// Memo

// Lines are paragraphs: Add appends one, SetText replaces them all, and the
// text joins them with "\n".
TEST_F(ControlsTest, MemoLinesAreParagraphs)
{
    auto* memo = new TMemo(form_.get());
    EXPECT_EQ(memo->Lines().Count(), 0);
    memo->Lines().Add("first");
    EXPECT_EQ(memo->Lines().Count(), 1);
    memo->Lines().Add(" ");
    memo->Lines().Add("third");
    EXPECT_EQ(memo->Lines().Count(), 3);
    EXPECT_EQ(memo->Lines()[0], "first");
    EXPECT_EQ(memo->Lines()[1], " ");
    EXPECT_EQ(memo->Lines()[2], "third");
    EXPECT_EQ(memo->Text(), "first\n \nthird");
    EXPECT_ANY_THROW(memo->Lines()[3]);

    memo->SetText("Právě jste přerušili sled povelů.");
    EXPECT_EQ(memo->Lines().Count(), 1);
    EXPECT_EQ(memo->Lines()[0], "Právě jste přerušili sled povelů.");
    memo->SetText("a\nb");
    EXPECT_EQ(memo->Lines().Count(), 2);
    memo->Lines().Clear();
    EXPECT_EQ(memo->Lines().Count(), 0);
}

// Undo takes back what the user typed, never the lines the program added.
TEST_F(ControlsTest, UndoInAMemoKeepsTheLinesTheProgramAdded)
{
    auto* memo = new TMemo(form_.get());
    memo->show();
    memo->setFocus();
    const auto press = [memo](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(memo, &event);
    };
    const auto undo = [&press] { press(Qt::Key_Z, Qt::ControlModifier, {}); };
    memo->Lines().Add("Váš úkol:");
    memo->Lines().Add("krok vpřed");
    undo();
    EXPECT_EQ(memo->Text(), "Váš úkol:\nkrok vpřed");

    memo->moveCursor(QTextCursor::Start);
    press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    ASSERT_EQ(memo->Lines()[0], "xVáš úkol:");
    undo();
    EXPECT_EQ(memo->Text(), "Váš úkol:\nkrok vpřed") << "what was typed is taken back";
    undo();
    EXPECT_EQ(memo->Text(), "Váš úkol:\nkrok vpřed");
}

// A memo is editable, wraps a long line at its width and shows no scroll
// bar; the wrapped line still counts as one.
TEST_F(ControlsTest, MemoWrapsAtItsWidthWithoutScrollBars)
{
    auto* memo = new TMemo(form_.get());
    memo->setGeometry(10, 10, 120, 200);
    memo->show();
    memo->SetText("Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost.");
    QCoreApplication::processEvents();
    memo->grab(); // lays the text out

    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->Lines().Count(), 1);
    EXPECT_GT(memo->document()->firstBlock().layout()->lineCount(), 1);
}

// A memo filled while its window loads (its text set, paragraphs added,
// its size and font changed in OnCreate) shows, once the window is up,
// exactly what a memo filled on a shown window shows: the same lines in
// the same places, and it follows later changes. Also when OnCreate shows
// the window itself before it is done.
TEST_F(ControlsTest, MemoFilledWhileItsWindowLoadsShowsWhatAFilledMemoShows)
{
    struct LoadingForm : TForm {
        LoadingForm() { BeginLoading(); }
    };
    const std::vector<std::string> paragraphs = {
        "Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost.",
        " ",
        "Psa však šlo naučit jen dva elementární povely:",
        "- otočit doleva",
        "Pokud bude Vámi napsaný sled povelů správný, pes najde svou kost, jinak zůstane stát.",
    };
    TFont blue = form_->Font();
    blue.Color = clBlue;
    auto fill = [&](TMemo& memo) {
        memo.SetFont(blue);
        memo.SetText(paragraphs.front());
        for (std::size_t i = 1; i < paragraphs.size(); ++i)
            memo.Lines().Add(paragraphs[i]);
    };
    auto* reference = new TMemo(form_.get());
    reference->setGeometry(10, 10, 150, 200);
    reference->show();
    fill(*reference);
    QCoreApplication::processEvents();
    const QImage expected = reference->grab().toImage();
    reference->Lines().Add("a line more");
    QCoreApplication::processEvents();
    const QImage expectedAfter = reference->grab().toImage();

    for (const bool shownInOnCreate : {false, true}) {
        SCOPED_TRACE(shownInOnCreate ? "shown in OnCreate" : "shown after loading");
        LoadingForm form;
        form.SetClientWidth(400);
        form.SetClientHeight(300);
        auto* memo = new TMemo(&form);
        memo->setGeometry(10, 10, 90, 60);
        memo->SetText("Memo1");
        form.OnCreate = [&] {
            memo->setGeometry(10, 10, 150, 200);
            if (shownInOnCreate) {
                form.show();
                QCoreApplication::processEvents();
            }
            fill(*memo);
        };
        form.AfterConstruction();
        form.show();
        QCoreApplication::processEvents();
        // The reference has no text cursor showing: a memo without the focus.
        memo->clearFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(memo->grab().toImage(), expected);
        memo->Lines().Add("a line more");
        QCoreApplication::processEvents();
        EXPECT_EQ(memo->grab().toImage(), expectedAfter);
    }
}

// A memo starts with the window's font; a font's colour is the text colour.
TEST_F(ControlsTest, MemoFontColourIsTheTextColour)
{
    auto* memo = new TMemo(form_.get());
    EXPECT_EQ(memo->Font(), form_->Font());
    TFont font = memo->Font();
    font.Color = clBlue;
    memo->SetFont(font);
    EXPECT_EQ(memo->Font().Color, clBlue);
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(memo->font(), font.ToQFont());
}

} // namespace
