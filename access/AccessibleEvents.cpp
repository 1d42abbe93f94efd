// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "AccessibleEvents.h"

#include <QVariant>
#include <QWidget>

// Qt has no public call for the step after an update handler: its
// QAccessible::updateAccessibility hands an event either to the installed
// handler or, with none, to the platform's accessibility bridge (on Linux
// the AT-SPI bridge, which tells the screen reader). That holds for Qt 6.4
// (Debian 12) and 6.8 (Debian 13) alike. A filter that handed events on
// through it had to empty the slot for the call and fill it again after,
// which threw out any handler installed after it, and let events raised
// during the call pass unfiltered. The bridge itself is reachable through
// Qt's platform interface, QGuiApplicationPrivate::platformIntegration()->
// accessibility(), which is what updateAccessibility calls; its header is
// Qt's private one (Debian: qt6-base-private-dev, there for 6.4 and 6.8).
// The filter calls the bridge there, and the slot stays as it is.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cassert>
#include <utility>

namespace {

constexpr const char* QuietShowProperty = "kubrazQuietShow";
constexpr const char* QuietHideProperty = "kubrazQuietHide";

// The focus is told once it has rested this long: opening a box's list
// moves it to the box, the list and its item within a few passes of the
// event loop.
constexpr int FocusRest = 50; // ms

// True when `value` differs from `known`, which becomes `value`.
bool Changes(int& known, int value)
{
    if (known == value)
        return false;
    known = value;
    return true;
}

bool Changes(QString& known, bool& wasKnown, const QString& value)
{
    if (wasKnown && known == value)
        return false;
    known = value;
    wasKnown = true;
    return true;
}

bool Quiet(QObject* object, const char* property)
{
    return object != nullptr && object->property(property).toBool();
}

// A box's drop-down list appearing or going: the focus moving into the list
// and back says all of it.
bool InDropDownList(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->window() != nullptr &&
           widget->window()->inherits("QComboBoxPrivateContainer");
}

// Keeps `id` for the end of this pass.
void Defer(QList<QAccessible::Id>& ids, QAccessible::Id id)
{
    if (!ids.contains(id))
        ids.append(id);
}

} // namespace

AccessibleEvents* AccessibleEvents::current_ = nullptr;

AccessibleEvents::AccessibleEvents(QObject* owner) : QObject(owner), active_(QAccessible::isActive())
{
    assert(current_ == nullptr && "one filter at a time");
    current_ = this;
    focusTimer_.setSingleShot(true);
    focusTimer_.setInterval(FocusRest);
    connect(&focusTimer_, &QTimer::timeout, this, &AccessibleEvents::FlushFocus);
    QAccessible::installActivationObserver(this);
    next_ = QAccessible::installUpdateHandler(&Receive);
}

AccessibleEvents::~AccessibleEvents()
{
    QAccessible::removeActivationObserver(this);
    // The handler before comes back, unless one installed later holds the
    // slot: that one stays, and what it hands on goes to the screen reader.
    if (QAccessible::UpdateHandler holder = QAccessible::installUpdateHandler(next_); holder != &Receive)
        QAccessible::installUpdateHandler(holder);
    current_ = nullptr;
}

void AccessibleEvents::QuietShowAndHide(QWidget* widget)
{
    widget->setProperty(QuietShowProperty, true);
}

void AccessibleEvents::QuietHide(QWidget* widget)
{
    widget->setProperty(QuietHideProperty, true);
}

void AccessibleEvents::Receive(QAccessibleEvent* event)
{
    AccessibleEvents* filter = current_;
    if (filter == nullptr)
        ToScreenReader(event);
    else if (!filter->active_ || filter->TellNow(event))
        filter->Pass(event);
}

void AccessibleEvents::ToScreenReader(QAccessibleEvent* event)
{
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
}

void AccessibleEvents::Pass(QAccessibleEvent* event)
{
    if (next_ != nullptr)
        next_(event);
    else
        ToScreenReader(event);
}

