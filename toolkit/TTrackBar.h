// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "TControl.h"

#include <QSlider>

#include <functional>
#include <optional>
#include <string>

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

    // What a screen reader reads as the slider's value. A bare position
    // means nothing to a listener, so the owner may say what the positions
    // stand for: a number in some unit, the numbers of the two ends and of
    // one step (positions Min to Max are minimum, minimum + step, ...; the
    // current number may stand apart from them), and the number in words.
    // Screen readers take the words from Qt 6.8 on; before that they read
    // the number, and the unit is said after the slider's name. Unset, the
    // slider reads its position. (What a screen reader finds for the
    // slider is made in access/: TrackBarAccessible.)
    struct Reading {
        double value = 0;
        double minimum = 0;
        double maximum = 0;
        double step = 1;
        std::string words; // "600 ms"
        std::string unit;  // "milisekund na povel"
    };
    const std::optional<Reading>& SpokenReading() const { return reading_; }
    void SetSpokenReading(const Reading& reading);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Drawing and the mouse both take the slider's parts from this.
    void initStyleOption(QStyleOptionSlider* option) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Reading> reading_;
};
