#include "Announcer.h"

#include "AccessibleEvents.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace {

constexpr const char* VoiceProperty = "kubrazVoice";

QAccessibleInterface* NotificationAccessibility(const QString&, QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->property(VoiceProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// Makes `widget` a voice: of no size, hidden, out of reach of the mouse and
// the keyboard, and a notification to a screen reader. A voice going quiet
// tells the screen reader nothing, so its hiding is not told.
void MakeVoice(QWidget* widget)
{
    widget->setProperty(VoiceProperty, true);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setGeometry(0, 0, 0, 0);
    widget->hide();
    AccessibleEvents::QuietHide(widget);
    // Building the widget may already have made Qt create and keep a plain
    // interface for it (when a screen reader listens); that one would
    // never say "notification", so it goes.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget);
        cached != nullptr && cached->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    // The factory can only be installed once the application object
    // exists, which a widget guarantees.
    QAccessible::installFactory(&NotificationAccessibility);
    MakeVoice(this);
    voices_.push_back(this);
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

QWidget* Announcer::NextVoice()
{
    if (!spoken_) {
        spoken_ = true;
        return voices_[lastVoice_];
    }
    lastVoice_ = (lastVoice_ + 1) % RingSize;
    if (lastVoice_ == voices_.size()) {
        auto* voice = new QWidget(parentWidget());
        MakeVoice(voice);
        voice->stackUnder(this);
        voices_.push_back(voice);
    }
    return voices_[lastVoice_];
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
    QWidget* voice = NextVoice();
    voice->hide();
    voice->setAccessibleName(last_);
    voice->show();
#endif
}
