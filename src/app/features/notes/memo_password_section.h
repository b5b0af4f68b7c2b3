#pragma once

#include <QLoggingCategory>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zevrin {

class ClipboardGuard;
class LocalizationContext;

// The password part of the memo editor. A new memo types its password in clear; an existing memo
// shows the stored password behind bullets, and showing, copying or changing it first asks the
// authorisation hook. A change is typed in the "New password" form and either confirmed, cancelled
// or saved with the memo.
class NotesTexts;

// Copies a stored password the user was cleared to see and says so through `tell`: the clipboard
// empties itself after ClipboardGuard::clearAfterSeconds. A clipboard that refuses is logged under
// `category` and told too, never passed over in silence. Shared by the password field and the history.
void copyPasswordAndTell(ClipboardGuard &clipboard, const QString &password, const NotesTexts &texts,
                         const std::function<void(const QString &)> &tell, const QLoggingCategory &category);

class MemoPasswordSection : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<QCoro::Task<bool>()> authorize; // none grants
        std::function<void(const QString &)> showMessage;
    };

    MemoPasswordSection(LocalizationContext &l10n, ClipboardGuard &clipboard, bool isNew, const QString &password,
                        Hooks hooks, QWidget *parent = nullptr);

    // What saving the memo stores: a typed change that was neither confirmed nor cancelled counts.
    [[nodiscard]] QString passwordToSave() const;
    [[nodiscard]] QString savedPassword() const { return m_saved; }
    [[nodiscard]] bool isObscured() const { return m_obscured; }
    [[nodiscard]] bool isEditing() const { return m_editing; }
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] QLineEdit *newField() const { return m_newField; }

    [[nodiscard]] QCoro::Task<void> toggleReveal();
    [[nodiscard]] QCoro::Task<void> copyPassword();
    [[nodiscard]] QCoro::Task<void> startEditPassword();
    void confirmEditPassword();
    void cancelEditPassword();
    // A suggestion the user applied: typed into the field, or for an existing memo opened in the
    // "New password" form in clear.
    void applySuggestion(const QString &password);

    void retranslate();

Q_SIGNALS:
    void suggestRequested();

private:
    // The check before a stored password is shown, copied or edited; a refusal is told to the user.
    [[nodiscard]] QCoro::Task<bool> authorized();
    void refresh();

    LocalizationContext &m_l10n;
    ClipboardGuard &m_clipboard;
    bool m_isNew;
    Hooks m_hooks;
    QString m_saved;
    bool m_obscured;
    bool m_editing = false;
    bool m_newObscured = false;

    QLabel *m_label;
    QToolButton *m_edit = nullptr;
    QToolButton *m_copy = nullptr;
    QLineEdit *m_field;
    QAction *m_eye;
    QPushButton *m_suggest;
    QWidget *m_form = nullptr;
    QLabel *m_newLabel = nullptr;
    QLineEdit *m_newField = nullptr;
    QAction *m_newEye = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_saveChange = nullptr;
};

} // namespace zevrin
