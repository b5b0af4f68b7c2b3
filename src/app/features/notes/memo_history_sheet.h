#pragma once

#include "data/models/edit_record.h"

#include <QDialog>

#include <QCoroTask>

#include <functional>

namespace zevrin {

class ClipboardGuard;
class LocalizationContext;

// The sheet that lists a memo's change history, newest first: when, and which fields changed.
// A change of the password keeps the previous one, which can be viewed or copied after the same
// authorisation as the current password.
class MemoHistorySheet : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<QCoro::Task<bool>()> authorize; // none grants
        std::function<void(const QString &)> showMessage;
    };

    MemoHistorySheet(LocalizationContext &l10n, ClipboardGuard &clipboard, QList<EditRecord> history, Hooks hooks,
                     QWidget *parent = nullptr);

    // The text of a history line: time, two spaces, a middle dot, two spaces, the changed fields.
    [[nodiscard]] static QString lineText(const LocalizationContext &l10n, const EditRecord &record);

    [[nodiscard]] QCoro::Task<void> viewOldPassword(QString password);
    [[nodiscard]] QCoro::Task<void> copyOldPassword(QString password);

private:
    // The check before a stored password is shown, copied or edited; a refusal is told to the user.
    [[nodiscard]] QCoro::Task<bool> authorized();

    LocalizationContext &m_l10n;
    ClipboardGuard &m_clipboard;
    Hooks m_hooks;
};

} // namespace zevrin
