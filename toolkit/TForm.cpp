#include "TForm.h"

#include "TApplication.h"
#include "WaylandBounds.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>

TForm::TForm() : TControl<QWidget>(nullptr), canvas_(&surface_)
{
    // The window font is the desktop's dialog font; controls on the window
    // take it over unless they get a font of their own.
    SetFont(Font());
    canvas_.Brush.Color = colour_;
    // What the canvas draws outside of painting must reach the screen:
    // repaint just the touched area, which paintEvent takes from the surface.
    canvas_.OnChange = [this](const QRect& area) { Touched(area); };
    ForgetDrawings();
}

TForm::~TForm() = default;

std::string TForm::Caption() const
{
    return windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

TColor TForm::Color() const
{
    return colour_;
}

void TForm::SetColor(TColor colour)
{
    colour_ = colour;
    canvas_.Brush.Color = colour;
    update();
}

int TForm::Width() const
{
    return frameGeometry().width();
}

int TForm::Height() const
{
    return frameGeometry().height();
}

int TForm::ClientWidth() const
{
    return width();
}

int TForm::ClientHeight() const
{
    return height();
}

void TForm::SetClientWidth(int width)
{
    resize(width, height());
}

void TForm::SetClientHeight(int height)
{
    resize(width(), height);
}

void TForm::SetIcon(std::initializer_list<std::string> files)
{
    QIcon icon;
    for (const std::string& file : files)
        icon.addFile(QString::fromStdString(file));
    setWindowIcon(icon);
}

void TForm::SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous != nullptr)
            setTabOrder(previous, control);
        previous = control;
    }
}

TAlign TForm::Align() const
{
    return align_;
}

void TForm::SetAlign(TAlign align)
{
    align_ = align;
    ApplyAlign();
}

void TForm::FontChanged()
{
    canvas_.Font = Font();
}

TCanvas& TForm::Canvas()
{
    return canvas_;
}

void TForm::Invalidate()
{
    ForgetDrawings();
    update();
}

void TForm::AfterConstruction()
{
    Application->Dispatch(OnCreate);
}

void TForm::ControlChanged(const QWidget& control)
{
    // The control repaints itself; the window only sends it to the display
    // together with the rest.
    if (isVisible() && control.isVisible())
        changed_ |= QRect(control.mapTo(this, QPoint(0, 0)), control.size());
}

void TForm::Touched(const QRect& area)
{
    if (area.isEmpty())
        return;
    RememberDrawn(area);
    Widen(area);
    changed_ |= area;
}

namespace {

qint64 Area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// Whether a and b are better repainted as the one block around both: when
// they lie close and that block takes in no more than a thin line of what
// neither covers. The tiles of the field, a pixel apart, make one block,
// and so do the pointer places down their column; the field and the pointer
// column, or the column and boxes beside it that did not change, do not.
bool Joinable(const QRect& a, const QRect& b)
{
    constexpr int Near = 16;
    if (!a.adjusted(-Near, -Near, Near, Near).intersects(b))
        return false;
    const QRect both = a | b;
    const qint64 spare = Area(both) - Area(a) - Area(b) + Area(a & b);
    constexpr int Thin = 4;
    return spare <= qint64(Thin) * std::max(both.width(), both.height());
}

} // namespace

void TForm::Widen(const QRect& area)
{
    // A figure is drawn stroke by stroke and each stroke is reported on its
    // own: the sixteen pointer places erased on every run tick are eighty
    // strokes. Handed to Qt one by one they made a repaint region of a
    // hundred slivers, and telling Qt of each cost more than all the
    // drawing. The first stroke asks Qt for a repaint; the rest widen the
    // block they join, or start one, and the blocks are handed over when
    // that repaint is due.
    if (touched_.empty())
        update(area);
    QRect block = area;
    for (auto at = touched_.begin(); at != touched_.end();) {
        if (Joinable(*at, block)) {
            block |= *at;
            touched_.erase(at);
            // The wider block may now join one it passed before.
            at = touched_.begin();
        } else {
            ++at;
        }
    }
    touched_.push_back(block);
}

QRect TForm::ReportTouched()
{
    for (const QRect& block : touched_)
        update(block);
    touched_.clear();
    return std::exchange(changed_, QRect());
}

void TForm::RememberDrawn(const QRect& area)
{
    // Drawings lie in a few places (the pointer column, the credits line):
    // an area near a block already known widens it, and blocks that then
    // meet become one.
    constexpr int Near = 16;
    QRect block = area;
    for (auto at = drawn_.begin(); at != drawn_.end();) {
        if (at->adjusted(-Near, -Near, Near, Near).intersects(block)) {
            block |= *at;
            at = drawn_.erase(at);
        } else {
            ++at;
        }
    }
    drawn_.push_back(block);
}

