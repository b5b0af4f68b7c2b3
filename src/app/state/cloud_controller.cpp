#include "state/cloud_controller.h"

#include "platform/preferences_store.h"
#include "platform/secure_store.h"

namespace zevrin {

CloudController::CloudController(PreferencesStore &preferences, SecureStore &secureStore, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_secureStore(secureStore)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { [[maybe_unused]] auto task = run(); });
}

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
    m_debounce.stop();
}

void CloudController::onDataChanged()
{
    if (!m_enabled)
        return;
    m_pending = true;
    m_debounce.start();
}

QCoro::Task<void> CloudController::uploadNow()
{
    m_pending = true;
    m_debounce.stop();
    co_await run();
}

QCoro::Task<void> CloudController::run()
{
    if (!m_enabled || !m_pending || !m_builder)
        co_return;
    std::optional<QString> passphrase;
    try {
        passphrase = co_await m_secureStore.read(kPassphraseKey);
    } catch (const std::exception &) {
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
