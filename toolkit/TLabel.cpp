// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TLabel.h"

#include "StdString.h"
#include "TForm.h"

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

int TLabel::Width() const
{
    FitIfDue();
    return TControl<QLabel>::Width();
}

int TLabel::Height() const
{
    FitIfDue();
    return TControl<QLabel>::Height();
}

void TLabel::Fit()
{
    // Measuring the caption is most of what a label costs to build, and a
    // window being loaded sets a label's font and caption several times
    // over before anything looks at its size.
    auto* form = dynamic_cast<TForm*>(window());
    if (form != nullptr && form->Loading()) {
        if (!fitDue_) {
            fitDue_ = true;
            form->WhenLoaded(this, [this] { FitIfDue(); });
        }
        return;
    }
    fitDue_ = false;
    adjustSize();
}

void TLabel::FitIfDue() const
{
    // The size is the caption's and the font's, whenever it is worked out.
    if (!fitDue_)
        return;
    auto* self = const_cast<TLabel*>(this);
    self->fitDue_ = false;
    self->adjustSize();
}
