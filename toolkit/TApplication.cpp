// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TApplication.h"

#include "EndSignals.h"
#include "TForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionFrame>
#include <QWindow>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The program's name without its folder and extension, as the library's
// path gives its stem (a leading dot stays, and so do "." and ".."):
// written out, so that a start-up maps none of the library's path code.
std::string Stem(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (name != "." && name != ".." && dot != std::string::npos && dot != 0)
        name.resize(dot);
    return name;
}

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

    // A combo box that asks for a drop-down arrow of its own width (the
    // arrowWidth property of TComboBox) gets it at its right edge inside
    // its one-pixel frame, and its text field gets the rest.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const int arrowWidth = control == CC_ComboBox && widget != nullptr ? widget->property("arrowWidth").toInt() : 0;
        if (arrowWidth <= 0)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect frame = option->rect;
        constexpr int Border = 1;
        const QRect arrow(frame.right() - Border - arrowWidth + 1, frame.top() + Border, arrowWidth,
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

    // The text field of a combo box that has a colour of its own (the
    // fieldColour property of TComboBox) is painted in that colour.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelLineEdit && widget != nullptr && widget->parentWidget() != nullptr) {
            const QColor colour = widget->parentWidget()->property("fieldColour").value<QColor>();
            if (colour.isValid()) {
                if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                    QStyleOptionFrame coloured = *frame;
                    coloured.palette.setColor(QPalette::Base, colour);
                    QProxyStyle::drawPrimitive(element, &coloured, painter, widget);
                    return;
                }
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// Qt scales the window by the factor the desktop or the user asks for,
// fractions included (a pupil with low vision may set 1.75): the window
// comes up at the size every other window has. The controls draw their
// one-pixel lines and the pictures their pixels on whole device pixels
// themselves (PixelGrid.h), so nothing is lost between two of them. Qt 6
// passes the factor through unrounded by default; said here, so that no
// default of another version changes it.
void PassScaleFactorThrough()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

} // namespace

TApplication* Application = nullptr;

// From the first moment on, a session that ends while the program is still
// starting ends the program too, and not by the signal's default death.
TApplication::TApplication() : endSignals_(std::make_unique<EndSignals>())
{
    assert(Application == nullptr && "one application object at a time");
    Application = this;
}

TApplication::~TApplication()
{
    // The default handling of the signals comes back first, while Qt still
    // runs for the watcher to leave.
    endSignals_.reset();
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
        title_ = Stem(argv[0]);
    PassScaleFactorThrough();
    qtApp_ = std::make_unique<QApplication>(argc, argv);
    // Closing the main form ends the program (TForm::closeEvent); other
    // windows, the error box among them, do not count.
    qtApp_->setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new HintTimingStyle);
    // The error box and the hints are set in the desktop's dialog font, as
    // the windows are; Qt's own default face cut the accents of capitals
    // off at the top of the error box's message.
    QApplication::setFont(TFont{}.ToQFont());
    // The first event loop, an error box's included, hears of a signal
    // caught before now.
    endSignals_->Watch([this] { EndSignalArrived(); });
}

bool TApplication::Ending() const
{
    return endSignals_ && endSignals_->Arrived();
}

void TApplication::EndSignalArrived()
{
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
