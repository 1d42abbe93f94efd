// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "NotificationAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* NotificationProperty = "kubrazNotification";

} // namespace

void MakeNotification(QWidget* widget)
{
    widget->setProperty(NotificationProperty, true);
    // Building the widget may already have made Qt create and keep a plain
    // interface for it (when a screen reader listens); that one would
    // never say "notification", so it goes.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget);
        cached != nullptr && cached->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

QAccessibleInterface* NotificationAccessibility(const QString&, QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object);
        widget != nullptr && widget->property(NotificationProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}
