#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>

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
    using SetupAndRestore = std::function<QCoro::Task<void>(QByteArray bytes, QString passphrase)>;
    SetupForm(UnlockFlow &flow, LocalizationContext &l10n, FileDialogs *fileDialogs, SetupAndRestore setupAndRestore,
              QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *passwordField() const { return m_password; }

    QCoro::Task<void> getStarted();
    QCoro::Task<void> restoreFromBackup();
    void retranslate();
    void refresh();

private:
    UnlockFlow &m_flow;
    LocalizationContext &m_l10n;
    FileDialogs *m_fileDialogs;
    SetupAndRestore m_setupAndRestore;
    bool m_restoring = false;

    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    PasswordVisibility *m_visibility;
    UnlockNotice *m_passwordNonLatin;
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
