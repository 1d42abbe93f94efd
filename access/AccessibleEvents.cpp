#include "AccessibleEvents.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* QuietShowProperty = "kubrazQuietShow";
constexpr const char* QuietHideProperty = "kubrazQuietHide";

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

struct Telling {
    QHash<QAccessible::Id, Told> told;
    // The focus, carets and selections that moved during this pass of the
    // event loop; told once the pass is over, as they are then.
    QAccessible::Id focus = 0;
    QList<QAccessible::Id> carets;
    QList<QAccessible::Id> selections;
    bool flushQueued = false;
    // Goes with the application object, which a program may make again.
    QPointer<QTimer> focusTimer;
};

Telling& State()
{
    static Telling telling;
    return telling;
}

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

void Pass(QAccessibleEvent* event);

void Flush()
{
    Telling& state = State();
    state.flushQueued = false;
    for (QAccessible::Id id : std::exchange(state.carets, {})) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        QAccessibleTextInterface* text = iface != nullptr && iface->isValid() ? iface->textInterface() : nullptr;
        if (text == nullptr || !Changes(state.told[id].caret, text->cursorPosition()))
            continue;
        QAccessibleTextCursorEvent moved(iface, text->cursorPosition());
        Pass(&moved);
    }
    for (QAccessible::Id id : std::exchange(state.selections, {})) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        QAccessibleTextInterface* text = iface != nullptr && iface->isValid() ? iface->textInterface() : nullptr;
        if (text == nullptr)
            continue;
        int start = -1;
        int end = -1;
        if (text->selectionCount() > 0)
            text->selection(0, &start, &end);
        Told& told = state.told[id];
        if (start == told.selectionStart && end == told.selectionEnd)
            continue;
        told.selectionStart = start;
        told.selectionEnd = end;
        QAccessibleTextSelectionEvent selected(iface, start, end);
        Pass(&selected);
    }
}

void FlushFocus()
{
    if (const QAccessible::Id id = std::exchange(State().focus, 0); id != 0)
        if (QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
            iface != nullptr && iface->isValid() && iface->state().focused) {
            QAccessibleEvent focused(iface, QAccessible::Focus);
            Pass(&focused);
        }
}

// The focus is told once it has rested this long: opening a box's list
// moves it to the box, the list and its item within a few passes of the
// event loop.
constexpr int FocusRest = 50; // ms

void QueueFocus(QAccessible::Id id)
{
    Telling& state = State();
    state.focus = id;
    if (state.focusTimer == nullptr) {
        state.focusTimer = new QTimer(QCoreApplication::instance());
        state.focusTimer->setSingleShot(true);
        state.focusTimer->setInterval(FocusRest);
        QObject::connect(state.focusTimer, &QTimer::timeout, &FlushFocus);
    }
    state.focusTimer->start();
}

// Keeps `id` for the end of this pass.
void Defer(QList<QAccessible::Id>& ids, QAccessible::Id id)
{
    if (!ids.contains(id))
        ids.append(id);
}

void QueueFlush()
{
    Telling& state = State();
    if (state.flushQueued)
        return;
    state.flushQueued = true;
    QTimer::singleShot(0, &Flush);
}

// Whether the event goes to the screen reader now; some are kept for the
// end of the pass instead.
bool TellNow(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface == nullptr)
        return true;
    Telling& state = State();
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    switch (event->type()) {
    case QAccessible::ObjectDestroyed:
        state.told.remove(id);
        return true;
    case QAccessible::NameChanged: {
        Told& told = state.told[id];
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
        Told& told = state.told[id];
        return Changes(told.description, told.descriptionKnown, iface->text(QAccessible::Description));
    }
    case QAccessible::StateChanged: {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        QAccessible::State onlyActive;
        onlyActive.active = true;
        if (!(changed == onlyActive))
            return true;
        return Changes(state.told[id].active, int(iface->state().active));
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
        Defer(state.carets, id);
        QueueFlush();
        return false;
    case QAccessible::TextSelectionChanged:
        Defer(state.selections, id);
        QueueFlush();
        return false;
    case QAccessible::TableModelChanged:
        // Qt has brought its table interfaces up to date before any handler
        // sees the event (passing it on would do so twice, and rows
        // inserted twice shift the cells' identities); the screen reader
        // bridge sends nothing for it.
        return false;
    default:
        return true;
    }
}

// The handler that was there before this one: none in the program, where
// events go on to the screen reader.
QAccessible::UpdateHandler next = nullptr;

void Filter(QAccessibleEvent* event)
{
    if (TellNow(event))
        Pass(event);
}

// Qt has no call for the step after a handler: it hands an event on to the
// screen reader only when no handler is installed. So the filter steps
// aside for the moment.
void Pass(QAccessibleEvent* event)
{
    if (next != nullptr) {
        next(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&Filter);
}

} // namespace

namespace AccessibleEvents {

void Install()
{
    if (QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&Filter); before != &Filter)
        next = before;
}

void QuietShowAndHide(QWidget* widget)
{
    widget->setProperty(QuietShowProperty, true);
}

void QuietHide(QWidget* widget)
{
    widget->setProperty(QuietHideProperty, true);
}

} // namespace AccessibleEvents
