// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <QAccessible>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// What the program tells a screen reader, trimmed to what is news to it.
// A screen reader takes the program's events one by one and asks the
// program about each; a busy one falls behind the pupil's keys and, far
// enough behind, throws events away, announcements among them. Qt sends
// many that say nothing new: a name, a description or a selection set to
// what it already was, text replaced by the same text, the main window
// made active again each time a drop-down list closes although it never
// stopped being active, the focus walking through a box and its list on
// the way to an item. Those are left out here, before they reach the
// screen reader.
//
// The filter takes Qt's one slot for an accessibility update handler when
// it is made, and gives it back to the handler it found there when it goes;
// there is one filter at a time.
// ScreenReader::Start makes it, as a child of Qt's application object, so
// it goes with the application (a program that makes the application
// anew gets a new filter from Start, with nothing remembered).
//
// A handler installed after the filter takes the slot: it gets every event
// first and the filter gets what it hands on. The filter never takes the
// slot back, so such a handler stays for as long as it wants. If the
// filter goes before it, what it hands on goes straight to the screen
// reader.
//
// While no screen reader listens everything goes on untouched.
class AccessibleEvents : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit AccessibleEvents(QObject* owner);
    ~AccessibleEvents() override;
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    // The filter of the moment, or null.
    static AccessibleEvents* Current() { return current_; }

    // Where what is news goes: to `next`, or with none to the screen
    // reader. At first it is the handler that held the slot before the
    // filter came, if there was one.
    void HandOnTo(QAccessible::UpdateHandler next) { next_ = next; }

    // A widget whose appearing and disappearing tells nothing: a caption that
    // blinks shows the same words each time it comes back.
    static void QuietShowAndHide(QWidget* widget);
    // A widget whose disappearing tells nothing, while its appearing does.
    static void QuietHide(QWidget* widget);

private:
    // What the screen reader was last told of one object.
    struct Told {
        QString name;
        QString description;
        bool nameKnown = false;
        bool descriptionKnown = false;
        int active = -1;
        int caret = -1;
        int selectionStart = -1;
        int selectionEnd = -1;
    };

    void accessibilityActiveChanged(bool active) override { active_ = active; }

    // The handler in Qt's slot.
    static void Receive(QAccessibleEvent* event);
    static void ToScreenReader(QAccessibleEvent* event);

    bool TellNow(QAccessibleEvent* event);
    void Pass(QAccessibleEvent* event);
    void QueueFocus(QAccessible::Id id);
    void FlushFocus();
    void QueueFlush();
    void Flush();

    static AccessibleEvents* current_;

    QAccessible::UpdateHandler next_ = nullptr;
    bool active_ = false; // a screen reader listens
    QHash<QAccessible::Id, Told> told_;
    // The focus, carets and selections that moved during this pass of the
    // event loop; told once the pass is over (the focus once it has
    // rested), as they are then.
    QAccessible::Id focus_ = 0;
    QTimer focusTimer_;
    QList<QAccessible::Id> carets_;
    QList<QAccessible::Id> selections_;
    bool flushQueued_ = false;
};
