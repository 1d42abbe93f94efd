#include "TLabel.h"

#include "TForm.h"

namespace {

// Controls on a window start with the window's font.
TFont ParentFont(QWidget* parent)
{
    if (auto* form = dynamic_cast<TForm*>(parent))
        return form->Font();
    return TFont{};
}

} // namespace

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent), font_(ParentFont(parent))
{
    // Captions are plain text, one line, flush with the label's edges; no
    // background of its own, so the window shows through.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAutoFillBackground(false);
    SetFont(font_);
}

std::string TLabel::Caption() const
{
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    Fit();
}

const TFont& TLabel::Font() const
{
    return font_;
}

void TLabel::SetFont(const TFont& font)
{
    font_ = font;
    setFont(font.ToQFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    setPalette(palette);
    Fit();
}

void TLabel::Fit()
{
    adjustSize();
}
