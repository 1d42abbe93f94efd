// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "TControl.h"

#include <QLabel>

// A caption drawn on its parent's background. Its size follows the caption
// and the font.
class TLabel : public TControl<QLabel> {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

protected:
    void FontChanged() override;

private:
    void Fit();
};
