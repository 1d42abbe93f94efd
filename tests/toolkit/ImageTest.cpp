// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The image control: what it shows of its picture, what shows around it, and
// how drawing on it finds a picture to draw on.
#include "BmpBuilder.h"
#include "Graphics.h"
#include "TImage.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The form behind the control paints stripes of its own, so that a control
// filling its background with any flat colour would show.
QRgb FormPixel(int x, int)
{
    return x % 3 == 0 ? 0xFF3050A0 : 0xFFFAFAAA;
}

// What the expected pictures below give where the form should show through.
constexpr QRgb FormShows = 0;

class StripedForm : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int x = 0; x < width(); ++x)
            painter.fillRect(QRect(x, 0, 1, height()), QColor::fromRgb(FormPixel(x, 0)));
    }
};

// A 30 x 20 sprite whose every pixel differs from its neighbours and from
// the form: red grows to the right, green downwards.
QRgb SpritePixel(int x, int y)
{
    return qRgb(40 + 5 * x, 30 + 7 * y, 200);
}

std::vector<std::uint8_t> SpriteFile()
{
    BmpFile f;
    f.width = 30;
    f.height = -20; // top row first
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            const QRgb p = SpritePixel(x, y);
            f.data.push_back(std::uint8_t(qBlue(p)));
            f.data.push_back(std::uint8_t(qGreen(p)));
            f.data.push_back(std::uint8_t(qRed(p)));
        }
        f.data.insert(f.data.end(), 2, 0); // 90 bytes padded to 92
    }
    return BuildBmp(f);
}

class CountPaints : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class ImageOnForm : public testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<StripedForm>();
        form_->resize(120, 90);
        image_ = new TImage(form_.get());
        image_->SetTop(10);
        image_->SetLeft(20);
        image_->SetWidth(50);
        image_->SetHeight(50);
    }

    std::string SpritePath()
    {
        const QString path = dir_.path() + "/pes dolu.bmp";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const std::vector<std::uint8_t> bytes = SpriteFile();
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path.toStdString();
    }

    // Compares the whole form, pixel by pixel, with what should show at
    // each point of the image control (in the control's coordinates).
    // By default the form is painted afresh (grab); pass Shown() to check
    // what the event loop's repaints have put on the screen instead.
    template <class Expected>
    void ExpectForm(Expected expectedInImage, const char* what, QImage shot = QImage())
    {
        if (shot.isNull())
            shot = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(120, 90));
        int wrong = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QPoint inImage(x - image_->Left(), y - image_->Top());
                const bool onControl = QRect(0, 0, 50, 50).contains(inImage);
                const QRgb inControl = onControl ? expectedInImage(inImage.x(), inImage.y()) : FormShows;
                const QRgb want = inControl != FormShows ? inControl : FormPixel(x, y);
                if (shot.pixel(x, y) != want && ++wrong <= 5) {
                    ADD_FAILURE() << what << ": form pixel " << x << "," << y << " is " << std::hex << shot.pixel(x, y)
                                  << ", expected " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }

    // What the shown form has on the screen once the repaints asked for so
    // far are done: only what changed is painted again, as in the program.
    QImage Shown()
    {
        QApplication::sendPostedEvents();
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(form_.get(), &request);
        return form_->screen()->grabWindow(form_->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> form_;
    TImage* image_ = nullptr;
};

} // namespace

// A picture smaller than the control shows at its own size from the
// control's top-left corner; the rest of the control shows the form behind.
TEST_F(ImageOnForm, SmallSpriteShowsAtTopLeftAndTheFormShowsAroundIt)
{
    image_->Picture().LoadFromFile(SpritePath());
    ExpectForm([](int x, int y) { return x < 30 && y < 20 ? SpritePixel(x, y) : FormShows; }, "sprite");
}

// A picture that covers the whole control hides the form behind it; a
// smaller one loaded after it lets the form show again beyond its edge.
TEST_F(ImageOnForm, FormShowsAgainWhenASmallerPictureFollowsACoveringOne)
{
    const std::string sprite = SpritePath();
    form_->show();
    QApplication::processEvents();
    image_->Canvas().Rectangle(0, 0, 50, 50); // a picture of the control's size
    ExpectForm([](int x, int y) -> QRgb { return x == 0 || y == 0 || x == 49 || y == 49 ? 0xFF000000 : 0xFFFFFFFF; },
               "covering picture", Shown());
    image_->Picture().LoadFromFile(sprite);
    ExpectForm([](int x, int y) { return x < 30 && y < 20 ? SpritePixel(x, y) : FormShows; },
               "sprite after a covering picture", Shown());
}

// Drawing on a loaded sprite draws in the sprite's own pixels: a
// Rectangle(0, 0, 50, 50) is cut off at the sprite's edge, so only its top
// and left outline show, and the form still shows beyond the sprite.
TEST_F(ImageOnForm, RectangleOverASmallSpriteIsCutAtTheSpriteEdge)
{
    image_->Picture().LoadFromFile(SpritePath());
    TCanvas& canvas = image_->Canvas();
    canvas.Brush.Color = clRed;
    canvas.Rectangle(0, 0, 50, 50);
    ExpectForm(
        [](int x, int y) -> QRgb {
            if (x >= 30 || y >= 20)
                return FormShows;
            return x == 0 || y == 0 ? 0xFF000000 : 0xFFFF0000;
        },
        "painted sprite");
}

// The first drawing on a control without a picture gives it a white
// picture of the control's size, which then fills the control.
TEST_F(ImageOnForm, CanvasOfAnEmptyPictureGetsABitmapOfTheControlsSize)
{
    image_->SetWidth(40);
    ASSERT_TRUE(image_->Picture().Bitmap().Empty());
    TCanvas& canvas = image_->Canvas();
    EXPECT_EQ(image_->Picture().Bitmap().Width(), 40);
    EXPECT_EQ(image_->Picture().Bitmap().Height(), 50);
    canvas.Brush.Color = RGBColor(180, 180, 180);
    canvas.Rectangle(0, 0, 40, 50);
    image_->SetWidth(50); // the picture keeps its size when the control grows
    ExpectForm(
        [](int x, int y) -> QRgb {
            if (x >= 40)
                return FormShows;
            return x == 0 || y == 0 || x == 39 || y == 49 ? 0xFF000000 : 0xFFB4B4B4;
        },
        "tile");
}

// Drawing on the canvas and loading a picture both make the control paint
// itself again once the event loop runs.
TEST_F(ImageOnForm, DrawingAndLoadingRepaintTheControl)
{
    form_->show();
    QApplication::processEvents();
    CountPaints counter;
    image_->installEventFilter(&counter);
    const std::string sprite = SpritePath();

    image_->Canvas().Rectangle(0, 0, 10, 10);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1) << "after drawing";

    counter.paints = 0;
    image_->Picture().LoadFromFile(sprite);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1) << "after loading";

    counter.paints = 0;
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "with nothing drawn";
}
