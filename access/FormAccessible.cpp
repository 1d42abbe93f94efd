// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "FormAccessible.h"

#include "TForm.h"

#include <QAccessibleWidget>

// Gives a top-level TForm the window role; for an embedded form or another object it returns null,
// and Qt looks further.
QAccessibleInterface* FormAccessibility(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm"))
        if (auto* form = dynamic_cast<TForm*>(object); form != nullptr && form->isWindow())
            return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}
