#pragma once

#include <QDialog>
#include <QString>

#include <QCoroTask>

#include <optional>

class QLabel;
class QLineEdit;

namespace zevrin {

class LocalizationContext;
class PasswordVisibility;
class RuleRow;

// The one modal password prompt of the screens (backup passwords, master password checks).
class PassphraseDialog : public QDialog
{
    Q_OBJECT
public:
    PassphraseDialog(LocalizationContext &l10n, const QString &title, const QString &message, bool confirm,
                     int minLength, QWidget *parent = nullptr);

    // The entered text once accepted; none while open or after Cancel.
    [[nodiscard]] std::optional<QString> passphrase() const { return m_result; }
    [[nodiscard]] QString errorText() const;

    // Validates and, when the entry is acceptable, accepts the dialog.
    void submit();

    // For a new master password: the set-up's four rules as rows under the field, updated while
    // typing, and no acceptance until all of them hold.
    void requireMasterPasswordRules();

    // What a test answers in advance (see ScriptedPrompts): the passphrase, or none for Cancel.
    using ScriptedAnswer = std::optional<QString>;

private:
    LocalizationContext &m_l10n;
    QLineEdit *m_first;
    QLineEdit *m_second = nullptr;
    QLabel *m_error;
    PasswordVisibility *m_visibility;
    int m_minLength;
    std::optional<QString> m_result;
    QList<RuleRow *> m_rules; // length, case, digit, symbol; empty unless required
};

// Opens the dialog and gives the entered text, or none when the user cancels.
[[nodiscard]] QCoro::Task<std::optional<QString>> showPassphraseDialog(QWidget *parent, LocalizationContext &l10n,
                                                                       QString title, QString message, bool confirm,
                                                                       int minLength = 1);

// The same with the master password's rules (requireMasterPasswordRules) and a confirmation field.
[[nodiscard]] QCoro::Task<std::optional<QString>>
showNewMasterPasswordDialog(QWidget *parent, LocalizationContext &l10n, QString title, QString message);

} // namespace zevrin
