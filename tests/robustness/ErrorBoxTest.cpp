// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Every way a handler can fail while the game runs, with the real modal
// error box: at most one box is open at any moment, however the timers
// and the slider keep firing inside the box's own event loop, and once the
// pupil has pressed OK the game goes on as before.
#include "WindowFixture.h"

#include "CreditsMarquee.h"
#include "OpenBoxes.h"
#include "Random.h"
#include "TApplication.h"
#include "TaskState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Looks at the screen every 10 ms from a timer, which goes on firing inside
// a box's event loop as the game's own timers do. It counts the boxes, and
// once a box has been up for `holdMs` it presses OK, as the pupil would.
class BoxWatch {
public:
    explicit BoxWatch(int holdMs) : holdMs_(holdMs)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Sample(); });
        timer_.start(10);
    }

    // Runs on every look while a box is open.
    std::function<void()> whileOpen;

    std::size_t MostAtOnce() const { return mostAtOnce_; }
    int Opened() const { return opened_; } // boxes that came up, one after another
    bool Open() const { return open_; }
    int LooksWhileOpen() const { return looksWhileOpen_; }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    void Sample()
    {
        const std::vector<QMessageBox*> boxes = OpenBoxes();
        mostAtOnce_ = std::max(mostAtOnce_, boxes.size());
        if (boxes.empty()) {
            open_ = false;
            return;
        }
        if (!open_) {
            open_ = true;
            ++opened_;
            openFor_.start();
            messages_.push_back(boxes.front()->text().toStdString());
        }
        ++looksWhileOpen_;
        if (whileOpen)
            whileOpen();
        if (openFor_.elapsed() >= holdMs_)
            for (QMessageBox* box : boxes)
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
    }

    QTimer timer_;
    int holdMs_;
    std::size_t mostAtOnce_ = 0;
    int opened_ = 0;
    bool open_ = false;
    int looksWhileOpen_ = 0;
    QElapsedTimer openFor_;
    std::vector<std::string> messages_;
};

// Lets the event loop run until `done` holds or `timeoutMs` has passed;
// false on the timeout.
bool RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool reached = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done()) {
            reached = true;
            loop.quit();
        } else if (clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    check.start(5);
    loop.exec();
    return reached;
}

void RunFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    RunUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

enum class Failing { Tick, BackToStart, NewTask, Step };

struct FailingPath {
    const char* name;
    bool duringRun;      // an automatic run at 300 ms a slot is under way
    const char* missing; // the picture that is gone when the handler needs it
    Failing handler;     // what fails
    bool promptBlinks;   // nothing has run or stepped yet
    bool slideWhileOpen; // the slider keeps moving while the box is open
};

// Names the case in test listings.
void PrintTo(const FailingPath& path, std::ostream* out)
{
    *out << path.name;
}

const FailingPath Paths[] = {
    {"TickOfTheRun", true, "kost.bmp", Failing::Tick, false, false},
    {"TickWhileTheSliderMovesUnderTheBox", true, "kost.bmp", Failing::Tick, false, true},
    {"BackToStart", false, "pes dolu.bmp", Failing::BackToStart, true, false},
    {"BackToStartDuringARun", true, "pes dolu.bmp", Failing::BackToStart, false, false},
    {"NewTaskDuringARun", true, "kost.bmp", Failing::NewTask, false, false},
    {"SingleStep", false, "kost.bmp", Failing::Step, false, false},
};

