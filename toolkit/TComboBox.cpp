// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "TComboBox.h"

#include "PixelGrid.h"
#include "StdString.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

#include <deque>

namespace {

// One palette object for each palette the boxes show. The style draws a
// box's frame and button once and keeps the picture, under a key that names
// the palette object, not its colours; and every colour change gives a box
// a palette object of its own. A run tick recolours two boxes, so without
// this the style drew both afresh on every tick (0.7 million instructions,
// most of a tick) and its cache filled with pictures nobody asked for again.
// Palettes that compare equal draw the same pixels.
QPalette SharedPalette(const QPalette& palette)
{
    // A handful of palettes are in use at a time (the field colour, the
    // highlight, a desktop's change of theme); the oldest makes way.
    // Equal palettes have the same colours in every group; which group the
    // box draws with (an active or an inactive window's, a disabled box's)
    // stays the box's own.
    static std::deque<QPalette> known;
    for (QPalette shared : known)
        if (shared == palette) {
            shared.setCurrentColorGroup(palette.currentColorGroup());
            return shared;
        }
    if (known.size() == 8)
        known.pop_front();
    known.push_back(palette);
    return palette;
}

} // namespace

TComboBox::TComboBox(QWidget* parent) : TControl<QComboBox>(parent)
{
    setEditable(true);
    // Typed text stays in the field; it never becomes an item.
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    setCurrentIndex(-1);
    // A picked item is shown from its first letter, as one reads it; the
    // field would otherwise scroll to its end whenever the text is a pixel
    // too wide.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { lineEdit()->home(false); });
    // Qt picks an item for typed text only when the field is left or Enter
    // is pressed, but the speed buttons take no focus: a command typed and
    // run straight away ran as no command. The box follows the field at
    // every change instead, and completes typed text itself.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TComboBox::FollowText);
    // Qt puts a new child at the end of its window's focus chain, which is
    // the end of the tab order: nothing to do for that here.
}

void TComboBox::AddItem(const std::string& item)
{
    const bool noneSelected = currentIndex() == -1;
    addItem(QString::fromStdString(item));
    // Qt selects the first item that arrives in an empty box; the box must
    // stay without a selection until someone picks one.
    if (noneSelected && currentIndex() != -1)
        setCurrentIndex(-1);
}

int TComboBox::ItemCount() const
{
    return count();
}

std::string TComboBox::Item(int index) const
{
    return ToStdString(itemText(index));
}

int TComboBox::ItemIndex() const
{
    return currentIndex();
}

void TComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

std::string TComboBox::Text() const
{
    return ToStdString(currentText());
}

void TComboBox::keyPressEvent(QKeyEvent* event)
{
    // With nothing selected Qt's Down would pick the first item, which in
    // our boxes is the blank one: the field stays empty and the key seems
    // to do nothing. An empty box counts as standing on the first item, so
    // Down shows the next one and Up picks the first.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plainArrow = modifiers == Qt::NoModifier && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
    if (plainArrow && currentIndex() == -1 && count() > 0) {
        setCurrentIndex(event->key() == Qt::Key_Down && count() > 1 ? 1 : 0);
        event->accept();
        return;
    }
    // The text field passes its keys to the box, which hands them back to
    // the field. Whether the change they make is typing (which completes)
    // or deleting, cutting or pasting (which does not) is known only here.
    const Qt::KeyboardModifiers typingModifiers = modifiers & ~Qt::ShiftModifier;
    typing_ = typingModifiers == Qt::NoModifier && !event->text().isEmpty() && event->text().at(0).isPrint();
    QComboBox::keyPressEvent(event);
    typing_ = false;
}

void TComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (background_.isValid())
        option->palette.setColor(QPalette::Base, background_);
    option->palette = SharedPalette(option->palette);
}

void TComboBox::paintEvent(QPaintEvent*)
{
    // Qt's own painting, frame and arrow button, on whole device pixels
    // (PixelGrid.h): at a fractional scale factor the style's frame lay
    // across the box's edge pixels and lost a side. The text is the edit
    // field's, a widget of its own.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    PaintOnDeviceGrid(painter, rect(), [this](QPainter& p) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, this);
        style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &p, this);
    });
}

int TComboBox::FirstItemStartingWith(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

void TComboBox::FollowText(const QString& text)
{
    const bool typed = typing_;
    typing_ = false;
    QLineEdit* field = lineEdit();
    const int item = FirstItemStartingWith(text);
    // Selecting an item writes its text into the field; what the pupil
    // typed, deleted or pasted stays as it was, unless typing completes it.
    const int cursor = field->cursorPosition();
    const QSignalBlocker quiet(field);
    setCurrentIndex(item);
    if (typed && item >= 0) {
        const QString whole = itemText(item);
        field->setText(whole);
        field->setSelection(whole.size(), -(whole.size() - int(text.size())));
    } else {
        field->setText(text);
        field->setCursorPosition(cursor);
    }
}

void TComboBox::SetAccessibleName(const std::string& name)
{
    TControl<QComboBox>::SetAccessibleName(name);
    lineEdit()->setAccessibleName(QString::fromStdString(name));
}

void TComboBox::SetArrowWidth(int pixels)
{
    if (pixels == arrowWidth_)
        return;
    arrowWidth_ = pixels;
    // Qt places the text field when the box is resized: a box already
    // placed is told it was, to the size it has.
    QResizeEvent resized(size(), size());
    QCoreApplication::sendEvent(this, &resized);
    updateGeometry();
    update();
}

TColor TComboBox::Color() const
{
    return colour_;
}

void TComboBox::SetColor(TColor colour)
{
    // Every run tick colours all sixteen boxes white again; working out an
    // unchanged palette anew for each of them cost more than the repaint.
    if (colour == colour_)
        return;
    colour_ = colour;
    // The box, its text field and its list paint their background with the
    // palette's Base. The colour is handed to them as they paint (the box's
    // initStyleOption, the application's style for the text field, and
    // showPopup for the list) instead of set as their palette: a run tick
    // recolours two boxes, and every palette Qt is given it passes on to
    // the widget's children, and it makes the window work out afresh which
    // of its children hide what lies beneath them (a fifth of a tick). A
    // style sheet would switch the whole box to another style.
    background_ = ToQColor(colour);
    // The text field is repainted with the box.
    Invalidate();
}

void TComboBox::showPopup()
{
    // The list is seen only while it is open: it takes the box's colour
    // as it opens.
    if (background_.isValid() && view()->palette().color(QPalette::Base) != background_) {
        QPalette listPalette = view()->palette();
        listPalette.setColor(QPalette::Base, background_);
        view()->setPalette(listPalette);
    }
    QComboBox::showPopup();
}
