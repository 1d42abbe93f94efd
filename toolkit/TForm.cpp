// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TForm.h"

#include "PixelGrid.h"
#include "StdString.h"
#include "TApplication.h"
#include "WindowFit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <new>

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
    return ToStdString(windowTitle());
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
    // Fitting the window to the desktop, and keeping it fitted, is the
    // desktop's business; the form only says whether it wants it.
    align_ = align;
    if (align_ != TAlign::alLeft)
        fit_.reset();
    else if (fit_ == nullptr)
        fit_ = std::make_unique<WindowFit>(this);
    else
        fit_->Apply();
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
    // Also when OnCreate ended early with an error: what was set by then
    // is what the window shows.
    loading_ = false;
    auto pending = std::move(whenLoaded_);
    whenLoaded_.clear();
    for (auto& [control, done] : pending)
        if (control != nullptr)
            done();
}

void TForm::BeginLoading()
{
    loading_ = true;
}

bool TForm::Loading() const
{
    return loading_;
}

void TForm::WhenLoaded(QObject* control, std::function<void()> done)
{
    if (loading_)
        whenLoaded_.emplace_back(control, std::move(done));
    else
        done();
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

// The fewest logical pixels that span whole device pixels at the ratio:
// 2 at 1.5, 4 at 1.25 and 1.75, 1 at a whole ratio.
int DeviceStep(qreal ratio)
{
    for (int step = 1; step <= 8; ++step)
        if (std::abs(ratio * step - std::round(ratio * step)) < 1e-6)
            return step;
    return 1;
}

int DownTo(int value, int step)
{
    return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
}

} // namespace

QRect TForm::OnDevicePixels(const QRect& area) const
{
    // An edge of a repaint that falls inside a device pixel is rounded by
    // each part of Qt on its own: the buffer that is cleared, copied and
    // sent to the display, and the painter's fill, can then differ by that
    // one column. Under GNOME at 150 % with Qt 6.11 the column was left
    // unpainted, black, beside a character of the credits line. Grown to
    // edges on whole device pixels the area means the same pixels to all.
    const int step = DeviceStep(devicePixelRatioF());
    if (step == 1 || area.isEmpty())
        return area;
    const QPoint from(DownTo(area.left(), step), DownTo(area.top(), step));
    const QPoint to(DownTo(area.left() + area.width() + step - 1, step),
                    DownTo(area.top() + area.height() + step - 1, step));
    return QRect(from, to - QPoint(1, 1)) & rect();
}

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
        update(OnDevicePixels(area));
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
        update(OnDevicePixels(block));
    touched_.clear();
    return OnDevicePixels(std::exchange(changed_, QRect()));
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
    return TControl<QWidget>::event(event);
}

void TForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // At a fractional scale factor Qt may give this repaint a device pixel
    // beyond the logical area it names (an exposed area, or one another
    // part of Qt rounded outwards): a logical pixel more on every side
    // covers it, and Qt's clip keeps the painting to what it gave.
    const QRect area =
        DeviceStep(devicePixelRatioF()) == 1 ? event->rect() : OnDevicePixels(event->rect().adjusted(-1, -1, 1, 1));
    painter.fillRect(area, ToQColor(colour_));
    // Canvas drawings lie on the background like the labels do; a partial
    // repaint (a child changing) brings them back as they were. The surface
    // has the window's own pixels; on a denser screen each becomes a block
    // of device pixels, unsmoothed, like the pictures of the tiles, and at
    // a fractional scale factor the same block whichever part is repainted
    // (PixelGrid.h).
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only where the canvas drew: elsewhere the surface is transparent and
    // would change no pixel, and reading it would make its memory resident
    // (2.4 MB) and cost a blend of every pixel of the window.
    for (const QRect& block : drawn_)
        if (const QRect part = block & area; !part.isEmpty())
            DrawPixelsOnDeviceGrid(painter, QPoint(0, 0), surface_, part);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ForgetDrawings();
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Being shown repaints the window as a whole.
    ForgetDrawings();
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
