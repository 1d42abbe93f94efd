// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// What a screen reader finds for the toolkit's controls on their own,
// through the interfaces ScreenReader::Start installs.
#include "ScreenReader.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TTrackBar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ControlsAccessibleTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenReader::Start();
        form_ = std::make_unique<TForm>();
        form_->SetClientWidth(400);
        form_->SetClientHeight(300);
        form_->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TForm> form_;
};

// A screen reader knows a box by its own name whatever is chosen in it (Qt
// would name it after its text), hears the chosen item as its value, and
// finds the list and the text field inside it.
TEST_F(ControlsAccessibleTest, BoxNameStaysTheBoxsOwnWhateverIsChosen)
{
    auto* box = new TComboBox(form_.get());
    box->setGeometry(10, 10, 85, 20);
    box->show();
    for (const char* item : {"   ", "krok vpřed", "otočit doleva"})
        box->AddItem(item);
    box->SetAccessibleName("Povel 3");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    EXPECT_TRUE(iface->state().editable);
    for (const int index : {-1, 1, 0, 2}) {
        box->SetItemIndex(index);
        EXPECT_EQ(iface->text(QAccessible::Name), QString("Povel 3")) << index;
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromStdString(box->Text())) << index;
    }
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(0)->object(), static_cast<QObject*>(box->view()));
    EXPECT_EQ(iface->child(1)->object(), static_cast<QObject*>(box->lineEdit()));
    EXPECT_EQ(iface->indexOfChild(iface->child(1)), 1);
    EXPECT_EQ(iface->child(1)->parent()->object(), static_cast<QObject*>(box));
}

// A slider nobody told what its positions stand for reads its bare
// position, and a screen reader that sets a number moves the thumb there.
TEST_F(ControlsAccessibleTest, SliderWithoutAReadingReadsItsPosition)
{
    auto* bar = new TTrackBar(form_.get());
    bar->SetAccessibleName("Hlasitost");
    bar->SetPosition(3);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), QString("Hlasitost"));
    EXPECT_EQ(iface->text(QAccessible::Value), QString("3"));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toDouble(), 10);
    value->setCurrentValue(7.4);
    EXPECT_EQ(bar->Position(), 7);
    value->setCurrentValue(40.0);
    EXPECT_EQ(bar->Position(), 10);
}

// A form is a window to a screen reader; a form shown inside another is
// not.
TEST_F(ControlsAccessibleTest, TopLevelFormIsAWindow)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    auto* inner = new TForm();
    inner->setParent(form_.get());
    QAccessibleInterface* innerIface = QAccessible::queryAccessibleInterface(inner);
    ASSERT_NE(innerIface, nullptr);
    EXPECT_NE(innerIface->role(), QAccessible::Window);
}

} // namespace
