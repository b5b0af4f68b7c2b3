#pragma once

#include "base/single_shot_scheduler.h"
#include "core/validation/validators.h"
#include "state/unlock_result.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace zevrin {

class Clock;
class UnlockThrottle;
class VaultController;

// The rules of the unlock screen, without a widget: when "Get started" may be pressed, what an
// unlock attempt came to and what to say about it, the waiting time after wrong passwords with its
// once-a-second countdown, and when the reset offer appears. The screen only shows this state and
// rebuilds on changed().
class UnlockFlow : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        VaultController &vault;
        UnlockThrottle &throttle;
        const Clock &clock;
        SingleShotScheduler &scheduler;
    };

    // What the error box says; none when it is hidden.
    enum class Message
    {
        none,
        incorrectPassword,
        tooManyAttempts,
        keyFileMissing,
        keyFileDamaged,
        vaultDamaged,
        leftoverVault,
        setupFailed, // with detail()
    };

    // How a first set-up from a backup file ended; the form says it in a short message.
    enum class RestoreOutcome
    {
        restored,
        wrongPassword, // the backup password does not open the file
        unreadable,    // not a backup file this program can read
        leftoverVault, // a vault file without its key file is in the way; the error box says so
        failed,        // anything else, with its text
    };
    struct RestoreResult
    {
        RestoreOutcome outcome = RestoreOutcome::restored;
        QString detail; // the error's text for `failed`
    };

    // The set-up form's checks for the texts as typed.
    struct SetupCheck
    {
        PwRules password;
        HintRules hint;
        bool mismatch = false; // the confirmation is not empty and differs from the password
        bool ready = false;    // "Get started" may be pressed
    };

    explicit UnlockFlow(Services services, QObject *parent = nullptr);
    ~UnlockFlow() override;

    [[nodiscard]] SetupCheck checkSetup(const QString &password, const QString &confirmation,
                                        const QString &hint) const;

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] Message message() const { return m_message; }
    [[nodiscard]] const QString &detail() const { return m_detail; }
    // Failed attempts seen by this screen (the shared count at its last failure).
    [[nodiscard]] int failureCount() const { return m_failures; }
    // Whole seconds still to wait, rounded up; none when attempts are accepted.
    [[nodiscard]] std::optional<int> secondsLeft() const;
    [[nodiscard]] bool canSubmit() const { return !m_busy && !secondsLeft(); }
    // "Reset app and start over" after three wrong passwords on this screen.
    [[nodiscard]] bool offersReset() const { return m_failures > 2; }
    [[nodiscard]] bool countdownRunning() const { return m_tick != nullptr; }

    // First set-up; a failure is kept as the message.
    QCoro::Task<void> setUp(QString password, QString hint);
    // First set-up from the backup file at `path`, which becomes the vault; the backup password
    // becomes the master password. The file is read as a stream, never whole, and a file that
    // does not open with the password leaves the data folder as it was.
    QCoro::Task<RestoreResult> setUpFromBackup(QString path, QString passphrase);
    // One unlock attempt with the password as typed.
    QCoro::Task<void> submit(QString password);
    // Biometric unlock; a refused or cancelled attempt says nothing.
    QCoro::Task<void> unlockWithBiometric(QString reason);

Q_SIGNALS:
    void changed();

private:
    void setBusy(bool busy);
    void show(Message message, QString detail = {});
    void startCountdown(std::chrono::milliseconds duration);
    void scheduleTick();
    void tick();

    Services m_s;
    bool m_busy = false;
    Message m_message = Message::none;
    QString m_detail;
    int m_failures = 0;
    std::optional<QDateTime> m_waitUntil;
    std::unique_ptr<SingleShotScheduler::Handle> m_tick;
};

} // namespace zevrin
