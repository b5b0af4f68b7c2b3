#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace zevrin {

class BrowserWaitNotice;
class Clock;
class FileDialogs;
class LocalizationContext;
class PasquetService;
class SetupForm;
class SingleShotScheduler;
class UnlockFlow;
class UnlockForm;
class UnlockThrottle;
class VaultController;

// The door of the vault. In set-up mode the user chooses the master password and its hint (or
// restores a backup); in unlock mode they enter the password or use biometric unlock. The screen
// never navigates: when the vault opens, the status router replaces it. Its rules live in
// UnlockFlow; it shows the common frame (language button, brand, title, intro) around the form of
// its mode.
class UnlockScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Mode
    {
        setup,
        unlock
    };

    struct Services
    {
        VaultController &vault;
        UnlockThrottle &throttle;
        const Clock &clock;
        LocalizationContext &l10n;
        FileDialogs *fileDialogs = nullptr;
        std::function<bool()> cloudBackupEnabled;
        std::function<std::optional<QString>()> chosenLanguage;
        std::function<void(std::optional<QString>)> chooseLanguage;
        // The countdown's timer; none: the event loop's.
        SingleShotScheduler *scheduler = nullptr;
        // Browser access, whose failed logins count into the same throttle; none: not built.
        PasquetService *pasquet = nullptr;
    };

    UnlockScreen(Mode mode, Services services, QWidget *parent = nullptr);
    ~UnlockScreen() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] UnlockFlow &flow() const { return *m_flow; }
    [[nodiscard]] int failureCount() const;
    [[nodiscard]] bool isBusy() const;

    // The actions behind the buttons, callable directly (Enter in the password field submits).
    [[nodiscard]] QCoro::Task<void> getStarted();
    [[nodiscard]] QCoro::Task<void> restoreFromBackup();
    [[nodiscard]] QCoro::Task<void> submitPassword();
    [[nodiscard]] QCoro::Task<void> attemptBiometric();
    [[nodiscard]] QCoro::Task<void> toggleHint();
    void openResetConfirmation();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();

    Mode m_mode;
    Services m_s;
    std::unique_ptr<SingleShotScheduler> m_ownScheduler;
    UnlockFlow *m_flow;
    bool m_firstShow = true;

    QPushButton *m_languageButton = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_intro = nullptr;
    SetupForm *m_setup = nullptr;
    UnlockForm *m_unlock = nullptr;
    BrowserWaitNotice *m_browserWait = nullptr;
};

} // namespace zevrin
