#include "TApplication.h"

#include "TForm.h"
#include "TTrackBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QStyleOptionComplex>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Hints appear half a second after the mouse comes to rest; how long they
// stay is set on each control (TControl::SetHint).
class HintTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // The command boxes are 85 pixels wide and must show "otočit doleva"
    // whole: a slimmer drop-down arrow leaves the text field the room a
    // classic desktop gives it.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect frame = option->rect;
        constexpr int ArrowWidth = 16;
        constexpr int Border = 1;
        const QRect arrow(frame.right() - Border - ArrowWidth + 1, frame.top() + Border, ArrowWidth,
                          frame.height() - 2 * Border);
        switch (part) {
        case SC_ComboBoxArrow:
            return arrow;
        case SC_ComboBoxEditField:
            return QRect(frame.left() + Border, frame.top() + Border, arrow.left() - frame.left() - Border,
                         frame.height() - 2 * Border);
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }
};

// A screen reader treats a window as such only when it says it is one; Qt
// gives a plain top-level widget the role of a client area.
QAccessibleInterface* FormAccessibility(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm"))
        if (auto* form = dynamic_cast<TForm*>(object); form != nullptr && form->isWindow())
            return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

// A signal may arrive anywhere, Qt's own code included: its handler only
// notes it and writes a byte to this socket pair; the event loop reads the
// byte from the other end and closes the main form there. Start-up, which
// runs outside the event loop, looks at the note.
int endSignalSockets[2] = {-1, -1};
volatile std::sig_atomic_t endSignalCaught = 0;
constexpr int EndSignals[] = {SIGTERM, SIGHUP};

extern "C" void WriteEndSignal(int)
{
    const int saved = errno;
    endSignalCaught = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endSignalSockets[0], &byte, 1);
    errno = saved;
}

// The window's lines are one pixel wide and its pictures pixel art. Qt
// scales by any factor the desktop asks for, and at 1.25, 1.5 or 1.75 a
// line falls now on one device pixel, now on two, now between two widgets
// where neither draws it: memo borders vanished and tile outlines came out
// uneven. A whole factor keeps every line the same width and every picture
// pixel a square block. A fraction below .75 goes down, so that the window
// never outgrows a screen whose desktop asked for 1.5, and .75 goes up, so
// that text stays readable; this is Qt's RoundPreferFloor, which the factor
// Qt reads from the desktop follows and the two factors a user may set in
// the environment are brought to here.
double WholeScaleFactor(double factor)
{
    return std::max(1.0, std::floor(factor + 0.25));
}

// A number, or a list of them separated by ';', each possibly after a
// screen's name and '=' (the form of QT_SCREEN_SCALE_FACTORS).
void WholeScaleFactorsIn(const char* variable)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        return;
    QStringList entries = value.split(QLatin1Char(';'));
    for (QString& entry : entries) {
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        bool ok = false;
        const double factor = entry.mid(equals + 1).toDouble(&ok);
        if (ok && factor > 0)
            entry = entry.left(equals + 1) + QString::number(WholeScaleFactor(factor));
    }
    qputenv(variable, entries.join(QLatin1Char(';')).toLocal8Bit());
}

void UseWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    WholeScaleFactorsIn("QT_SCALE_FACTOR");
    WholeScaleFactorsIn("QT_SCREEN_SCALE_FACTORS");
}

} // namespace

TApplication* Application = nullptr;

TApplication::TApplication()
{
    assert(Application == nullptr && "one application object at a time");
    Application = this;
    // From the first moment on: a session that ends while the program is
    // still starting ends the program too, and not by the signal's default
    // death.
    CatchEndSignals();
}

TApplication::~TApplication()
{
    if (endSignalSockets[0] != -1) {
        for (int signal : EndSignals)
            std::signal(signal, SIG_DFL);
        endSignals_.reset();
        ::close(endSignalSockets[0]);
        ::close(endSignalSockets[1]);
        endSignalSockets[0] = endSignalSockets[1] = -1;
        endSignalCaught = 0;
    }
    // The forms are Qt widgets: they go first, then Qt itself.
    forms_.clear();
    qtApp_.reset();
    Application = nullptr;
}

