#pragma once

#include <QString>
#include <QWidget>

#include <QCoroTask>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zevrin {

class BusyButton;
class FileDialogs;
class LocalizationContext;
class PasswordVisibility;
class RuleRow;
class UnlockFlow;
class UnlockNotice;

// The set-up mode of the unlock screen: the master password with its rules, its confirmation,
// the hint, "Get started" and "Restore from backup".
class SetupForm : public QWidget
{
    Q_OBJECT
public:
    // Without file dialogs (a build without them) "Restore from backup" does nothing.
    SetupForm(UnlockFlow &flow, LocalizationContext &l10n, FileDialogs *fileDialogs, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *passwordField() const { return m_password; }

    [[nodiscard]] QCoro::Task<void> getStarted();
    [[nodiscard]] QCoro::Task<void> restoreFromBackup();
    void retranslate();
    void refresh();

private:
    UnlockFlow &m_flow;
    LocalizationContext &m_l10n;
    FileDialogs *m_fileDialogs;

    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    PasswordVisibility *m_visibility;
    UnlockNotice *m_passwordNonLatin;
    UnlockNotice *m_passwordChars;
    RuleRow *m_ruleLength;
    RuleRow *m_ruleCase;
    RuleRow *m_ruleDigit;
    RuleRow *m_ruleSymbol;
    QLabel *m_confirmLabel;
    QLineEdit *m_confirm;
    UnlockNotice *m_confirmNonLatin;
    UnlockNotice *m_mismatch;
    QLabel *m_hintLabel;
    QLineEdit *m_hint;
    RuleRow *m_ruleHintLength;
    RuleRow *m_ruleHintLetters;
    UnlockNotice *m_errorBox;
    BusyButton *m_getStarted;
    QPushButton *m_restore;
    UnlockNotice *m_warning;
};

} // namespace zevrin
