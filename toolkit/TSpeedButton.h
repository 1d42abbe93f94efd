// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "Bitmap.h"
#include "TControl.h"

#include <QAbstractButton>

#include <functional>

class QPainter;

// A push button that shows a bitmap glyph and no caption. The colour of the
// glyph's lower-left pixel is transparent; a disabled button shows the glyph
// greyed and ignores clicks. Hints appear 500 ms after the mouse comes to
// rest and go after 2500 ms. Tab reaches an enabled button, which then shows
// a dotted focus ring; Space or Enter presses it.
class TSpeedButton : public TControl<QAbstractButton> {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent);

    // Loads the glyph; throws like TBitmap::LoadFromFile and keeps the old
    // glyph on failure.
    void LoadGlyph(const std::string& fileName);
    const TBitmap& Glyph() const;

    std::function<void()> OnClick;     // called through Application's dispatch
    std::function<void()> OnMouseMove; // likewise, on every mouse move over it

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;

private:
    void PaintFace(QPainter& painter) const;
    void DrawFocusMark(QPainter& painter) const;

    static constexpr int FocusInset = 2; // pixels between the edge and the focus ring

    TBitmap glyph_;
    QPixmap glyphPixmap_;  // with the transparent colour masked out
    QPixmap greyedPixmap_; // what a disabled button shows
};
