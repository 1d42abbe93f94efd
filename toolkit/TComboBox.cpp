#include "TComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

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
    return itemText(index).toStdString();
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
    return currentText().toStdString();
}

TColor TComboBox::Color() const
{
    return colour_;
}

void TComboBox::SetColor(TColor colour)
{
    colour_ = colour;
    // The edit field and the drop-down list paint their background with
    // Base; a style sheet would switch the whole box to another style.
    const QColor background = ToQColor(colour);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, background);
    setPalette(palette);
    QPalette listPalette = view()->palette();
    listPalette.setColor(QPalette::Base, background);
    view()->setPalette(listPalette);
}
