// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The window: caption, colour, sizes, alignment at the left of the work
// area, its font, and the canvas that draws on it outside of painting.
#include "TApplication.h"
#include "TForm.h"
#include "TLabel.h"

#include <QApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr TColor Background = RGBColor(250, 250, 170);
constexpr QRgb BackgroundRgb = qRgb(250, 250, 170);

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the condition holds or the time is up; on a
// display with a window manager the frame comes some milliseconds late.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 1000)
{
    for (int waited = 0; !condition() && waited < milliseconds; waited += 10)
        Wait(10);
    return condition();
}

QRgb PixelOf(QWidget& widget, QPoint at)
{
    return widget.grab().toImage().pixel(at) | 0xFF000000u;
}

// Remembers the areas of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application->SetErrorReporter([](const std::string&, const std::string& message) {
            ADD_FAILURE() << "unexpected handler error: " << message;
        });
        form_ = std::make_unique<TForm>();
        form_->SetClientWidth(300);
        form_->SetClientHeight(200);
    }
    void TearDown() override
    {
        form_.reset();
        Application->SetErrorReporter({});
    }

    void Show()
    {
        form_->show();
        QCoreApplication::processEvents();
    }

    // A 3 x 3 red square, pixel by pixel: nine drawings, nine reports.
    void DrawSquare(int left = 40, int top = 40)
    {
        TCanvas& canvas = form_->Canvas();
        for (int y = top; y < top + 3; ++y)
            for (int x = left; x < left + 3; ++x)
                canvas.SetPixel(x, y, clRed);
    }

    std::unique_ptr<TForm> form_;
};

// The caption is the window's title.
TEST_F(FormTest, CaptionIsTheWindowTitle)
{
    form_->SetCaption("ANIMACE 1 - Kubraz");
    EXPECT_EQ(form_->Caption(), "ANIMACE 1 - Kubraz");
    EXPECT_EQ(form_->windowTitle(), QString("ANIMACE 1 - Kubraz"));
}

// The window's colour fills its client area exactly, the desktop's dialog
// colour until one is set; the canvas brush follows it.
TEST_F(FormTest, ColourFillsTheClientArea)
{
    Show();
    EXPECT_EQ(form_->Color(), clBtnFace);
    EXPECT_EQ(PixelOf(*form_, {5, 5}), ToQColor(clBtnFace).rgb());

    form_->SetColor(Background);
    EXPECT_EQ(form_->Color(), Background);
    EXPECT_EQ(form_->Canvas().Brush.Color, Background);
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)})
        EXPECT_EQ(PixelOf(*form_, at), BackgroundRgb) << at.x() << "," << at.y();
}

// The client size is the inside of the window; the outer size takes in the
// frame as well and is never smaller.
TEST_F(FormTest, ClientSizeIsTheInsideAndTheOuterSizeHoldsIt)
{
    form_->SetClientWidth(792);
    form_->SetClientHeight(653);
    EXPECT_EQ(form_->ClientWidth(), 792);
    EXPECT_EQ(form_->ClientHeight(), 653);
    EXPECT_EQ(form_->size(), QSize(792, 653));
    Show();
    EXPECT_EQ(form_->Width(), form_->frameGeometry().width());
    EXPECT_EQ(form_->Height(), form_->frameGeometry().height());
    EXPECT_GE(form_->Width(), form_->ClientWidth());
    EXPECT_GE(form_->Height(), form_->ClientHeight());
}

// Aligned left, the window's outer frame stands at the left edge of the
// work area with its full height, its width unchanged - whether aligned
// before or after showing, and whatever position it was given in between.
TEST_F(FormTest, AlignLeftPutsTheWindowAtTheWorkAreasLeftEdgeWithItsHeight)
{
    struct Case {
        const char* name;
        std::function<void(TForm&)> steps;
    };
    const std::vector<Case> cases{
        {"aligned before showing, moved before showing",
         [](TForm& f) {
             f.SetAlign(TAlign::alLeft);
             f.move(120, 80);
             f.show();
         }},
        {"aligned after showing",
         [](TForm& f) {
             f.move(120, 80);
             f.show();
             QCoreApplication::processEvents();
             f.SetAlign(TAlign::alLeft);
         }},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        TForm form;
        form.SetClientWidth(300);
        form.SetClientHeight(200);
        c.steps(form);
        WaitUntil([&] { return form.frameGeometry() == QRect(area.topLeft(), QSize(form.Width(), area.height())); });
        EXPECT_EQ(form.Align(), TAlign::alLeft) << c.name;
        EXPECT_EQ(form.frameGeometry().left(), area.left()) << c.name;
        EXPECT_EQ(form.frameGeometry().top(), area.top()) << c.name;
        EXPECT_EQ(form.Height(), area.height()) << c.name;
        EXPECT_EQ(form.ClientWidth(), 300) << c.name;
    }
}

// Without alignment the window stays where it is put.
TEST_F(FormTest, UnalignedWindowStaysWhereItIsPut)
{
    form_->move(120, 80);
    Show();
    Wait(20);
    EXPECT_EQ(form_->Align(), TAlign::alNone);
    EXPECT_EQ(form_->pos(), QPoint(120, 80));
    EXPECT_EQ(form_->ClientHeight(), 200);
}

