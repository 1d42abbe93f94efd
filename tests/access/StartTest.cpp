// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The screen reader's part through the life of a program that makes its
// application object more than once, as the tests do: each application
// gets every interface and a filter of its own from ScreenReader::Start,
// and nothing of one is left behind for the next. The test has its own
// main, since it makes the applications itself.
#include "AccessibleEvents.h"
#include "NotificationAccessible.h"
#include "ScreenReader.h"
#include "TApplication.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TTrackBar.h"

#include <QAccessible>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int programArgc = 0;
char** programArgv = nullptr;

QAccessible::UpdateHandler InstalledHandler()
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

QAccessibleInterface* Interface(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << object->metaObject()->className();
    return iface;
}

TEST(ScreenReaderStart, EveryApplicationObjectGetsAllOfItAndLeavesNothingBehind)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("application " + std::to_string(round));
        ASSERT_EQ(InstalledHandler(), nullptr);
        {
            TApplication application;
            Application->Initialize(programArgc, programArgv);
            AccessibleEvents& filter = ScreenReader::Start();
            EXPECT_EQ(&ScreenReader::Start(), &filter);
            EXPECT_EQ(AccessibleEvents::Current(), &filter);
            EXPECT_EQ(filter.parent(), QCoreApplication::instance());
            EXPECT_NE(InstalledHandler(), nullptr);

            TForm form;
            auto* box = new TComboBox(&form);
            box->AddItem("   ");
            box->AddItem("krok vpřed");
            box->SetItemIndex(1);
            box->SetAccessibleName("Povel 1");
            auto* bar = new TTrackBar(&form);
            bar->SetPosition(4);
            auto* voice = new QWidget(&form);
            MakeNotification(voice);

            QAccessibleInterface* window = Interface(&form);
            QAccessibleInterface* boxIface = Interface(box);
            QAccessibleInterface* barIface = Interface(bar);
            QAccessibleInterface* voiceIface = Interface(voice);
            ASSERT_TRUE(window && boxIface && barIface && voiceIface);
            EXPECT_EQ(window->role(), QAccessible::Window);
            EXPECT_EQ(boxIface->text(QAccessible::Name), QString("Povel 1"));
            EXPECT_EQ(boxIface->text(QAccessible::Value), QString("krok vpřed"));
            EXPECT_EQ(barIface->role(), QAccessible::Slider);
            EXPECT_EQ(barIface->text(QAccessible::Value), QString("4"));
            EXPECT_EQ(voiceIface->role(), QAccessible::Notification);
        }
        EXPECT_EQ(AccessibleEvents::Current(), nullptr);
    }
    EXPECT_EQ(InstalledHandler(), nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    programArgc = argc;
    programArgv = argv;
    return RUN_ALL_TESTS();
}
