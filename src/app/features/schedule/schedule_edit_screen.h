#pragma once

#include "data/models/password_entry.h"
#include "state/schedule_edit_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zevrin {

class Clock;
struct DraftQuestion;
class LocalizationContext;
class SegmentedControl;
class VaultController;

// Adds or edits one schedule item: title, notes, date, kind, repetition, calendar and the alarms of
// due dates; in edit mode also Delete, Remove schedule and, for a memo that holds more than a
// schedule, the hand-over to the full memo editor. Emits finished(true) after a successful save,
// delete, detach or hand-over, finished(false) when the user goes back.
class ScheduleEditScreen : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        VaultController &vault;
        LocalizationContext &l10n;
        const Clock &clock;
        std::function<QCoro::Task<void>(PasswordEntry)> openMemoEditor;
    };

    ScheduleEditScreen(Services services, std::optional<PasswordEntry> entry, QWidget *parent = nullptr);

    [[nodiscard]] ScheduleEditForm &form() { return m_form; }
    [[nodiscard]] bool busy() const { return m_saving || m_changing; }

    [[nodiscard]] QCoro::Task<void> save();
    [[nodiscard]] QCoro::Task<void> remove();
    [[nodiscard]] QCoro::Task<void> detach();
    // Hands the memo to the memo editor; with unsaved changes the user first saves them, discards
    // them or stays.
    [[nodiscard]] QCoro::Task<void> openFullEditor();
    [[nodiscard]] QCoro::Task<void> pickDate();
    // Back and Escape: closes the editor, asking first (Save / Discard / Cancel) when the draft has
    // unsaved changes.
    void goBack();

    // Whether Delete and Detach ask first; tests answer for the user instead.
    void setConfirm(std::function<QCoro::Task<bool>(QString title, QString text, QString yes)> confirm);

Q_SIGNALS:
    void finished(bool changed);

private:
    void build();
    void refresh();
    void setBusy(bool saving, bool changing);
    void showMessage(const QString &text);
    // Checks and saves the form; true once the vault holds it. Shows what kept it from saving.
    [[nodiscard]] QCoro::Task<bool> saveForm();
    [[nodiscard]] QCoro::Task<void> leave();
    // The question before unsaved changes are left behind, asked with `text`.
    [[nodiscard]] DraftQuestion draftQuestion(const QString &text) const;
    QCoro::Task<bool> ask(QString title, QString text, QString yes);
    // Saves `compose` of the memo as stored, based on `basis`; a memo changed elsewhere meanwhile
    // is overwritten only when the user says so. Shows what went wrong; none when the screen went
    // away or the save failed.
    QCoro::Task<std::optional<ChangeOutcome>>
    commitOnStored(ChangeBasis basis, std::function<PasswordEntry(const std::optional<PasswordEntry> &)> compose);

    Services m_s;
    ScheduleEditForm m_form;
    bool m_saving = false;
    bool m_changing = false;
    std::function<QCoro::Task<bool>(QString, QString, QString)> m_confirm;

    QLabel *m_heading = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_delete = nullptr;
    QPushButton *m_save = nullptr;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_date = nullptr;
    SegmentedControl *m_kinds = nullptr;
    QWidget *m_repeatBox = nullptr;
    SegmentedControl *m_repeat = nullptr;
    QWidget *m_calendarBox = nullptr;
    SegmentedControl *m_calendars = nullptr;
    QWidget *m_alarmBox = nullptr;
    QList<QCheckBox *> m_alarms;
    QWidget *m_extras = nullptr;
    QPushButton *m_fullEditor = nullptr;
    QPushButton *m_detach = nullptr;
};

} // namespace zevrin
