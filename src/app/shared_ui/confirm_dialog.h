#pragma once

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

QCoro::Task<bool> askConfirmation(QWidget *parent, ConfirmOptions options);

// Answer-in-advance seam: the next askConfirmation() gives this without opening a window.
void setNextConfirmation(std::optional<bool> answer);

} // namespace zevrin
