#include "TTrackBar.h"

#include "TApplication.h"

#include <QKeyEvent>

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
