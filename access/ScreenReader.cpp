// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "ScreenReader.h"

#include "AccessibleEvents.h"
#include "ComboBoxAccessible.h"
#include "FormAccessible.h"
#include "NotificationAccessible.h"
#include "TrackBarAccessible.h"

#include <QAccessible>
#include <QCoreApplication>

#include <cassert>

namespace ScreenReader {

AccessibleEvents& Start()
{
    assert(QCoreApplication::instance() != nullptr && "the application object comes first");
    // Each factory answers for its own class only, so their order does not
    // matter; installing one twice keeps one.
    QAccessible::installFactory(&FormAccessibility);
    QAccessible::installFactory(&TrackBarAccessibility);
    QAccessible::installFactory(&ComboBoxAccessibility);
    QAccessible::installFactory(&NotificationAccessibility);
    if (AccessibleEvents* filter = AccessibleEvents::Current())
        return *filter;
    return *new AccessibleEvents(QCoreApplication::instance());
}

} // namespace ScreenReader
