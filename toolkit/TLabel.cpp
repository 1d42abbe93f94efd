// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TLabel.h"

#include "StdString.h"

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent)
{
    // Captions are plain text, one line, flush with the label's edges; no
    // background of its own, so the window shows through.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAutoFillBackground(false);
    SetFont(Font());
}

std::string TLabel::Caption() const
{
    return ToStdString(text());
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    Fit();
}

void TLabel::FontChanged()
{
    ShowFontColourIn(QPalette::WindowText);
    Fit();
}

void TLabel::Fit()
{
    adjustSize();
}
