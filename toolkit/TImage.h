// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "Bitmap.h"
#include "TControl.h"

// A control that shows a picture at the picture's own pixel size from its
// top-left corner, cut off at the control's size; where the picture does not
// reach, the parent's background shows. Drawing on Canvas() draws on the
// picture's bitmap; when the picture is still empty, the first use of
// Canvas() gives it a bitmap of the control's size.
class TImage : public TControl<QWidget> {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    TPicture& Picture();
    TCanvas& Canvas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowPicture(); // whether the parent shows through, after a change
    TPicture picture_;
};
