// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "ComboBoxAccessible.h"

#include "TComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Answers a screen reader about one combo box by asking the QComboBox each time and keeping no
// copy, so what it reports is the box as it is at that moment. ComboBoxAccessibility() makes one
// for a TComboBox. The child methods share one numbering that has to stay in step: the list is 0
// and the text field, while there is one, is 1.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The same test decides in doAction() whether to open or close.
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    int childCount() const override { return box()->lineEdit() != nullptr ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit() != nullptr)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        // Compares the widgets behind the interfaces, not the interface pointers, so it does not
        // matter which interface object the caller holds.
        if (child->object() == box()->view())
            return 0;
        if (box()->lineEdit() != nullptr && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        // Both names do the same: either one closes an open list and opens a closed one. Names the
        // base class offered go back to it.
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

} // namespace

QAccessibleInterface* ComboBoxAccessibility(const QString& className, QObject* object)
{
    // Our boxes carry their own class name; other combo boxes keep Qt's.
    if (className == QLatin1String("TComboBox"))
        if (auto* box = dynamic_cast<TComboBox*>(object))
            return new ComboBoxAccessible(box);
    return nullptr;
}
