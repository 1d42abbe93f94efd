// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

// Speaks a text through the pupil's screen reader without moving the
// keyboard focus. On Qt 6.4 with Orca the only thing that is read out
// without the focus is a widget of the notification role being shown, so
// an announcement is such a widget of no size: it gets the text as its
// name and is shown. Nothing of it is ever drawn and it never takes the
// focus.
//
// The screen reader reads such a widget's name only when it comes to the
// event, which may be seconds later when the pupil has been busy: a widget
// renamed in the meantime would be read with its new text and the old one
// lost. So each announcement has a widget of its own, the announcer and
// then its siblings, up to a ring of 32, each used again only once 31 later
// ones have been made. From Qt 6.8 on an announcement is an event of its
// own that carries its text, and the announcer alone makes it.
//
// The screen reader reads at most one showing per pass of the event loop,
// so what is said during one pass is joined into one announcement, made
// when the loop next comes round.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Adds a text to the announcement of this pass; an empty text is ignored.
    void Say(const std::string& text);
    // The last announcement made, and the texts still waiting for the loop.
    QString LastAnnouncement() const { return last_; }
    QString Pending() const { return pending_.join(' '); }
    // The widget that made the last announcement (the announcer itself
    // before any was made).
    QWidget* LastVoice() const { return voices_[lastVoice_]; }

    static constexpr std::size_t RingSize = 32;

private:
    void Announce();
    QWidget* NextVoice();

    QStringList pending_;
    QString last_;
    bool queued_ = false;
    std::vector<QWidget*> voices_;
    std::size_t lastVoice_ = 0;
    bool spoken_ = false;
};
