// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The application object: every handler is called through Dispatch, an
// error escaping one is shown in one error box and the program goes on,
// at most one box is open at a time, and closing the main window under an
// open box ends the program cleanly. Every start-up registers the game's
// text face once.
#include "OpenBoxes.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TSpeedButton.h"
#include "TTimer.h"
#include "TTrackBar.h"
#include "TextFace.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Report {
    std::string title;
    std::string message;
    bool operator==(const Report&) const = default;
};

// The program's arguments, for the application of each test.
int programArgc = 0;
char** programArgv = nullptr;

// Each test has an application of its own, started as main starts the
// game's and destroyed at its end, so one test's run leaves nothing behind
// for the next and every test also takes Qt down as the game does.
class ApplicationTest : public testing::Test {
protected:
    ApplicationTest()
    {
        Application->Initialize(programArgc, programArgv);
        RegisterTextFace();
    }

    void RecordErrors()
    {
        Application->SetErrorReporter([this](const std::string& title, const std::string& message) {
            reports_.push_back({title, message});
        });
    }

    TApplication application_;
    std::vector<Report> reports_;
};

// Ends a loop that would otherwise hang the test run, and says so.
class Watchdog {
public:
    explicit Watchdog(int milliseconds)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            fired_ = true;
            for (QMessageBox* box : OpenBoxes())
                box->reject();
            QCoreApplication::exit(99);
        });
        timer_.start(milliseconds);
    }
    bool Fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// The title is the program's file name until one is set.
TEST_F(ApplicationTest, TitleIsTheProgramNameUntilSet)
{
    const std::string programName =
        std::filesystem::path(QCoreApplication::applicationFilePath().toStdString()).stem().string();
    EXPECT_EQ(Application->Title(), programName);
    EXPECT_EQ(programName, "toolkit_application_tests");
    Application->SetTitle("Kubraz");
    EXPECT_EQ(Application->Title(), "Kubraz");
}

