#pragma once

#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace zevrin {

// What to do with unsaved changes before an editor hands over to another screen.
enum class DraftAnswer
{
    cancel, // stay in the editor with the changes
    discard,
    save,
};

struct DraftQuestion
{
    QString title;
    QString text;
    QString cancelLabel;
    QString discardLabel;
    QString saveLabel;
};

// A modal question with Cancel, Discard and Save. Cancel comes first and is the default, so Enter,
// Escape or closing the window keep the changes; Discard is in the error colour. Gives cancel also
// when the dialog goes away unanswered (the screen closes on auto-lock).
[[nodiscard]] QCoro::Task<DraftAnswer> askAboutDraft(QWidget *parent, DraftQuestion question);

} // namespace zevrin
