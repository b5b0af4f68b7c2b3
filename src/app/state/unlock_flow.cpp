/*
 * Carries out set-up, restore and unlock attempts against the vault controller and turns their
 * results and exceptions into a message, a busy flag and a waiting time. Set-up, restore and
 * password unlock share one path: refuse while busy, clear the old message, set busy, await the
 * vault, check that the flow still exists, record the result, clear busy. A result that carries a
 * waiting time also starts a countdown, driven by a one-second single-shot timer that arms itself
 * again until the deadline has passed. Busy and waiting both make submit() return without an
 * attempt.
 */
#include "state/unlock_flow.h"

#include "base/log_categories.h"
#include "core/backup/invalid_backup_exception.h"
#include "core/crypto/decryption_exception.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "state/leftover_vault_error.h"
#include "state/settings_flows.h"
#include "state/vault_controller.h"

#include <QFileInfo>
#include <QPointer>

#include <exception>

namespace zevrin {

UnlockFlow::UnlockFlow(Services services, QObject *parent) : QObject(parent), m_s(services) {}

UnlockFlow::~UnlockFlow() = default;

UnlockFlow::SetupCheck UnlockFlow::checkSetup(const QString &password, const QString &confirmation,
                                              const QString &hint) const
{
    SetupCheck check;
    check.password = Validators::pwRules(password);
    check.hint = Validators::hintRules(hint);
    // An empty confirmation is not yet a mismatch, so nothing is flagged before the user types
    // there, but it still keeps `ready` false.
    check.mismatch = !confirmation.isEmpty() && confirmation != password;
    check.ready = check.password.allHold() && !confirmation.isEmpty() && confirmation == password &&
                  check.hint.lettersOnly && check.hint.longEnough && !m_busy;
    return check;
}

std::optional<int> UnlockFlow::secondsLeft() const
{
    if (!m_waitUntil)
        return std::nullopt;
    // Measured against the clock on each call: 1 ms left gives (1 + 999) / 1000 = 1, 1000 ms gives
    // 1 and 1001 ms gives 2. At 0 ms the wait is over, even if no tick has cleared m_waitUntil
    // yet.
    const qint64 ms = m_s.clock.now().msecsTo(*m_waitUntil);
    if (ms <= 0)
        return std::nullopt;
    return static_cast<int>((ms + 999) / 1000); // rounded up: never "Retry in 0s"
}

void UnlockFlow::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

// Emits nothing itself: callers follow it with setBusy(), whose changed() announces the message
// and the busy flag together.
void UnlockFlow::show(Message message, QString detail)
{
    m_message = message;
    m_detail = std::move(detail);
}

QCoro::Task<void> UnlockFlow::setUp(QString password, QString hint)
{
    if (m_busy)
        co_return;
    // Becomes null when the flow is destroyed during the await. After that only locals, which live
    // in the coroutine's frame, may be used.
    QPointer<UnlockFlow> self(this);
    show(Message::none);
    setBusy(true);
    Message failure = Message::none;
    QString detail;
    try {
        co_await m_s.vault.setupMasterPassword(std::move(password), hint.trimmed());
    } catch (const LeftoverVaultError &error) {
        failure = Message::leftoverVault;
        detail = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        failure = Message::setupFailed;
        detail = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure != Message::none)
        qCWarning(lcUnlock, "Set-up failed: %s", qUtf8Printable(detail));
    show(failure, detail);
    setBusy(false);
}

QCoro::Task<UnlockFlow::RestoreResult> UnlockFlow::setUpFromBackup(QString path, QString passphrase)
{
    if (m_busy)
        co_return RestoreResult{.outcome = RestoreOutcome::failed, .detail = {}};
    // Only the file's kind and size are looked at here; its content is streamed by the restore.
    const QFileInfo info(path);
    // Checked before the flow turns busy, so a missing, empty or non-regular file leaves the
    // message as it was and emits no signal.
    if (path.isEmpty() || !info.isFile() || info.size() == 0) {
        qCWarning(lcUnlock, "The picked backup is not a readable file (size %lld)",
                  static_cast<long long>(info.exists() ? info.size() : -1));
        co_return RestoreResult{.outcome = RestoreOutcome::unreadable, .detail = {}};
    }
    QPointer<UnlockFlow> self(this);
    show(Message::none);
    setBusy(true);
    // Starts as `restored`; only a handler below changes that.
    RestoreResult result;
    try {
        auto restoring = m_s.vault.setupAndRestoreFile(info.absoluteFilePath(), std::move(passphrase));
        co_await std::move(restoring);
    } catch (const DecryptionException &) {
        result.outcome = RestoreOutcome::wrongPassword;
    } catch (const InvalidBackupException &error) {
        qCWarning(lcUnlock, "The picked file is not a backup: %s", error.what());
        result.outcome = RestoreOutcome::unreadable;
    } catch (const LeftoverVaultError &error) {
        result.outcome = RestoreOutcome::leftoverVault;
        result.detail = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        result.outcome = RestoreOutcome::failed;
        result.detail = failureText(error);
        qCWarning(lcUnlock, "Set-up from a backup failed: %s", error.what());
    }
    if (!self)
        co_return result;
    // The other outcomes reach the user through the returned result alone, so the error box stays
    // empty for them.
    if (result.outcome == RestoreOutcome::leftoverVault)
        show(Message::leftoverVault, result.detail);
    setBusy(false);
    co_return result;
}

QCoro::Task<void> UnlockFlow::submit(QString password)
{
    if (!canSubmit())
        co_return;
    QPointer<UnlockFlow> self(this);
    show(Message::none);
    setBusy(true);
    UnlockResult result;
    try {
        result = co_await m_s.vault.unlockWithPassword(std::move(password));
    } catch (const std::exception &error) {
        // Not one of the known outcomes (for instance the data folder vanished): said as it is.
        result = UnlockResult{
            .outcome = UnlockOutcome::vaultDamaged, .retryAfter = {}, .detail = QString::fromUtf8(error.what())};
    }
    // An open vault replaces the screen and with it this flow.
    if (!self)
        co_return;
    switch (result.outcome) {
    case UnlockOutcome::opened:
    case UnlockOutcome::interrupted:
        m_waitUntil.reset();
        m_tick.reset();
        break;
    case UnlockOutcome::wrongPassword:
        show(Message::incorrectPassword);
        // Copies the shared count; offersReset() turns true once it reaches 3.
        m_failures = m_s.throttle.failures();
        break;
    case UnlockOutcome::throttled:
        // Failures from before this screen (or from the browser login) still make the user wait.
        show(Message::tooManyAttempts);
        m_failures = m_s.throttle.failures();
        break;
    case UnlockOutcome::keyFileMissing:
        show(Message::keyFileMissing, result.detail);
        break;
    case UnlockOutcome::keyFileDamaged:
        show(Message::keyFileDamaged, result.detail);
        break;
    case UnlockOutcome::vaultDamaged:
        show(Message::vaultDamaged, result.detail);
        break;
    }
    // Tested for every outcome, because the wrong password that starts a wait carries a time too,
    // not just a throttled attempt.
    if (result.retryAfter)
        startCountdown(*result.retryAfter);
    setBusy(false);
}

QCoro::Task<void> UnlockFlow::unlockWithBiometric(QString reason)
{
    if (m_busy)
        co_return;
    // False for every outcome but an open vault; nothing to show for a cancelled prompt.
    co_await m_s.vault.unlockWithBiometric(std::move(reason));
}

void UnlockFlow::startCountdown(std::chrono::milliseconds duration)
{
    // Kept as a deadline instead of a counter, so a late tick shortens the display but never
    // lengthens the wait.
    m_waitUntil = m_s.clock.now().addMSecs(duration.count());
    scheduleTick();
}

void UnlockFlow::scheduleTick()
{
    m_tick = m_s.scheduler.schedule(std::chrono::seconds(1), [this] { tick(); });
}

// Emits on the last tick as well, so the screen learns that attempts are accepted again.
void UnlockFlow::tick()
{
    if (secondsLeft()) {
        scheduleTick();
    } else {
        // The first tick after the wait has passed ends it.
        m_waitUntil.reset();
        m_tick.reset();
    }
    Q_EMIT changed();
}

} // namespace zevrin