bool TForm::event(QEvent* event)
{
    // Qt repaints the window on this request, whoever asked for it; it is
    // still open to more areas until then.
    if (event->type() == QEvent::UpdateRequest) {
        const QRect whole = ReportTouched();
        // Qt sends what it repainted to the display as one image request
        // per rectangle of the region, and a display may show another
        // client's request (a screenshot) between two of them: the top of
        // a run tick without its bottom, the yellow box without the dog.
        // An exposed area, though, Qt repaints where needed and then sends
        // whole. Exposing the band of the window's full width around all
        // that changed makes the repaint reach the display as one rectangle,
        // and a control repainting on its own beside it (a blinking text
        // cursor) does not cut the band into pieces.
        if (QWindow* window = windowHandle(); !whole.isEmpty() && window != nullptr && window->isExposed()) {
            QExposeEvent expose{QRegion(0, whole.top(), width(), whole.height())};
            QCoreApplication::sendEvent(window, &expose);
        }
    }
    const bool handled = TControl<QWidget>::event(event);
    // The frame is not announced by any event of its own: on Wayland Qt
    // draws it once the window is shown, under X11 the window manager adds
    // it whenever it likes. Whatever arrives next finds it.
    FollowFrame();
    return handled;
}

bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // Some X window managers (weston's, under XWayland) put their frame
    // around the window without telling it where it went: no configure
    // notice follows, and Qt goes on believing there is no frame. Asking
    // for a new size once the window is mapped, and so framed, makes the
    // server report the window's place, and Qt then measures the frame; the
    // alignment that follows puts the size right again.
    if (eventType == "xcb_generic_event_t" && align_ != TAlign::alNone) {
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        if ((generic->response_type & 0x7f) == XCB_MAP_NOTIFY && FrameMargins().isNull()) {
            resize(width(), height() - 1);
            QTimer::singleShot(0, this, [this] { ApplyAlign(); });
        }
    }
    return TControl<QWidget>::nativeEvent(eventType, message, result);
}

void TForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(colour_));
    // Canvas drawings lie on the background like the labels do; a partial
    // repaint (a child changing) brings them back as they were. The surface
    // has the window's own pixels; on a denser screen each becomes a block
    // of device pixels, unsmoothed, like the pictures of the tiles.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only where the canvas drew: elsewhere the surface is transparent and
    // would change no pixel, and reading it would make its memory resident
    // (2.4 MB) and cost a blend of every pixel of the window.
    for (const QRect& block : drawn_)
        if (const QRect part = block & event->rect(); !part.isEmpty())
            painter.drawImage(part, surface_, part);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ForgetDrawings();
    FollowFrame();
}

void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FollowFrame();
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Being shown repaints the window as a whole.
    ForgetDrawings();
    if (!event->spontaneous() && !shownBefore_) {
        // Wherever the window was put before, the first showing finds it
        // at its edge.
        shownBefore_ = true;
        ApplyAlign();
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    Application->Dispatch(OnClose);
    event->accept();
    if (Application->MainForm() == this) {
        // Closing the main window ends the program, also from inside an
        // error box's loop: close the box, then leave every loop. The forms
        // are deleted only after the outermost loop has returned.
        Application->CloseErrorBox();
        QCoreApplication::exit(0);
    }
}

void TForm::ApplyAlign()
{
    if (align_ != TAlign::alLeft)
        return;
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    // The outer frame spans the work area's height; the client gets what
    // the frame leaves of it. Wayland leaves the place to the compositor
    // and ignores the move. Nor does it tell a program its panels, nor the
    // frame that the compositor may draw round the window (KWin does, and
    // Qt then knows no frame): there the screen's whole height would put
    // the title bar above the screen and the bottom under a panel. The
    // compositor's bounds for a window take in both, and what Qt draws of
    // a frame itself (or, through XWayland, a frame the compositor left in
    // them) comes off them too.
    const QRect area = screen->availableGeometry();
    alignedMargins_ = FrameMargins();
    const int frame = alignedMargins_.top() + alignedMargins_.bottom();
    int inside = area.height() - frame;
    if (const std::optional<WindowBounds> bounds = WaylandWindowBounds())
        inside = std::min(inside, bounds->size.height() - (bounds->frameLeftOut ? 0 : frame));
    resize(width(), std::max(1, inside));
    move(area.left(), area.top());
}

QMargins TForm::FrameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void TForm::FollowFrame()
{
    // A window manager puts its frame around the window some time after
    // it is shown, and only then is the frame's size known: align again
    // with the real frame. This reacts to the frame alone, never to the
    // user moving the window.
    if (align_ == TAlign::alNone || !isVisible() || realignQueued_)
        return;
    // A new frame shows in its title bar or its sides. Its lower edge alone
    // is no sign: an X window manager that does not publish the frame's
    // extents (weston's) leaves Qt to measure the frame from its window,
    // and right after a resize that measure takes in a frame that has not
    // followed yet, whose lower edge is off by the change in height.
    const QMargins margins = FrameMargins();
    if (margins.left() == alignedMargins_.left() && margins.top() == alignedMargins_.top() &&
        margins.right() == alignedMargins_.right())
        return;
    realignQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        realignQueued_ = false;
        ApplyAlign();
    });
}

void TForm::ForgetDrawings()
{
    // A fresh zeroed buffer is transparent all over and, being as large as
    // the window, comes straight from the system: it takes up memory only
    // where something is drawn (the pointer column, the credits line), not
    // the 2.4 MB a filled one would.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    void* pixels = std::calloc(std::size_t(size.height()), std::size_t(bytesPerLine));
    if (pixels == nullptr)
        throw std::bad_alloc();
    surface_ = QImage(
        static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine, QImage::Format_ARGB32,
        [](void* buffer) { std::free(buffer); }, pixels);
    canvas_.SetSurface(&surface_);
    touched_.clear();
    drawn_.clear();
}
