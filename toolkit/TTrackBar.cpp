#include "TTrackBar.h"

#include "PixelGrid.h"
#include "TApplication.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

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

namespace {

class TrackBarAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ,
                           public QAccessibleAttributesInterface
#endif
{
public:
    explicit TrackBarAccessible(TTrackBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
#endif
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        const auto& reading = Bar()->SpokenReading();
        if (which == QAccessible::Value)
            return reading ? QString::fromStdString(reading->words) : QString::number(Bar()->Position());
        QString text = QAccessibleWidget::text(which);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // The screen reader reads the bare number: what it counts goes
        // with the name.
        if (which == QAccessible::Name && reading && !reading->unit.empty())
            text += QStringLiteral(", ") + QString::fromStdString(reading->unit);
#endif
        return text;
    }

    QVariant currentValue() const override
    {
        const auto& reading = Bar()->SpokenReading();
        return reading ? reading->value : double(Bar()->Position());
    }
    QVariant minimumValue() const override
    {
        const auto& reading = Bar()->SpokenReading();
        return reading ? reading->minimum : double(Bar()->Min());
    }
    QVariant maximumValue() const override
    {
        const auto& reading = Bar()->SpokenReading();
        return reading ? reading->maximum : double(Bar()->Max());
    }
    QVariant minimumStepSize() const override
    {
        const auto& reading = Bar()->SpokenReading();
        return reading ? reading->step : 1.0;
    }
    // A screen reader that sets a number moves the thumb to the position
    // standing for the nearest one.
    void setCurrentValue(const QVariant& value) override
    {
        const auto& reading = Bar()->SpokenReading();
        double position = value.toDouble();
        if (reading && reading->step != 0)
            position = Bar()->Min() + (position - reading->minimum) / reading->step;
        Bar()->SetPosition(std::clamp(static_cast<int>(std::lround(position)), Bar()->Min(), Bar()->Max()));
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The words as the object attribute "valuetext", which screen readers
    // speak in place of the number.
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        if (Bar()->SpokenReading())
            return {QAccessible::Attribute::Custom};
        return {};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        const auto& reading = Bar()->SpokenReading();
        if (key != QAccessible::Attribute::Custom || !reading)
            return {};
        return QVariant::fromValue(
            QHash<QString, QString>{{QStringLiteral("valuetext"), QString::fromStdString(reading->words)}});
    }
#endif

private:
    TTrackBar* Bar() const
    {
        return static_cast<TTrackBar*>(widget());
    }
};

} // namespace

QAccessibleInterface* TrackBarAccessibility(const QString& className, QObject* object)
{
    if (className == QLatin1String("TTrackBar"))
        if (auto* bar = qobject_cast<TTrackBar*>(object))
            return new TrackBarAccessible(bar);
    return nullptr;
}
