// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "TControl.h"

#include <QColor>
#include <QComboBox>

// A drop-down list with an editable text field. It starts with nothing
// selected (ItemIndex -1, empty text) and in the desktop's edit-field colour.
// Each new box joins the end of its window's tab order. The Up and Down keys
// choose the previous and next item; with nothing selected, the box counts
// as standing on its first item. The selected item follows the text field at
// every change: typing picks the first item that begins with the typed text
// (letter case aside) and completes it in the field; text that begins no
// item, and an empty field, select nothing. A screen reader knows the box by its
// accessible name and reads the chosen item as its value (access/,
// ComboBoxAccessible).
class TComboBox : public TControl<QComboBox> {
    Q_OBJECT
    // Read by the application's style, which lays the box out and paints
    // its text field.
    Q_PROPERTY(int arrowWidth READ ArrowWidth WRITE SetArrowWidth)
    Q_PROPERTY(QColor fieldColour READ FieldColour)

public:
    explicit TComboBox(QWidget* parent);

    void AddItem(const std::string& item);
    int ItemCount() const;
    std::string Item(int index) const;

    int ItemIndex() const; // -1 when nothing is selected
    void SetItemIndex(int index);
    std::string Text() const;

    TColor Color() const;
    void SetColor(TColor colour); // the background of the text field and list
    // That colour; none (invalid) until one is set: the desktop's then.
    QColor FieldColour() const { return background_; }

    // The width of the drop-down arrow in pixels; the text field takes the
    // rest of the box inside its one-pixel frame. 0, the start, leaves both
    // to the desktop's style. Set it before the box is first drawn: the
    // style keeps the pictures of the boxes it has drawn.
    int ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(int pixels);

    // Names the text field too: the focus may land in it, and a screen
    // reader then says whose field it is.
    void SetAccessibleName(const std::string& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;

private:
    void FollowText(const QString& text);
    int FirstItemStartingWith(const QString& text) const;

    TColor colour_ = clWindow;
    QColor background_; // FieldColour
    int arrowWidth_ = 0;
    bool typing_ = false; // the field is being changed by a typed character
};
