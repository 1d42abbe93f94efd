#include "TMemo.h"

#include "SysUtils.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

int TMemoLines::Count() const
{
    // An empty memo has no lines, although its document holds one empty
    // paragraph.
    const QTextDocument* document = memo_.document();
    if (document->isEmpty())
        return 0;
    return document->blockCount();
}

std::string TMemoLines::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw Exception("Line index out of bounds (" + std::to_string(index) + ")");
    return memo_.document()->findBlockByNumber(index).text().toStdString();
}

void TMemoLines::Add(const std::string& line)
{
    memo_.appendPlainText(QString::fromStdString(line));
}

void TMemoLines::Clear()
{
    memo_.clear();
}

TMemo::TMemo(QWidget* parent) : TControl<QPlainTextEdit>(parent), lines_(*this)
{
    // Long lines wrap at the memo's width, and nothing scrolls sideways
    // or shows a scroll bar; Tab moves on to the next control.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(false);
    setTabChangesFocus(true);
    SetFont(Font());
}

std::string TMemo::Text() const
{
    return toPlainText().toStdString();
}

void TMemo::SetText(const std::string& text)
{
    setPlainText(QString::fromStdString(text));
}

TMemoLines& TMemo::Lines()
{
    return lines_;
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // Qt 6.4 looks at the first format of what is pasted without asking
    // whether there is one, and an empty clipboard on an X11 desktop has
    // none: pasting it crashed the game. There is nothing to paste then.
    if (source == nullptr || source->formats().isEmpty())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::FontChanged()
{
    ShowFontColourIn(QPalette::Text);
}
