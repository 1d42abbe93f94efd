// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The commentary as a screen reader on a Linux desktop receives it. The
// test plays the screen reader's part on a D-Bus session of its own: it
// switches the desktop's screen-reader flag on, listens on the
// accessibility bus for text changes, and presses the stop button from the
// keyboard. Qt's bridge must then report the new commentary as text
// inserted into the object named "Komentář", and the application must say
// it speaks Czech (its locale, from which a screen reader can choose a
// voice). With KUBRAZ_EXPECT=uk the game speaks Ukrainian, and the same
// holds in Ukrainian. Run it through `with-xvfb.sh dbus-run-session --`.
#include "GameSession.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace e2e {

// One object:text-changed event as it travels on the accessibility bus.
struct TextChange {
    QString sender;
    QString path;
    QString kind; // "insert" or "delete"
    QString text;
};

class TextChangeListener : public QObject {
    Q_OBJECT
public:
    std::vector<TextChange> changes;

public slots:
    void Received(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() < 4)
            return;
        const QVariant data = arguments[3].value<QDBusVariant>().variant();
        changes.push_back({message.service(), message.path(), arguments[0].toString(), data.toString()});
    }
};

namespace {

// What the test hears, in the language the game speaks.
struct HeardWords {
    QString title;   // a pattern of the window's title, for xdotool
    QString stopped; // the commentary after Stop
    QString name;    // the commentary's name
    QString locale;  // the application's locale begins so
};

const HeardWords& Words()
{
    static const HeardWords czech{"^ANIMACE 1 - Kubraz$", QString::fromUtf8("Právě jste přerušili sled povelů."),
                                  QString::fromUtf8("Komentář"), "cs"};
    // xdotool, in the test's C locale, takes the pattern as bytes and finds
    // no Cyrillic title by it: the title's end is enough.
    static const HeardWords ukrainian{" 1 - Kubraz$", QString::fromUtf8("Ви щойно перервали послідовність команд."),
                                      QString::fromUtf8("Коментар"), "uk"};
    return qEnvironmentVariable("KUBRAZ_EXPECT") == QLatin1String("uk") ? ukrainian : czech;
}

QString AccessibilityBusAddress()
{
    QDBusInterface bus("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", QDBusConnection::sessionBus());
    const QDBusReply<QString> address = bus.call("GetAddress");
    return address.isValid() ? address.value() : QString();
}

TEST(CommentaryOverAtSpi, NewCommentaryReachesTheScreenReaderFromTheObjectNamedKomentar)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no D-Bus session: run under dbus-run-session";
    // What a desktop does when its accessibility is turned on: say so on
    // the accessibility bus's status, so that applications switch theirs
    // on. IsEnabled is there in every release; the screen reader's own
    // switch, ScreenReaderEnabled, is gone from newer ones.
    QDBusInterface status("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                          QDBusConnection::sessionBus());
    const QDBusMessage set = status.call("Set", QString("org.a11y.Status"), QString("IsEnabled"),
                                         QVariant::fromValue(QDBusVariant(true)));
    ASSERT_NE(set.type(), QDBusMessage::ErrorMessage) << set.errorMessage().toStdString();

    const QString address = AccessibilityBusAddress();
    ASSERT_FALSE(address.isEmpty()) << "no accessibility bus (at-spi2-core missing?)";
    QDBusConnection a11y = QDBusConnection::connectToBus(address, "screen-reader");
    ASSERT_TRUE(a11y.isConnected()) << a11y.lastError().message().toStdString();
    QDBusInterface registry("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry", a11y);
    const QDBusMessage registered =
        registry.call("RegisterEvent", QString("Object:TextChanged"), QStringList(), QString());
    ASSERT_NE(registered.type(), QDBusMessage::ErrorMessage) << registered.errorMessage().toStdString();
    TextChangeListener listener;
    ASSERT_TRUE(a11y.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "TextChanged", &listener,
                             SLOT(Received(QDBusMessage))));

    GameSession game;
    Desktop::Xdotool({"search", "--sync", "--name", Words().title, "windowactivate", "--sync"});
    QThread::msleep(300);
    // Instructions, commentary, slider, new task, back to start, run, stop.
    Desktop::Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});

    const QString stopped = Words().stopped;
    const TextChange* found = nullptr;
    QElapsedTimer clock;
    clock.start();
    while (found == nullptr && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        for (const TextChange& change : listener.changes)
            if (change.kind == "insert" && change.text.contains(stopped))
                found = &change;
    }
    ASSERT_NE(found, nullptr) << "no text-changed event carried the new commentary; " << listener.changes.size()
                              << " text changes arrived";

    QDBusInterface object(found->sender, found->path, "org.freedesktop.DBus.Properties", a11y);
    const QDBusReply<QDBusVariant> name = object.call("Get", QString("org.a11y.atspi.Accessible"), QString("Name"));
    ASSERT_TRUE(name.isValid()) << name.error().message().toStdString();
    EXPECT_EQ(name.value().variant().toString(), Words().name);

    // The language the application tells the screen reader it speaks.
    QDBusInterface application(found->sender, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application", a11y);
    const QDBusReply<QString> locale = application.call("GetLocale", 5u); // LC_MESSAGES
    ASSERT_TRUE(locale.isValid()) << locale.error().message().toStdString();
    EXPECT_TRUE(locale.value().startsWith(Words().locale)) << locale.value().toStdString();
}

} // namespace
} // namespace e2e

#include "CommentaryOverAtSpiTest.moc"