// The window's font is the dialog font, Tahoma 8; controls on the window
// and the canvas take it over.
TEST_F(FormTest, WindowFontIsTheDialogFontAndControlsTakeItOver)
{
    const TFont dialogFont{};
    EXPECT_EQ(form_->Font(), dialogFont);
    EXPECT_EQ(form_->Font().Name, "Tahoma");
    EXPECT_EQ(form_->Font().Size, 8);
    EXPECT_EQ(form_->font(), dialogFont.ToQFont());
    EXPECT_EQ(form_->Canvas().Font, dialogFont);
    QWidget child(form_.get());
    EXPECT_EQ(child.font(), dialogFont.ToQFont());

    TFont bigger = dialogFont;
    bigger.Size = 12;
    form_->SetFont(bigger);
    EXPECT_EQ(form_->Font(), bigger);
    EXPECT_EQ(form_->Canvas().Font, bigger);
    EXPECT_EQ(child.font(), bigger.ToQFont());
}

// A font name the game gives the canvas stays there across the window's
// colour changes and repaints.
TEST_F(FormTest, CanvasFontNameStaysUntilChanged)
{
    Show();
    form_->Canvas().Font.Name = "Courier New";
    form_->SetColor(Background);
    form_->Invalidate();
    form_->hide();
    Show();
    EXPECT_EQ(form_->Canvas().Font.Name, "Courier New");
    EXPECT_EQ(form_->Canvas().Font.Size, 8);
}

// The canvas covers the client area; what it draws shows on the window and
// stays through partial repaints, such as a label on the window changing.
TEST_F(FormTest, CanvasDrawingShowsAndSurvivesPartialRepaints)
{
    form_->SetColor(Background);
    auto* label = new TLabel(form_.get());
    label->move(30, 30);
    label->SetCaption("x");
    Show();
    ASSERT_NE(form_->Canvas().Surface(), nullptr);
    EXPECT_EQ(form_->Canvas().Surface()->size(), QSize(300, 200));

    DrawSquare();
    EXPECT_EQ(PixelOf(*form_, {41, 41}), qRgb(255, 0, 0));
    EXPECT_EQ(PixelOf(*form_, {43, 41}), BackgroundRgb);

    label->SetCaption("a caption that reaches over the square");
    label->update();
    QCoreApplication::processEvents();
    label->SetVisible(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(PixelOf(*form_, {41, 41}), qRgb(255, 0, 0));
}

// Drawing outside of painting repaints the touched areas, so they reach the
// screen without anyone asking for a repaint: two places apart drawn in one
// go, and a place drawn after that repaint.
TEST_F(FormTest, CanvasDrawingRepaintsTheTouchedArea)
{
    Show();
    WaitUntil([&] { return form_->windowHandle()->isExposed(); });
    PaintRecorder recorder(form_.get());
    DrawSquare(40, 40);
    DrawSquare(100, 20);
    const QRegion both = QRegion(40, 40, 3, 3) + QRegion(100, 20, 3, 3);
    WaitUntil([&] { return recorder.painted.intersected(both) == both; }, 500);
    EXPECT_EQ(recorder.painted.intersected(both), both);
    EXPECT_FALSE(recorder.painted.contains(QPoint(150, 150)));
    EXPECT_FALSE(recorder.painted.contains(QPoint(70, 30)));

    recorder.painted = QRegion();
    DrawSquare(10, 90);
    WaitUntil([&] { return recorder.painted.contains(QRect(10, 90, 3, 3)); }, 500);
    EXPECT_TRUE(recorder.painted.contains(QRect(10, 90, 3, 3)));
}

// A repaint of the whole window forgets what the canvas drew: Invalidate,
// a new size, being shown again.
TEST_F(FormTest, WholeWindowRepaintForgetsCanvasDrawing)
{
    struct Case {
        const char* name;
        std::function<void(TForm&)> repaint;
    };
    const std::vector<Case> cases{
        {"Invalidate", [](TForm& f) { f.Invalidate(); }},
        {"resize", [](TForm& f) { f.SetClientWidth(320); }},
        {"shown again",
         [](TForm& f) {
             f.hide();
             f.show();
         }},
    };
    form_->SetColor(Background);
    Show();
    for (const Case& c : cases) {
        DrawSquare();
        ASSERT_EQ(PixelOf(*form_, {41, 41}), qRgb(255, 0, 0)) << c.name;
        c.repaint(*form_);
        QCoreApplication::processEvents();
        EXPECT_EQ(PixelOf(*form_, {41, 41}), BackgroundRgb) << c.name;
        EXPECT_EQ(form_->Canvas().Surface()->size(), form_->size()) << c.name;
    }
}

// OnClose runs each time the window is closed, and closing does not delete
// the window.
TEST_F(FormTest, OnCloseRunsOnEveryCloseAndKeepsTheWindow)
{
    int closes = 0;
    form_->OnClose = [&] { ++closes; };
    for (int i = 1; i <= 2; ++i) {
        Show();
        EXPECT_TRUE(form_->close());
        EXPECT_EQ(closes, i);
        EXPECT_FALSE(form_->isVisible());
    }
    EXPECT_FALSE(form_->testAttribute(Qt::WA_DeleteOnClose));
}

// AfterConstruction runs OnCreate once.
TEST_F(FormTest, AfterConstructionRunsOnCreate)
{
    int creates = 0;
    form_->OnCreate = [&] { ++creates; };
    form_->AfterConstruction();
    EXPECT_EQ(creates, 1);
}

} // namespace