// An error escaping a handler is reported once, captioned with the title
// and with the error's message exactly; the next handler runs as usual.
TEST_F(ApplicationTest, HandlerErrorIsReportedOnceAndTheNextHandlerRuns)
{
    RecordErrors();
    const std::string message = "Cannot open file \"/tmp/x/pes dolu.bmp\". No such file or directory";
    bool after = false;
    Application->Dispatch([&] {
        throw EFOpenError(message);
        after = true; // never reached: the error ends the handler
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(reports_, (std::vector<Report>{{Application->Title(), message}}));

    bool nextRan = false;
    Application->Dispatch([&] { nextRan = true; });
    EXPECT_TRUE(nextRan);
    EXPECT_EQ(reports_.size(), 1u);
}

// Every kind of event handler the game has reaches it through Dispatch, so
// an error in any of them is reported and goes no further.
TEST_F(ApplicationTest, EveryEventHandlerIsCalledThroughDispatch)
{
    RecordErrors();
    TForm form;
    form.show();
    auto* button = new TSpeedButton(&form);
    button->setGeometry(0, 0, 28, 28);
    auto* bar = new TTrackBar(&form);
    auto* timer = new TTimer(&form);
    timer->SetEnabled(false);
    timer->SetInterval(10);
    auto fail = [](const char* what) { return [what] { throw Exception(what); }; };
    button->OnClick = fail("OnClick");
    button->OnMouseMove = fail("OnMouseMove");
    bar->OnChange = fail("OnChange");
    timer->OnTimer = fail("OnTimer");
    form.OnCreate = fail("OnCreate");
    form.OnClose = fail("OnClose");

    auto mouse = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    };
    struct Case {
        const char* handler;
        std::function<void()> trigger;
    };
    const std::vector<Case> cases{
        {"OnClick",
         [&] {
             button->OnMouseMove = nullptr;
             mouse(QEvent::MouseButtonPress, Qt::LeftButton);
             mouse(QEvent::MouseButtonRelease, Qt::NoButton);
         }},
        {"OnMouseMove",
         [&] {
             button->OnMouseMove = fail("OnMouseMove");
             mouse(QEvent::MouseMove, Qt::NoButton);
         }},
        {"OnChange", [&] { bar->SetPosition(1); }},
        {"OnTimer",
         [&] {
             QEventLoop loop;
             timer->OnTimer = [&] {
                 timer->SetEnabled(false);
                 loop.quit();
                 throw Exception("OnTimer");
             };
             timer->SetEnabled(true);
             loop.exec();
         }},
        {"OnCreate", [&] { form.AfterConstruction(); }},
        {"OnClose", [&] { form.close(); }},
    };
    for (const Case& c : cases) {
        reports_.clear();
        c.trigger();
        EXPECT_EQ(reports_, (std::vector<Report>{{Application->Title(), c.handler}})) << c.handler;
    }
    EXPECT_FALSE(form.isVisible()); // the failing OnClose did not stop the close
}

// With the real box: one modal box with a critical icon, the title as its
// caption, the message exactly as text (no markup), one OK button; pressing
// OK closes it and the handler's caller goes on.
TEST_F(ApplicationTest, ErrorBoxShowsTitleMessageCriticalIconAndOneOkButton)
{
    Application->SetTitle("Kubraz");
    Watchdog watchdog(3000);
    std::size_t boxes = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::size_t buttons = 0;
    bool modal = false;
    bool openDuring = false;
    QTimer::singleShot(20, [&] {
        const std::vector<QMessageBox*> open = OpenBoxes();
        boxes = open.size();
        openDuring = Application->ErrorBoxOpen();
        if (boxes != 1)
            return;
        QMessageBox* box = open.front();
        title = box->windowTitle();
        text = box->textFormat() == Qt::PlainText ? box->text() : QString();
        icon = box->icon();
        buttons = box->buttons().size();
        modal = box->isModal();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
    });
    Application->Dispatch([] { throw EInvalidGraphic("<b>Bitmap</b> image is not valid"); });

    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(boxes, 1u);
    EXPECT_TRUE(openDuring);
    EXPECT_EQ(title, QString("Kubraz"));
    EXPECT_EQ(text, QString("<b>Bitmap</b> image is not valid"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1u);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(Application->ErrorBoxOpen());
    EXPECT_TRUE(OpenBoxes().empty());
}

// An error while the box is open opens no second box: it goes to standard
// error, and its Dispatch returns at once.
TEST_F(ApplicationTest, SecondErrorWhileTheBoxIsOpenOpensNoOtherBox)
{
    Watchdog watchdog(3000);
    bool secondReturned = false;
    std::size_t boxesAfterSecond = 0;
    QTimer::singleShot(20, [&] {
        testing::internal::CaptureStderr();
        Application->Dispatch([] { throw Exception("second error"); });
        const std::string written = testing::internal::GetCapturedStderr();
        secondReturned = true;
        boxesAfterSecond = OpenBoxes().size();
        EXPECT_NE(written.find("second error"), std::string::npos) << written;
        Application->CloseErrorBox();
    });
    Application->Dispatch([] { throw Exception("first error"); });

    EXPECT_FALSE(watchdog.Fired());
    EXPECT_TRUE(secondReturned);
    EXPECT_EQ(boxesAfterSecond, 1u);
    EXPECT_FALSE(Application->ErrorBoxOpen());
}

// Closing the main window while an error box is open closes the box, runs
// OnClose once, ends the event loop with exit code 0 and deletes the forms
// only after the box's loop has unwound.
TEST_F(ApplicationTest, ClosingTheMainWindowUnderAnOpenBoxEndsCleanly)
{
    TForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    QPointer<TForm> alive(form);
    int closes = 0;
    bool boxReturned = false;
    bool formAliveWhenBoxReturned = false;
    form->OnClose = [&] { ++closes; };

    Watchdog watchdog(3000);
    QTimer::singleShot(20, [&] {
        QTimer::singleShot(20, [&] {
            EXPECT_TRUE(Application->ErrorBoxOpen());
            form->close();
        });
        Application->Dispatch([] { throw Exception("failed tick"); });
        boxReturned = true;
        formAliveWhenBoxReturned = !alive.isNull();
    });
    const int exitCode = Application->Run();

    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(boxReturned);
    EXPECT_TRUE(formAliveWhenBoxReturned);
    EXPECT_TRUE(alive.isNull()); // Run deleted it after the loop
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_FALSE(Application->ErrorBoxOpen());
    EXPECT_TRUE(OpenBoxes().empty());
}

// CreateForm stores the form in its reference before OnCreate runs; Run
// shows the main form, and closing it ends Run.
struct ProbeForm : TForm {
    static ProbeForm* reference;
    ProbeForm()
    {
        OnCreate = [this] { storedBeforeCreate = reference == this && Application->MainForm() == this; };
    }
    bool storedBeforeCreate = false;
};
ProbeForm* ProbeForm::reference = nullptr;

TEST_F(ApplicationTest, RunShowsTheMainFormUntilItCloses)
{
    Application->CreateForm(ProbeForm::reference);
    ProbeForm* form = ProbeForm::reference;
    EXPECT_TRUE(form->storedBeforeCreate);
    bool shownDuringRun = false;
    Watchdog watchdog(3000);
    QTimer::singleShot(20, [&] {
        shownDuringRun = form->isVisible();
        form->close();
    });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_TRUE(shownDuringRun);
}

// ---------------------------------------------------------------------------
// The text face

// The families of every font the application has registered, in the order
// of their ids. Qt hands out small ids from 0 and reuses freed ones.
std::string ApplicationFonts()
{
    QStringList fonts;
    for (int id = 0; id < 64; ++id)
        fonts += QFontDatabase::applicationFontFamilies(id);
    return fonts.join(QStringLiteral(", ")).toStdString();
}

// The rows of a label holding ink: what it shows of its text.
int InkRows(QLabel& label)
{
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(0, 0);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                ++rows;
                break;
            }
    }
    return rows;
}

