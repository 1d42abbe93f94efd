// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TrackBarAccessible.h"

#include "TTrackBar.h"

#include <QAccessibleWidget>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Shows a TTrackBar to a screen reader as a slider with a number, a range and a step. There are
// two scales: the bar's own whole positions and, while the bar has a spoken reading, the reading's
// figures. Each getter makes the same choice between them, so value, limits and step belong
// together, and setCurrentValue() turns a number on that scale back into a position.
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
        // The pointer leaves as void*, so it is first cast to the very base that was asked for.
        // With several bases these lie at different addresses within the object, and a bare `this`
        // would be read as the wrong one.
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
        // Without a reading the scale is the positions themselves, which are whole numbers.
        return reading ? reading->step : 1.0;
    }
    // A screen reader that sets a number moves the thumb to the position
    // standing for the nearest one.
    void setCurrentValue(const QVariant& value) override
    {
        const auto& reading = Bar()->SpokenReading();
        double position = value.toDouble();
        // Undoes the reading's scale. With Min() 0, a reading minimum of 10 and a step of 5, a
        // wish for 27 gives 3.4, which rounds to position 3, the one for 25. Without a reading, or
        // with a step of 0 that cannot be divided by, the number is taken as a position.
        if (reading && reading->step != 0)
            position = Bar()->Min() + (position - reading->minimum) / reading->step;
        // lround takes halves away from zero, so 2.5 becomes 3; a position past either end then
        // stops at that end.
        Bar()->SetPosition(std::clamp(static_cast<int>(std::lround(position)), Bar()->Min(), Bar()->Max()));
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The words as the object attribute "valuetext", which screen readers
    // speak in place of the number.
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        // Has to agree with attributeValue(): the key is listed just while there are words to give
        // for it.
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
