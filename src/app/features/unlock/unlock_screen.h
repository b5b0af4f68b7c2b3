#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace zevrin {

class Clock;
class FileDialogs;
class HintBox;
class LocalizationContext;
class PasswordVisibility;
class RuleRow;
class Spinner;
class UnlockThrottle;
class VaultController;

// The door of the vault. In set-up mode the user chooses the master password and its hint (or
// restores a backup); in unlock mode they enter the password or use biometric unlock. The screen
// never navigates: when the vault opens, the status router replaces it.
class UnlockScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { setup, unlock };

    struct Services
    {
        VaultController &vault;
        UnlockThrottle &throttle;
        const Clock &clock;
        LocalizationContext &l10n;
        FileDialogs *fileDialogs = nullptr;
        // Restores a backup file as the first set-up; none while this build cannot restore.
        std::function<QCoro::Task<void>(QByteArray bytes, QString passphrase)> setupAndRestore;
        std::function<bool()> cloudBackupEnabled;
        std::function<std::optional<QString>()> chosenLanguage;
        std::function<void(std::optional<QString>)> chooseLanguage;
    };

    UnlockScreen(Mode mode, Services services, QWidget *parent = nullptr);
    ~UnlockScreen() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] int failureCount() const { return m_failures; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QTimer *ticker() const { return m_ticker; }

    // The actions behind the buttons, callable directly (Enter in the password field submits).
    QCoro::Task<void> getStarted();
    QCoro::Task<void> restoreFromBackup();
    QCoro::Task<void> submitPassword();
    QCoro::Task<void> attemptBiometric();
    QCoro::Task<void> toggleHint();
    void openResetConfirmation();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildCommon(QVBoxLayout *column);
    void buildSetup(QVBoxLayout *column);
    void buildUnlock(QVBoxLayout *column);
    void retranslate();
    void refresh(); // rule marks, warnings, button states
    void setBusy(bool busy);
    void setError(const std::optional<QString> &error);
    void startCountdown(std::chrono::milliseconds duration);
    void tick();
    [[nodiscard]] std::optional<int> secondsLeft() const;
    QCoro::Task<void> factoryReset();
    void showMessage(const QString &text);

    Mode m_mode;
    Services m_s;
    bool m_busy = false;
    std::optional<QString> m_error;
    int m_failures = 0;
    std::optional<QDateTime> m_waitUntil;
    bool m_firstShow = true;

    QPushButton *m_languageButton = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_intro = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
    QLineEdit *m_hint = nullptr;
    PasswordVisibility *m_visibility = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLabel *m_confirmLabel = nullptr;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_passwordNonLatin = nullptr;
    QLabel *m_confirmNonLatin = nullptr;
    QLabel *m_mismatch = nullptr;
    QLabel *m_errorBox = nullptr;
    RuleRow *m_ruleLength = nullptr;
    RuleRow *m_ruleCase = nullptr;
    RuleRow *m_ruleDigit = nullptr;
    RuleRow *m_ruleSymbol = nullptr;
    RuleRow *m_ruleHintLength = nullptr;
    RuleRow *m_ruleHintLetters = nullptr;
    QPushButton *m_primary = nullptr; // "Get started" or "Unlock"
    Spinner *m_spinner = nullptr;
    QPushButton *m_restore = nullptr;
    QLabel *m_setupWarning = nullptr;
    QPushButton *m_biometric = nullptr;
    QPushButton *m_showHint = nullptr;
    HintBox *m_hintBox = nullptr;
    QPushButton *m_resetLink = nullptr;
    QTimer *m_ticker;
};

} // namespace zevrin
