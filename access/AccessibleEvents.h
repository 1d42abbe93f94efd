#pragma once

class QWidget;

// What the program tells a screen reader, trimmed to what is news to it.
// A screen reader takes the program's events one by one and asks the
// program about each; a busy one falls behind the pupil's keys and, far
// enough behind, throws events away, announcements among them. Qt sends
// many that say nothing new: a name, a description or a selection set to
// what it already was, text replaced by the same text, the main window
// made active again each time a drop-down list closes although it never
// stopped being active, the focus walking through a box and its list on
// the way to an item. Those are left out here, at the source.
namespace AccessibleEvents {

// Starts trimming, or goes on trimming. What is news goes on to the update
// handler installed before the first call (none: the screen reader), or
// to the one installed since, should another have taken the place.
void Install();

// A widget whose appearing and disappearing tells nothing: a caption that
// blinks shows the same words each time it comes back.
void QuietShowAndHide(QWidget* widget);
// A widget whose disappearing tells nothing, while its appearing does.
void QuietHide(QWidget* widget);

} // namespace AccessibleEvents
