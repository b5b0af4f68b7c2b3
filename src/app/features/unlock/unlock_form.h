#pragma once

#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zevrin {

class BusyButton;
class HintBox;
class LocalizationContext;
class PasswordVisibility;
class UnlockFlow;
class UnlockNotice;
class VaultController;

// The unlock mode of the unlock screen: the master password, biometric unlock, the hint and,
// after three wrong passwords, the offer to reset the app.
class UnlockForm : public QWidget
{
    Q_OBJECT
public:
    UnlockForm(UnlockFlow &flow, VaultController &vault, LocalizationContext &l10n,
               std::function<bool()> cloudBackupEnabled, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *passwordField() const { return m_password; }

    [[nodiscard]] QCoro::Task<void> submitPassword();
    [[nodiscard]] QCoro::Task<void> attemptBiometric();
    [[nodiscard]] QCoro::Task<void> toggleHint();
    void openResetConfirmation();
    void retranslate();
    void refresh();

private:
    [[nodiscard]] QCoro::Task<void> factoryReset();

    UnlockFlow &m_flow;
    VaultController &m_vault;
    LocalizationContext &m_l10n;
    std::function<bool()> m_cloudBackupEnabled;

    QLineEdit *m_password;
    PasswordVisibility *m_visibility;
    UnlockNotice *m_passwordNonLatin;
    UnlockNotice *m_errorBox;
    BusyButton *m_unlock;
    QPushButton *m_biometric = nullptr;
    QPushButton *m_showHint;
    HintBox *m_hintBox;
    QPushButton *m_resetLink;
};

} // namespace zevrin
