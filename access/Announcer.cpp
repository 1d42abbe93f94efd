// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "Announcer.h"

#include "AccessibleEvents.h"
#include "NotificationAccessible.h"

#include <QAccessible>
#include <QTimer>

namespace {

// Makes `widget` a voice: of no size, hidden, out of reach of the mouse and
// the keyboard, and a notification to a screen reader. A voice going quiet
// tells the screen reader nothing, so its hiding is not told.
void MakeVoice(QWidget* widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setGeometry(0, 0, 0, 0);
    widget->hide();
    AccessibleEvents::QuietHide(widget);
    MakeNotification(widget);
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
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
