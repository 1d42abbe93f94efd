// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TTrackBar.h"

#include "PixelGrid.h"
#include "TApplication.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>

TTrackBar::TTrackBar(QWidget* parent) : TControl<QSlider>(parent)
{
    setOrientation(Qt::Horizontal);
    setRange(0, 10);
    setValue(0);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setSingleStep(1);
    setPageStep(2);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QSlider::valueChanged, this, [this] {
        const std::function<void()> handler = OnChange; // may be replaced while it runs
        Application->Dispatch(handler);
    });
}

int TTrackBar::Min() const
{
    return minimum();
}

int TTrackBar::Max() const
{
    return maximum();
}

int TTrackBar::Position() const
{
    return value();
}

void TTrackBar::SetPosition(int position)
{
    setValue(position);
}

void TTrackBar::SetSpokenReading(const Reading& reading)
{
    // No accessibility event of its own: the reading changes with the
    // position, and Qt has told the screen reader of that already; it asks
    // for the value only once this handler has returned.
    reading_ = reading;
}

void TTrackBar::keyPressEvent(QKeyEvent* event)
{
    // Up and Page Up move the thumb towards the minimum, Down and Page Down
    // towards the maximum, as on the desktop the game was made for; Qt goes
    // the other way. Left, Right, Home and End agree already.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            return;
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            return;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            return;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            return;
        default:
            break;
        }
    }
    QSlider::keyPressEvent(event);
}

void TTrackBar::initStyleOption(QStyleOptionSlider* option) const
{
    QSlider::initStyleOption(option);
    // Qt centres the channel, the thumb and the ticks in the whole height,
    // which puts the ticks on the bottom rows; the game's captions begin 10
    // rows above the bottom edge and the ticks ran through them. The parts
    // are laid out in the top band instead, as the desktop's slider does.
    constexpr int Band = 32; // channel and thumb, then the ticks below them
    option->rect.setHeight(std::min(option->rect.height(), Band));
}

void TTrackBar::paintEvent(QPaintEvent*)
{
    // As Qt paints a slider, on whole device pixels (PixelGrid.h): the
    // ticks are one pixel wide, and at a fractional scale factor each
    // stays one or two device pixels wide instead of falling between two.
    QPainter painter(this);
    PaintOnDeviceGrid(painter, rect(), [this](QPainter& p) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        if (tickPosition() != NoTicks)
            option.subControls |= QStyle::SC_SliderTickmarks;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &p, this);
    });
}
