// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// first_frame_probe [OPTION...] -- PROGRAM [ARG...]
//
// Starts PROGRAM on the X display named by DISPLAY and measures, from the
// moment before it is started:
//   first_frame_ms     until its window's pixels are on the screen, that is
//                      until every --pixel of the root window shows its
//                      colour (the screen is polled every half millisecond);
//   vmhwm_kib          its peak resident memory (VmHWM), --settle seconds
//                      after the first frame;
//   idle_cpu_percent   its user + system CPU time over the following --idle
//                      seconds, in per cent of one core (with --idle);
//   server_cpu_percent the same for the process --server-pid (the X server,
//                      which does the drawing the program asks for).
// Each figure is printed as a key=value line; then PROGRAM is ended.
//
// Options:
//   --pixel X,Y=R,G,B  a root window pixel and the colour the program's
//                      first frame gives it; repeat for several pixels
//   --cwd DIR          start PROGRAM in DIR
//   --settle SECONDS   wait after the first frame (default 3)
//   --idle SECONDS     measure CPU time over this long (default 0: not)
//   --server-pid PID   also measure this process's CPU time
//   --timeout SECONDS  give up on the first frame after this long (20)
//
// Without a window manager a window's client area lands at the root
// window's (0, 0), so the pixels are client coordinates too.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Pixel {
    int x = 0;
    int y = 0;
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Options {
    std::vector<Pixel> pixels;
    std::string cwd;
    double settle = 3;
    double idle = 0;
    long serverPid = 0;
    double timeout = 20;
    std::vector<char*> program;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "first_frame_probe: %s\n", message.c_str());
    std::exit(1);
}

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void Sleep(double seconds)
{
    timespec ts{};
    ts.tv_sec = time_t(seconds);
    ts.tv_nsec = long((seconds - double(ts.tv_sec)) * 1e9);
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

Options Parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    auto value = [&](const char* name) -> std::string {
        if (i + 1 >= argc)
            Fail(std::string(name) + " needs a value");
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--pixel") {
            Pixel p;
            const std::string v = value("--pixel");
            if (std::sscanf(v.c_str(), "%d,%d=%d,%d,%d", &p.x, &p.y, &p.r, &p.g, &p.b) != 5)
                Fail("--pixel wants X,Y=R,G,B, not " + v);
            options.pixels.push_back(p);
        } else if (arg == "--cwd") {
            options.cwd = value("--cwd");
        } else if (arg == "--settle") {
            options.settle = std::atof(value("--settle").c_str());
        } else if (arg == "--idle") {
            options.idle = std::atof(value("--idle").c_str());
        } else if (arg == "--server-pid") {
            options.serverPid = std::atol(value("--server-pid").c_str());
        } else if (arg == "--timeout") {
            options.timeout = std::atof(value("--timeout").c_str());
        } else {
            Fail("unknown option " + arg);
        }
    }
    for (; i < argc; ++i)
        options.program.push_back(argv[i]);
    options.program.push_back(nullptr);
    if (options.program.size() < 2)
        Fail("no program given (after --)");
    if (options.pixels.empty())
        Fail("no --pixel given");
    return options;
}

// Whether the root window's pixel shows the colour; one 1 x 1 image each,
// so a poll costs the server next to nothing.
bool Shows(Display* display, const Pixel& p)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        Fail("cannot read the screen at " + std::to_string(p.x) + "," + std::to_string(p.y));
    const unsigned long value = XGetPixel(image, 0, 0);
    auto channel = [value](unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return int((value >> shift) & mask);
    };
    const bool same =
        channel(image->red_mask) == p.r && channel(image->green_mask) == p.g && channel(image->blue_mask) == p.b;
    XDestroyImage(image);
    return same;
}

bool ShowsAll(Display* display, const std::vector<Pixel>& pixels)
{
    for (const Pixel& p : pixels)
        if (!Shows(display, p))
            return false;
    return true;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Peak resident set in KiB.
long PeakRss(pid_t pid)
{
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    Fail("no VmHWM for process " + std::to_string(pid));
}

// User + system CPU time in clock ticks.
long long CpuTicks(long pid)
{
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    // The name in brackets may hold blanks; the fields after it do not.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        Fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3, utime 14, stime 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::atoll(field.c_str());
        if (n == 15)
            stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        Sleep(0.01);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        Fail("cannot open the display (is DISPLAY set?)");

    // The previous program's window must be gone, or its pixels would be
    // taken for the new one's.
    const double clearBy = Now() + 5;
    while (ShowsAll(display, options.pixels)) {
        if (Now() > clearBy)
            Fail("the screen already shows the colours before the program starts");
        Sleep(0.01);
    }

    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0)
            _exit(126);
        execvp(options.program[0], options.program.data());
        _exit(127);
    }

    std::optional<double> firstFrame;
    while (!firstFrame) {
        if (ShowsAll(display, options.pixels)) {
            firstFrame = Now() - start;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Fail("the program ended before its window showed (status " + std::to_string(status) + ")");
        if (Now() - start > options.timeout) {
            Stop(pid);
            Fail("no first frame within the timeout");
        }
        Sleep(0.0005);
    }
    std::printf("first_frame_ms=%.2f\n", *firstFrame * 1000);
    std::fflush(stdout);

    Sleep(options.settle);
    std::printf("vmhwm_kib=%ld\n", PeakRss(pid));
    std::fflush(stdout);

    if (options.idle > 0) {
        const long ticksPerSecond = sysconf(_SC_CLK_TCK);
        const long long before = CpuTicks(pid);
        const long long serverBefore = options.serverPid > 0 ? CpuTicks(options.serverPid) : 0;
        const double from = Now();
        Sleep(options.idle);
        const long long after = CpuTicks(pid);
        const long long serverAfter = options.serverPid > 0 ? CpuTicks(options.serverPid) : 0;
        const double elapsed = Now() - from;
        std::printf("idle_cpu_percent=%.3f\n", 100.0 * double(after - before) / double(ticksPerSecond) / elapsed);
        if (options.serverPid > 0)
            std::printf("server_cpu_percent=%.3f\n",
                        100.0 * double(serverAfter - serverBefore) / double(ticksPerSecond) / elapsed);
        std::fflush(stdout);
    }

    Stop(pid);
    XCloseDisplay(display);
    return 0;
}
