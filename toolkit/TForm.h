// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "TControl.h"

#include <QImage>
#include <QPointer>
#include <QRect>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class WindowFit;

enum class TAlign {
    alNone, // stays where it is put
    alLeft, // against the left edge of the screen's work area, its full height
};

// A top-level window. Its Canvas draws straight onto the window's surface,
// outside of any painting: the drawing stays on the screen until the window
// is repainted as a whole (Invalidate, a resize, being shown again).
// Width and Height are the outer size, frame and title bar included;
// ClientWidth and ClientHeight the inside.
class TForm : public TControl<QWidget> {
    Q_OBJECT

public:
    TForm();
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    TColor Color() const;
    void SetColor(TColor colour); // also the canvas's brush

    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    TAlign Align() const;
    void SetAlign(TAlign align);

    // The window's icon: one picture per size, read from image files (a
    // path that starts with ':' names a compiled-in resource).
    void SetIcon(std::initializer_list<std::string> files);

    // Tab and Shift+Tab walk these controls of the window in this order.
    void SetTabOrder(std::initializer_list<QWidget*> controls);

    TCanvas& Canvas();
    void Invalidate(); // repaint the whole window, forgetting canvas drawings

    // A control on the window is to be repainted as a whole (see
    // InvalidateControl): the coming repaint reaches the display in one
    // piece with it.
    void ControlChanged(const QWidget& control);

    std::function<void()> OnCreate; // run once by Application.CreateForm
    std::function<void()> OnClose;  // when the window is closed by any means

    // Runs OnCreate through Application's dispatch; then the form is no
    // longer loading.
    void AfterConstruction();

    // Whether the form is being built from its stored properties: from
    // BeginLoading until AfterConstruction has run OnCreate, which goes on
    // setting captions, texts and fonts. Controls that lay out what they
    // show (a label's size, a memo's lines) do it once, when loading ends,
    // not on every property set.
    bool Loading() const;
    // Runs `done` when loading ends, unless `control` is gone by then; at
    // once when the form is not loading.
    void WhenLoaded(QObject* control, std::function<void()> done);

protected:
    // A form built from stored properties calls this before it sets them.
    void BeginLoading();

    // The window's font (the desktop's dialog font at 8 points unless set)
    // is also its canvas's.
    void FontChanged() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ForgetDrawings();           // a clear surface of the client size
    void Touched(const QRect& area); // the canvas drew there: repaint it
    void Widen(const QRect& area);   // the coming repaint takes in the area
    QRect ReportTouched();           // hands the touched areas to Qt's coming repaint; their bounds
    void RememberDrawn(const QRect& area);
    QRect OnDevicePixels(const QRect& area) const; // grown to edges on whole device pixels

    TColor colour_ = clBtnFace;
    TAlign align_ = TAlign::alNone;
    std::unique_ptr<WindowFit> fit_; // keeps the window in its place while aligned
    QImage surface_;                 // what Canvas drew since the last full repaint
    TCanvas canvas_;
    std::vector<QRect> touched_; // what the canvas drew since the last repaint request, in a few blocks
    QRect changed_;              // around all that changed since then, controls included
    std::vector<QRect> drawn_;   // what it drew on the surface since it was cleared, in a few blocks
    bool loading_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> whenLoaded_;
};
