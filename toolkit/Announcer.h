#pragma once

#include <QStringList>
#include <QWidget>

#include <string>

// Speaks a text through the pupil's screen reader without moving the
// keyboard focus. On Qt 6.4 with Orca the only thing that is read out
// without the focus is a widget of the notification role being shown, so
// the announcer is such a widget of no size: each announcement hides it,
// gives it the text as its name and shows it again. Nothing of it is ever
// drawn and it never takes the focus.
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

private:
    void Announce();

    QStringList pending_;
    QString last_;
    bool queued_ = false;
};
