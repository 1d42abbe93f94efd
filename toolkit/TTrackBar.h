#pragma once

#include "TControl.h"

#include <QSlider>

#include <functional>

// A horizontal slider from 0 to 10 with a tick at every position. The arrow
// keys move it by 1, Page Up and Page Down by 2; Left, Up and Page Up
// towards the minimum. Like the desktop's slider it draws from its top:
// the channel and the thumb, then the ticks just below the thumb; the rest
// of its height stays bare, so that captions may stand there.
class TTrackBar : public TControl<QSlider> {
    Q_OBJECT

public:
    explicit TTrackBar(QWidget* parent);

    int Min() const;
    int Max() const;
    int Position() const;
    void SetPosition(int position);

    std::function<void()> OnChange; // after every change of Position

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Drawing and the mouse both take the slider's parts from this.
    void initStyleOption(QStyleOptionSlider* option) const override;
};
