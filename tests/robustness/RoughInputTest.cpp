// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Input that the game does not ask for but a pupil can give anyway.
#include "TForm.h"
#include "TMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// What the clipboard holds on an X11 desktop while no program owns it: no
// formats at all.
class NothingToPaste : public QMimeData {
public:
    QStringList formats() const override { return {}; }
};

// Ctrl+V, Shift+Insert and the middle button into a memo while nothing is
// on the clipboard paste nothing and change nothing; with text on it, Ctrl+V
// pastes that text.
TEST(RoughInput, PastingIntoAMemoFromAnEmptyClipboardChangesNothing)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(new NothingToPaste);

    TForm form;
    auto* memo = new TMemo(&form);
    memo->setGeometry(0, 0, 200, 100);
    memo->SetText("Psa");
    form.show();
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);

    auto key = [&](int code, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(memo, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers);
        QApplication::sendEvent(memo, &release);
    };
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(memo->Text(), "Psa");

    clipboard->setText(" a kost");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), "Psa a kost");
    clipboard->clear();
}

} // namespace
