#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

namespace zevrin {

// A modal yes/no question: a title, a text, a cancelling and a confirming button. Gives true when
// the user confirms.
struct ConfirmOptions
{
    QString title;
    QString text;
    QString cancelLabel;
    QString acceptLabel;
    bool destructive = false; // the confirming button in the error colour
};

[[nodiscard]] QCoro::Task<bool> askConfirmation(QWidget *parent, ConfirmOptions options);

// The frame every modal question of the program shares: a title, a wrapped text and a row of buttons
// with Cancel first and the only default (Enter, Escape or closing the window cancel), in every
// platform style. Each further button ends the dialog with its `code` and never becomes the default
// by taking the focus.
struct QuestionButton
{
    QString label;
    QString objectName;
    QString variant; // the theme's button style: "primary" or "danger"
    int code;
};
struct Question
{
    QString objectName;
    QString title;
    QString text;
    QString cancelLabel;
    QString cancelObjectName;
    QList<QuestionButton> buttons;
    int minimumWidth = 340;
};
// Builds and opens the question over `parent`, Cancel focused; await its `finished` signal.
[[nodiscard]] QPointer<QDialog> openQuestion(QWidget *parent, const Question &question);

// askConfirmation() as a question a test answers in advance (see ScriptedPrompts): true confirms.
struct Confirmation
{
    using ScriptedAnswer = bool;
};

} // namespace zevrin
