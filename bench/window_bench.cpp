// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// What the pupil waits for while the game runs, on the real window on Qt's
// offscreen platform:
//   RunTick      one tick of an automatic run (Timer1Timer) with its picture
//                reads and the repaint that follows it;
//   ReadPictures the bare cost of reading and decoding the same pictures in
//                the same order, the floor for a tick;
//   NewTask      the new-task button (25 fresh tiles, the first sprites, a
//                blank program) with its repaint.
// Each iteration is timed on its own (manual time, the thread's CPU time),
// so that putting a finished run back on its start is not counted. Run with
// --benchmark_repetitions and read the median.
#include "Random.h"
#include "TApplication.h"
#include "TForm1.h"
#include "TextFace.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <ctime>

namespace fs = std::filesystem;

namespace {

// The game reads its pictures from the current directory: a folder of
// copies, so that nothing a benchmark does can touch the originals.
class PictureFolder {
public:
    PictureFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kubraz-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
        for (const auto& entry : fs::directory_iterator(KUBRAZ_BITMAPS))
            if (entry.is_regular_file() && entry.path().extension() == ".bmp")
                fs::copy_file(entry.path(), folder_ / entry.path().filename());
        fs::current_path(folder_);
    }
    ~PictureFolder()
    {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(folder_, ignored);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

private:
    fs::path folder_;
};

// Delivers what the handler left for the event loop, and the repaint it
// asked for, as the loop would after it. The window repaints when its
// platform window asks it to (a few milliseconds later, from a timer):
// ask at once instead, and run no timer.
void LetRepaint()
{
    QCoreApplication::sendPostedEvents();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(Form1, &request);
}

// Counts the paint events of every widget, to show that the repaints
// measured really happen.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int Count() const { return count_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        count_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int count_ = 0;
};

// The window open and shown, as the program has it after start-up, with
// the task placed by fixed draws: the dog on (5, 3), the bone on (4, 5).
class OpenGame {
public:
    OpenGame()
    {
        SetRandomSource([this](std::int32_t n) { return draws_[next_++ % draws_.size()] % n; });
        TaskState = TTaskState{};
        Form1 = new TForm1();
        Form1->AfterConstruction();
        Form1->show();
        // The first showing (the window placed and exposed) arrives as
        // window system events; no timer is due this early.
        QCoreApplication::processEvents();
        LetRepaint();
    }
    ~OpenGame()
    {
        Form1->close();
        delete Form1;
        Form1 = nullptr;
        SetRandomSource({});
    }
    OpenGame(const OpenGame&) = delete;
    OpenGame& operator=(const OpenGame&) = delete;

private:
    std::vector<std::int32_t> draws_{2, 0, 4, 1, 3, 0, 4, 2, 2};
    std::size_t next_ = 0;
};

// The GUI thread's own CPU time: what the pupil waits for on an otherwise
// idle machine, and unlike the wall clock not stretched by whatever else
// shares the cores while the benchmark runs.
struct Clock {
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
    }
};

double Seconds(double from, double to)
{
    return to - from;
}

// A program of sixteen left turns keeps the dog on its tile for ever, so
// every run is the same: each tick reads the bone and the dog in its new
// heading; the last tick then paints the field red and reads both again.
void ProgramOfTurns()
{
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        CommandBoxes[k]->SetItemIndex(CmdTurnLeft);
}

// The pictures tick k (1..16) of that run reads, in order.
std::vector<std::string> PicturesOfTick(std::int32_t k)
{
    std::vector<std::string> files{BoneSprite, DogSprite(k % 4)};
    if (k == CommandCount) {
        files.push_back(BoneSprite);
        files.push_back(DogSprite(HeadingDown));
    }
    return files;
}

// The timed parts, as functions of their own so that a profiler can be
// told to count just them:
//   valgrind --tool=callgrind --toggle-collect='*OneTick*' kubraz_bench ...
[[gnu::noinline]] void OneTick()
{
    Form1->Timer1Timer();
    LetRepaint();
}

[[gnu::noinline]] void OneNewTask()
{
    Form1->SpeedButton4Click();
    LetRepaint();
}

void RunTickBench(benchmark::State& state)
{
    PictureFolder folder;
    OpenGame game;
    ProgramOfTurns();
    auto startRun = [] {
        Form1->SpeedButton3Click(); // back to start
        Form1->SpeedButton1Click(); // run
        LetRepaint();
    };
    startRun();
    const PaintCounter paints;
    for (auto _ : state) {
        if (TaskState.StepCursor > CommandCount)
            startRun();
        const auto from = Clock::now();
        OneTick();
        state.SetIterationTime(Seconds(from, Clock::now()));
    }
    if (TaskState.DogLost != 0 || TaskState.DogRow != 5 || TaskState.DogCol != 3)
        state.SkipWithError("the dog left its tile: the run is not the one measured");
    if (paints.Count() < state.iterations())
        state.SkipWithError("the window did not repaint after every tick");
}

void ReadPicturesBench(benchmark::State& state)
{
    PictureFolder folder;
    std::vector<std::vector<std::string>> ticks;
    for (std::int32_t k = 1; k <= CommandCount; ++k)
        ticks.push_back(PicturesOfTick(k));
    TBitmap bitmap;
    std::size_t tick = 0;
    for (auto _ : state) {
        const auto& files = ticks[tick];
        tick = (tick + 1) % ticks.size();
        const auto from = Clock::now();
        for (const std::string& file : files)
            bitmap.LoadFromFile(file);
        state.SetIterationTime(Seconds(from, Clock::now()));
    }
    benchmark::DoNotOptimize(bitmap.Image().constBits());
}

void NewTaskBench(benchmark::State& state)
{
    PictureFolder folder;
    OpenGame game;
    const PaintCounter paints;
    for (auto _ : state) {
        const auto from = Clock::now();
        OneNewTask();
        state.SetIterationTime(Seconds(from, Clock::now()));
    }
    if (paints.Count() < state.iterations())
        state.SkipWithError("the window did not repaint after every new task");
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // KUBRAZ_BENCH_ITERATIONS=n runs each benchmark exactly n times, for
    // counting instructions per iteration under a profiler.
    const char* iterations = std::getenv("KUBRAZ_BENCH_ITERATIONS");
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"RunTick", RunTickBench}, {"ReadPictures", ReadPicturesBench}, {"NewTask", NewTaskBench}};
    for (const auto& [name, function] : benchmarks) {
        auto* registered = benchmark::RegisterBenchmark(name, function)->UseManualTime()->Unit(benchmark::kMicrosecond);
        if (iterations != nullptr)
            registered->Iterations(std::atoll(iterations));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TApplication application;
    Application->Initialize(argc, argv);
    RegisterTextFace();
    // A picture that cannot be read would make every figure meaningless.
    Application->SetErrorReporter([](const std::string&, const std::string& message) {
        std::fprintf(stderr, "kubraz_bench: %s\n", message.c_str());
        std::exit(1);
    });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