void TApplication::Initialize(int& argc, char** argv)
{
    if (qtApp_)
        return;
    if (argc > 0 && argv[0] != nullptr)
        title_ = std::filesystem::path(argv[0]).stem().string();
    UseWholeScaleFactors();
    qtApp_ = std::make_unique<QApplication>(argc, argv);
    // Qt's own words (the text fields' right-click menu, its dialogs'
    // buttons) in the desktop's language, from the distribution's
    // translations when they are installed. The game's own texts are
    // Czech and never translated.
    auto* qtWords = new QTranslator(qtApp_.get());
    if (qtWords->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtWords);
    // Closing the main form ends the program (TForm::closeEvent); other
    // windows, the error box among them, do not count.
    qtApp_->setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new HintTimingStyle);
    // The error box and the hints are set in the desktop's dialog font, as
    // the windows are; Qt's own default face cut the accents of capitals
    // off at the top of the error box's message.
    QApplication::setFont(TFont{}.ToQFont());
    QAccessible::installFactory(&FormAccessibility);
    QAccessible::installFactory(&TrackBarAccessibility);
    // A signal caught before now has left its byte in the socket: the
    // first event loop, an error box's included, hears of it at once.
    if (endSignalSockets[1] != -1) {
        endSignals_ = std::make_unique<QSocketNotifier>(endSignalSockets[1], QSocketNotifier::Read);
        QObject::connect(endSignals_.get(), &QSocketNotifier::activated, [this] { EndSignalArrived(); });
    }
}

void TApplication::CatchEndSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, endSignalSockets) != 0) {
        std::fprintf(stderr, "cannot watch for the end of the session: %s\n", std::strerror(errno));
        endSignalSockets[0] = endSignalSockets[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = &WriteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : EndSignals)
        sigaction(signal, &action, nullptr);
}

bool TApplication::Ending() const
{
    return endSignalCaught != 0;
}

void TApplication::EndSignalArrived()
{
    char bytes[16];
    while (::read(endSignalSockets[1], bytes, sizeof bytes) > 0) {
    }
    // Once shown, the main form closes as its close button would close it:
    // its close handler stops a run and ends every event loop, an error
    // box's included. During start-up the only loop is an error box's:
    // closing the box lets start-up finish, and Run then shows nothing.
    TForm* mainForm = MainForm();
    if (mainForm != nullptr && mainForm->isVisible())
        mainForm->close();
    else
        CloseErrorBox();
}

bool TApplication::MainFormOnTaskBar() const
{
    return mainFormOnTaskBar_;
}

void TApplication::SetMainFormOnTaskBar(bool on)
{
    // Each top-level window has its own task-bar entry on Linux desktops
    // anyway; the flag is only kept.
    mainFormOnTaskBar_ = on;
}

std::string TApplication::Title() const
{
    return title_;
}

void TApplication::SetTitle(const std::string& title)
{
    title_ = title;
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::AddForm(TForm* form)
{
    forms_.emplace_back(form);
}

int TApplication::Run()
{
    TForm* mainForm = MainForm();
    if (!qtApp_ || mainForm == nullptr)
        return 0;
    // The session ended while the program was starting: no window comes up
    // only to go again.
    if (Ending()) {
        forms_.clear();
        return 0;
    }
    mainForm->show();
    const int exitCode = QApplication::exec();
    // Only now, with every nested loop unwound, can no handler be running
    // in a form any more.
    forms_.clear();
    return exitCode;
}

void TApplication::Dispatch(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

void TApplication::HandleException(const std::exception& error)
{
    const std::string title = Title();
    const std::string message = error.what();
    if (reporter_) {
        reporter_(title, message);
        return;
    }
    // A second box on top of an open one is what a timer re-armed inside
    // the box's loop would produce over and over; such errors go to the
    // terminal instead.
    // Nor does a box come up when the session is ending: nobody would be
    // there to read it.
    if (openBox_ != nullptr || !qtApp_ || Ending()) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
        return;
    }

    // The box has no parent: a window closed and deleted under the box's
    // own event loop must not take the box with it.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (TForm* mainForm = MainForm(); mainForm != nullptr && mainForm->isVisible()) {
        // Keep it above the main window and centred on it, without owning it.
        box.winId();
        if (QWindow* window = box.windowHandle())
            window->setTransientParent(mainForm->windowHandle());
    }
    openBox_ = &box;
    box.exec();
    openBox_ = nullptr;
}

void TApplication::SetErrorReporter(ErrorReporter reporter)
{
    reporter_ = std::move(reporter);
}

bool TApplication::ErrorBoxOpen() const
{
    return openBox_ != nullptr;
}

void TApplication::CloseErrorBox()
{
    if (openBox_ != nullptr)
        openBox_->reject();
}
