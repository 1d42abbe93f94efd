// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include "TControl.h"

#include <QPlainTextEdit>

class TMemo;

// The lines of a memo: each is a paragraph, wrapped at the memo's width on
// the screen but counted as one line here.
class TMemoLines {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}

    int Count() const;
    std::string operator[](int index) const;
    void Add(const std::string& line);
    void Clear();

private:
    TMemo& memo_;
};

// A multi-line text field: editable, word-wrapped, without scroll bars.
class TMemo : public TControl<QPlainTextEdit> {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    // The whole text; lines are separated by "\n".
    std::string Text() const;
    void SetText(const std::string& text);
    TMemoLines& Lines();

protected:
    void FontChanged() override;
    void insertFromMimeData(const QMimeData* source) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TMemoLines lines_;
    QPlainTextDocumentLayout* layout_; // lays its lines out one line height apart
};