// Each start-up registers the face once, however often it is asked to, and
// a later start-up in the same process (the tests make several) gets it
// again. In each, 8-point text is set in the 13-pixel cell: an auto-sized
// label is 13 pixels tall and shows every row of ink of "ĚŮÁ gj" that the
// same label shows with room all round, the canvas measures 13, and bold
// 12-point text is 19 pixels tall; the error box's text is in the face
// too. The same holds for the stand-in that a release without Wine's fonts
// gets.
TEST(TextFaceTest, EveryStartUpRegistersTheFaceOnceWithItsCell)
{
    const bool wine = QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    const struct {
        const char* name;
        bool (*registerFace)();
        std::string family;
    } faces[] = {
        {"the game's face", RegisterTextFace, wine ? "Tahoma" : "Tahoma Stand-In"},
        {"the stand-in", RegisterStandInTextFace, "Tahoma Stand-In"},
    };
    for (const auto& face : faces)
        for (int startUp = 1; startUp <= 2; ++startUp) {
            SCOPED_TRACE(std::string(face.name) + ", start-up " + std::to_string(startUp));
            TApplication application;
            Application->Initialize(programArgc, programArgv);
            EXPECT_TRUE(face.registerFace());
            EXPECT_TRUE(face.registerFace());
            EXPECT_EQ(ApplicationFonts(), face.family + ", " + face.family) << "regular and bold, once each";

            const TFont small; // the dialog font, Tahoma 8
            EXPECT_EQ(QFontInfo(small.ToQFont()).family().toStdString(), face.family);
            // The application's font, which the error box and the hints
            // use, was made before the face was registered.
            EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), face.family) << "the error box's face";
            QLabel label(QStringLiteral("ĚŮÁ gj"));
            label.setFont(small.ToQFont());
            label.adjustSize();
            EXPECT_EQ(label.height(), 13);
            QLabel roomy(label.text());
            roomy.setFont(label.font());
            roomy.setContentsMargins(0, 10, 0, 10);
            roomy.adjustSize();
            EXPECT_EQ(InkRows(label), InkRows(roomy)) << "the accents or the descenders are cut off";

            TCanvas canvas;
            canvas.Font = small;
            EXPECT_EQ(canvas.TextHeight("Ě"), 13);
            TFont large = small;
            large.Size = 12;
            large.Bold = true;
            label.setFont(large.ToQFont());
            label.adjustSize();
            EXPECT_EQ(label.height(), 19);
            canvas.Font = large;
            EXPECT_EQ(canvas.TextHeight("Ě"), 19);
        }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    programArgc = argc;
    programArgv = argv;
    return RUN_ALL_TESTS();
}
