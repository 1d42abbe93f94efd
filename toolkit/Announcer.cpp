#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace {

QAccessibleInterface* NotificationAccessibility(const QString&, QObject* object)
{
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    // The factory can only be installed once the application object
    // exists, which a widget guarantees. Building the widget may already
    // have made Qt create and keep a plain interface for it (when a screen
    // reader listens); that one would never say "notification", so it goes.
    QAccessible::installFactory(&NotificationAccessibility);
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(this);
        cached != nullptr && cached->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void Announcer::Say(const std::string& text)
{
    if (text.empty())
        return;
    pending_ << QString::fromStdString(text);
    if (queued_)
        return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] { Announce(); });
}

void Announcer::Announce()
{
    queued_ = false;
    last_ = pending_.join(' ');
    pending_.clear();
    if (last_.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Later Qt versions carry announcements as events of their own.
    QAccessibleAnnouncementEvent event(this, last_);
    QAccessible::updateAccessibility(&event);
#else
    hide();
    setAccessibleName(last_);
    show();
#endif
}
