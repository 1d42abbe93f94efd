// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "Graphics.h"
#include "StdString.h"

#include <QPalette>
#include <QString>
#include <QWidget>

#include <string>

// The font a control created on `parent` starts with: the window's font when
// the parent is a window (TForm), the default font otherwise.
TFont ParentFont(QWidget* parent);

// Repaints `control` as a whole, in one piece with whatever else its window
// (a TForm) repaints at the same moment.
void InvalidateControl(QWidget* control);

// What every control of the game shares, laid over the Qt widget it is:
// position and size in the parent's client pixels, visibility, enabling,
// its font, the hint shown when the mouse rests on it and the name a screen
// reader gives it.
//
// A template cannot carry a meta-object: each concrete control declares
// Q_OBJECT itself, so that findChildren and qobject_cast know it.
//
// A control is created with its owner as Qt parent; the owner frees what is
// left of its controls when it goes, and `delete` frees one earlier.
template <class Widget>
class TControl : public Widget {
public:
    explicit TControl(QWidget* parent = nullptr) : Widget(parent), font_(ParentFont(parent)) {}

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int v) { this->move(v, this->y()); }
    void SetTop(int v) { this->move(this->x(), v); }
    void SetWidth(int v) { this->resize(v, this->height()); }
    void SetHeight(int v) { this->resize(this->width(), v); }
    void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }

    // A control's own Visible flag, whether or not its window is shown yet.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool on) { this->setVisible(on); }

    bool Enabled() const { return this->isEnabled(); }
    void SetEnabled(bool on) { this->setEnabled(on); }

    // What the control shows has changed: repaint all of it.
    void Invalidate() { InvalidateControl(this); }

    // The control's font: its parent window's font until it is given one.
    // A control that shows text applies it from its constructor on.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font)
    {
        font_ = font;
        this->setFont(font.ToQFont());
        FontChanged();
    }

    // What a screen reader calls the control. It is independent of the
    // hint: a control can be named from the start and show no hint.
    std::string AccessibleName() const { return ToStdString(this->accessibleName()); }
    void SetAccessibleName(const std::string& name) { this->setAccessibleName(QString::fromStdString(name)); }

    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint)
    {
        hint_ = hint;
        ApplyHint();
    }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on)
    {
        showHint_ = on;
        ApplyHint();
    }

protected:
    // What the control does with a new font beyond taking its face and size.
    virtual void FontChanged() {}

    // Shows the font's colour in the palette role the control paints its
    // text with.
    void ShowFontColourIn(QPalette::ColorRole role)
    {
        QPalette palette = this->palette();
        palette.setColor(role, ToQColor(font_.Color));
        this->setPalette(palette);
    }

private:
    // Qt waits for the mouse to rest (the application's style says 500 ms)
    // and keeps a hint up for a time that grows with its length; ours go
    // after 2500 ms whatever their length.
    void ApplyHint()
    {
        this->setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
        this->setToolTipDuration(HintDuration);
    }

    static constexpr int HintDuration = 2500; // milliseconds

    TFont font_;
    std::string hint_;
    bool showHint_ = false;
};