class ErrorBoxTest : public WindowFixture, public testing::WithParamInterface<FailingPath> {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        OpenWindow();
        ShowWindow();
        // From here on the real generator: the credits line draws a shade
        // every 32 ticks and new tasks go wherever they fall.
        SetRandomSource({});
        Application->SetErrorReporter({});
    }

    void RestorePicture(const std::string& file)
    {
        std::filesystem::copy_file(std::filesystem::path(KUBRAZ_BITMAPS) / file, PathOf(file),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_P(ErrorBoxTest, OneBoxAtATimeAndTheGameGoesOnAfterOk)
{
    const FailingPath& path = GetParam();
    BoxWatch watch(2000);

    if (path.duringRun) {
        SetProgram("LFLF");
        Form1->TrackBar1->SetPosition(1);
        Form1->SpeedButton1->click();
        ASSERT_TRUE(RunUntil([] { return TaskState.StepCursor >= 2; }, 5000)) << "the run did not tick";
    }
    RemovePicture(path.missing);

    // What the other timers and the slider do while the box is up.
    int blinks = 0;
    int creditSteps = 0;
    int slides = 0;
    bool promptWasVisible = Form1->Label2->Visible();
    std::int32_t lastCredit = CreditsIndex;
    watch.whileOpen = [&] {
        if (Form1->Label2->Visible() != promptWasVisible) {
            promptWasVisible = !promptWasVisible;
            ++blinks;
        }
        if (CreditsIndex != lastCredit) {
            lastCredit = CreditsIndex;
            ++creditSteps;
        }
        // Each new position restarts the run timer's count; they come
        // slower than the ticks, so that restarted ticks do fall due.
        if (path.slideWhileOpen && watch.LooksWhileOpen() % 40 == 0)
            Form1->TrackBar1->SetPosition(1 + ++slides % 2);
    };

    const std::int32_t cursorBefore = TaskState.StepCursor;
    switch (path.handler) {
    case Failing::Tick:
        break; // the next tick of the run
    case Failing::BackToStart:
        Form1->SpeedButton3->click(); // returns once the box has been closed
        break;
    case Failing::NewTask:
        Form1->SpeedButton4->click();
        break;
    case Failing::Step:
        Form1->SpeedButton5->click();
        break;
    }
    ASSERT_TRUE(RunUntil([&] { return watch.Opened() >= 1 && !watch.Open(); }, 10000)) << "no error box came and went";
    // Long enough for two more ticks at the fastest pace, had the run gone on.
    RunFor(700);

    EXPECT_EQ(watch.MostAtOnce(), 1u);
    EXPECT_EQ(watch.Opened(), 1);
    EXPECT_GE(watch.LooksWhileOpen(), 20) << "the box's event loop hardly ran";
    ASSERT_FALSE(watch.Messages().empty());
    EXPECT_EQ(watch.Messages().front(), CannotOpenMessage(path.missing));
    EXPECT_FALSE(Application->ErrorBoxOpen());
    EXPECT_FALSE(Form1->Timer1->Enabled()) << "the failed run still ticks";
    EXPECT_GE(creditSteps, 5) << "the credits line stood still under the box";
    if (path.promptBlinks) {
        EXPECT_GE(blinks, 2) << "the prompt stopped blinking under the box";
    }
    if (path.slideWhileOpen) {
        EXPECT_GE(slides, 3);
    }
    if (path.handler == Failing::Tick) {
        EXPECT_EQ(TaskState.StepCursor, cursorBefore) << "the failed slot was passed over";
    }

    // Moving the slider does not wake the failed run.
    const std::int32_t cursorAfter = TaskState.StepCursor;
    Form1->TrackBar1->SetPosition(1);
    Form1->TrackBar1->SetPosition(2);
    RunFor(700);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(TaskState.StepCursor, cursorAfter);

    // With the picture back, a new task shows and runs as usual.
    RestorePicture(path.missing);
    Form1->SpeedButton4->click();
    ExpectBoard(
        Screen(), RowShades,
        {{TaskState.DogRow, TaskState.DogCol, "pes dolu.bmp"}, {TaskState.BoneRow, TaskState.BoneCol, "kost.bmp"}});
    Form1->TrackBar1->SetPosition(1);
    Form1->SpeedButton1->click();
    EXPECT_TRUE(RunUntil([] { return TaskState.StepCursor >= 3; }, 5000)) << "the new run does not tick";
    Form1->SpeedButton2->click();
    EXPECT_EQ(watch.Opened(), 1) << "a box came up after the picture was back";
}

INSTANTIATE_TEST_SUITE_P(FailingHandlers, ErrorBoxTest, testing::ValuesIn(Paths),
                         [](const testing::TestParamInfo<FailingPath>& info) { return std::string(info.param.name); });

} // namespace
