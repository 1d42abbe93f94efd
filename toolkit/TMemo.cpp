// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TMemo.h"

#include "PixelGrid.h"
#include "StdString.h"
#include "SysUtils.h"
#include "TForm.h"

#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Every line of a memo stands one line height below the one before it, the
// same whether a paragraph begins there or the memo wrapped the paragraph
// before. Qt's plain-text layout moves the wrapped lines of a paragraph up
// by the font's negative leading, which the game's face has at 8 points
// (its line metrics come from the face's hand-tuned bitmap size, the
// leading from its outlines): wrapped lines stood 12 pixels apart, the
// first lines of paragraphs 13. Here a paragraph's lines are stacked again
// without that overlap as soon as Qt has laid it out; the wrapping points
// and the line heights stay Qt's.
//
// Qt drops a paragraph's layout when the paragraph changes (new text, the
// pupil typing, a new font: documentChanged) and drops them all when the
// memo's width changes (TMemo::resizeEvent), and otherwise lays a paragraph
// out only when first asked for its rectangle. The paragraphs are laid out
// and stacked right there, so that whatever asks for a rectangle later
// (painting, the cursor, a click) only reads; on a window that is loading
// (TForm::Loading), once when loading ends or the memo is shown.
class StackedLinesLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // Every paragraph, after the memo's width changed.
    void StackAll() { Stack(document()->firstBlock(), document()->lastBlock()); }

    // While the memo's window is loading, the text is set paragraph by
    // paragraph before the memo has the width it will show at: nothing is
    // laid out then, the memo is not told of each paragraph (it would lay
    // each out to repaint it), and all is laid out once at the end.
    void Hold()
    {
        held_ = true;
        blockSignals(true);
    }
    // `relaidOut`: the memo lays all out anew when it is shown (its size
    // changed while it was hidden), and stacks the paragraphs then.
    void Release(bool relaidOut)
    {
        held_ = false;
        blockSignals(false);
        if (!relaidOut)
            StackAll();
        emit documentSizeChanged(documentSize());
        emit update();
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        if (held_)
            return;
        const QTextDocument* text = document();
        // The paragraphs the change touched, as Qt counts them; past the end
        // of a shortened text the stacking runs to the last paragraph.
        Stack(text->findBlock(from), text->findBlock(std::max(0, from + charsRemoved + charsAdded - 1)));
    }

private:
    // Lays out the paragraphs from `first` to `last` where Qt has not, and
    // stacks their lines. When that moved a line, the paragraphs' heights
    // are not those Qt reported with the change: the memo is told again,
    // so that it knows how far its text reaches.
    void Stack(QTextBlock first, const QTextBlock& last)
    {
        bool moved = false;
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            ensureBlockLayout(block);
            moved |= StackLines(*block.layout());
            if (block == last)
                break;
        }
        if (moved)
            emit documentSizeChanged(documentSize());
    }

    bool held_ = false;

    // Whether a line moved.
    static bool StackLines(QTextLayout& layout)
    {
        if (layout.lineCount() < 2)
            return false;
        bool moved = false;
        qreal y = layout.lineAt(0).y();
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            if (line.y() != y) {
                line.setPosition(QPointF(line.x(), y));
                moved = true;
            }
            y += line.height();
        }
        return moved;
    }
};

} // namespace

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
    return ToStdString(memo_.document()->findBlockByNumber(index).text());
}

void TMemoLines::Add(const std::string& line)
{
    memo_.appendPlainText(QString::fromStdString(line));
    // A line the program adds is not the user's edit: undoing in the memo
    // must not take it away again (Qt would record it, and a pupil's Ctrl+Z
    // in the rules would remove them a paragraph at a time).
    memo_.document()->clearUndoRedoStacks();
}

void TMemoLines::Clear()
{
    memo_.clear();
}

TMemo::TMemo(QWidget* parent) : TControl<QPlainTextEdit>(parent), lines_(*this)
{
    auto* document = new QTextDocument(this);
    layout_ = new StackedLinesLayout(document);
    document->setDocumentLayout(layout_);
    setDocument(document);
    // Long lines wrap at the memo's width, and nothing scrolls sideways
    // or shows a scroll bar; Tab moves on to the next control.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(false);
    setTabChangesFocus(true);
    SetFont(Font());
    if (auto* form = dynamic_cast<TForm*>(parent); form != nullptr && form->Loading()) {
        auto* layout = static_cast<StackedLinesLayout*>(layout_);
        layout->Hold();
        form->WhenLoaded(this, [this, layout] { layout->Release(testAttribute(Qt::WA_PendingResizeEvent)); });
    }
}

std::string TMemo::Text() const
{
    return ToStdString(toPlainText());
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

bool TMemo::event(QEvent* event)
{
    // The memo paints only its frame; the text is the viewport's, a widget
    // of its own inside the frame. The style strokes the frame along the
    // memo's outermost pixels, which at 1.25, 1.5 or 1.75 fall across a
    // device pixel boundary: whole edges were clipped away. Drawn on the
    // device pixels Qt gives the memo, every edge stays.
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        PaintOnDeviceGrid(painter, rect(), [this](QPainter& p) { drawFrame(&p); });
        return true;
    }
    return TControl<QPlainTextEdit>::event(event);
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    // A new width drops the layout of every paragraph (Qt lays them out
    // again at the new width); they are stacked again here.
    QPlainTextEdit::resizeEvent(event);
    static_cast<StackedLinesLayout*>(layout_)->StackAll();
}

void TMemo::FontChanged()
{
    ShowFontColourIn(QPalette::Text);
}
