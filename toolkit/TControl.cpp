// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TControl.h"

#include "TForm.h"

TFont ParentFont(QWidget* parent)
{
    // Only the direct parent counts; a null one, as a form passes, fails the cast too.
    if (auto* form = dynamic_cast<TForm*>(parent))
        return form->Font();
    return TFont{};
}

void InvalidateControl(QWidget* control)
{
    control->update();
    // A top-level form is its own window(), so it must not report itself as a control.
    if (auto* form = dynamic_cast<TForm*>(control->window()); form != nullptr && form != control)
        form->ControlChanged(*control);
}
