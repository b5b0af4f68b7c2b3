#include "state/cloud_controller.h"

#include "core/util/async.h"
#include "core/util/log_categories.h"
#include "core/util/qt_single_shot_scheduler.h"
#include "platform/preferences_store.h"
#include "platform/secure_store.h"

namespace zevrin {

CloudController::CloudController(PreferencesStore &preferences, SecureStore &secureStore, QObject *parent,
                                 SingleShotScheduler *scheduler)
    : QObject(parent), m_preferences(preferences), m_secureStore(secureStore),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<QtSingleShotScheduler>()),
      m_scheduler(scheduler ? scheduler : m_ownScheduler.get())
{}

CloudController::~CloudController() = default;

QCoro::Task<void> CloudController::load()
{
    m_enabled = m_preferences.getBool(kEnabledKey).value_or(false);
    if (const auto ms = m_preferences.getInt(kLastUploadKey))
        m_lastUpload = QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
    Q_EMIT changed();
    co_return;
}

void CloudController::setEnabled(bool on)
{
    m_enabled = on;
    m_preferences.setBool(kEnabledKey, on);
    Q_EMIT changed();
}

QCoro::Task<void> CloudController::setBackupPassphrase(QString passphrase)
{
    co_await m_secureStore.write(kPassphraseKey, passphrase);
    Q_EMIT changed();
}

QCoro::Task<bool> CloudController::hasPassphrase()
{
    const auto stored = co_await m_secureStore.read(kPassphraseKey);
    co_return stored && !stored->isEmpty();
}

void CloudController::setBackupBuilder(BackupBuilder builder)
{
    m_builder = std::move(builder);
}

void CloudController::detachBackupBuilder()
{
    m_builder = nullptr;
    m_debounce.reset();
}

void CloudController::onDataChanged()
{
    if (!m_enabled)
        return;
    m_pending = true;
    // Each change starts the quiet period again.
    m_debounce = m_scheduler->schedule(std::chrono::milliseconds(kDebounceMs), [this] {
        m_debounce.reset();
        startDetached(run(), lcCloud(), "The cloud upload after a quiet period");
    });
}

QCoro::Task<void> CloudController::uploadNow()
{
    m_pending = true;
    m_debounce.reset();
    co_await run();
}

QCoro::Task<void> CloudController::run()
{
    if (!m_enabled || !m_pending || !m_builder)
        co_return;
    std::optional<QString> passphrase;
    try {
        passphrase = co_await m_secureStore.read(kPassphraseKey);
    } catch (const std::exception &error) {
        // Read as "no passphrase": the status asks the user for one.
        qCWarning(lcCloud, "The cloud backup passphrase could not be read: %s", error.what());
        passphrase.reset();
    }
    if (!passphrase || passphrase->isEmpty()) {
        m_status = CloudStatus::needsPassphrase;
        Q_EMIT changed();
        co_return;
    }
    // Without a storage provider there is no account to upload to.
    m_connected = false;
    m_status = CloudStatus::notConnected;
    Q_EMIT changed();
}

} // namespace zevrin