// Whether the event goes to the screen reader now; some are kept for the
// end of the pass instead.
bool AccessibleEvents::TellNow(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface == nullptr)
        return true;
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    switch (event->type()) {
    case QAccessible::ObjectDestroyed:
        told_.remove(id);
        return true;
    case QAccessible::NameChanged: {
        Told& told = told_[id];
        return Changes(told.name, told.nameKnown, iface->text(QAccessible::Name));
    }
    case QAccessible::DescriptionChanged: {
        // A screen reader reads a description when it comes to the widget
        // and asks for it then; while the widget has no focus a change is
        // no news (the field's description changes at every run step). A
        // widget that has the focus again says so itself (FieldGrid).
        auto* widget = qobject_cast<QWidget*>(event->object());
        if (widget != nullptr && !widget->hasFocus())
            return false;
        Told& told = told_[id];
        return Changes(told.description, told.descriptionKnown, iface->text(QAccessible::Description));
    }
    case QAccessible::StateChanged: {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        QAccessible::State onlyActive;
        onlyActive.active = true;
        if (!(changed == onlyActive))
            return true;
        return Changes(told_[id].active, int(iface->state().active));
    }
    case QAccessible::ObjectShow:
        return !Quiet(event->object(), QuietShowProperty) && !InDropDownList(event->object());
    case QAccessible::ObjectHide:
        return !Quiet(event->object(), QuietShowProperty) && !Quiet(event->object(), QuietHideProperty) &&
               !InDropDownList(event->object());
    case QAccessible::TextUpdated: {
        auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        return update->textRemoved() != update->textInserted();
    }
    // The focus walks through a box and its list when the list opens; a
    // selection is made and undone within one pass when an item is picked.
    // Only where they end is news.
    case QAccessible::Focus:
        QueueFocus(id);
        return false;
    // An item of a drop-down list is selected as the focus reaches it,
    // which says it already.
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
        return !InDropDownList(event->object());
    case QAccessible::TextCaretMoved:
        Defer(carets_, id);
        QueueFlush();
        return false;
    case QAccessible::TextSelectionChanged:
        Defer(selections_, id);
        QueueFlush();
        return false;
    case QAccessible::TableModelChanged:
        // Qt has brought its table interfaces up to date before any handler
        // sees the event, and the screen reader bridge sends nothing for it.
        return false;
    default:
        return true;
    }
}

void AccessibleEvents::QueueFocus(QAccessible::Id id)
{
    focus_ = id;
    focusTimer_.start();
}

void AccessibleEvents::FlushFocus()
{
    if (const QAccessible::Id id = std::exchange(focus_, 0); id != 0)
        if (QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
            iface != nullptr && iface->isValid() && iface->state().focused) {
            QAccessibleEvent focused(iface, QAccessible::Focus);
            Pass(&focused);
        }
}

void AccessibleEvents::QueueFlush()
{
    if (flushQueued_)
        return;
    flushQueued_ = true;
    QTimer::singleShot(0, this, &AccessibleEvents::Flush);
}

void AccessibleEvents::Flush()
{
    flushQueued_ = false;
    for (QAccessible::Id id : std::exchange(carets_, {})) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        QAccessibleTextInterface* text = iface != nullptr && iface->isValid() ? iface->textInterface() : nullptr;
        if (text == nullptr || !Changes(told_[id].caret, text->cursorPosition()))
            continue;
        QAccessibleTextCursorEvent moved(iface, text->cursorPosition());
        Pass(&moved);
    }
    for (QAccessible::Id id : std::exchange(selections_, {})) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        QAccessibleTextInterface* text = iface != nullptr && iface->isValid() ? iface->textInterface() : nullptr;
        if (text == nullptr)
            continue;
        int start = -1;
        int end = -1;
        if (text->selectionCount() > 0)
            text->selection(0, &start, &end);
        Told& told = told_[id];
        if (start == told.selectionStart && end == told.selectionEnd)
            continue;
        told.selectionStart = start;
        told.selectionEnd = end;
        QAccessibleTextSelectionEvent selected(iface, start, end);
        Pass(&selected);
    }
}
