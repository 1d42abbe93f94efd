// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "TControl.h"

#include <QLabel>

// A caption drawn on its parent's background. Its size follows the caption
// and the font; on a window that is loading (TForm::Loading) it follows
// them once, when loading ends, or when it is asked for its size before.
class TLabel : public TControl<QLabel> {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    int Width() const;
    int Height() const;

protected:
    void FontChanged() override;

private:
    void Fit();
    void FitIfDue() const;

    bool fitDue_ = false; // a fit waits for the window's loading to end
};
