#pragma once

#include "core/util/single_shot_scheduler.h"

#include <memory>

#include "state/controller_hooks.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace zevrin {

class PreferencesStore;
class SecureStore;

enum class CloudStatus
{
    idle,
    uploading,
    ok,
    failed,
    notConnected,
    needsPassphrase
};

// Cloud backup: keeps its switch and last-upload time in the preferences, the backup password in
// the secure store, and uploads through the backup builder the vault controller installs while the
// vault is open. No storage provider is attached yet, so a run that gets past the password check
// ends in notConnected; with cloud backup off nothing ever runs.
class CloudController : public QObject, public CloudBackupHooks
{
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("cloud_enabled");
    static inline const QString kLastUploadKey = QStringLiteral("cloud_last_upload");
    static inline const QString kPassphraseKey = QStringLiteral("cloud_backup_passphrase");
    static constexpr int kDebounceMs = 30'000;

    // `scheduler` runs the quiet-period timer; none: the event loop's.
    CloudController(PreferencesStore &preferences, SecureStore &secureStore, QObject *parent = nullptr,
                    SingleShotScheduler *scheduler = nullptr);
    ~CloudController() override;

    QCoro::Task<void> load();
    void setEnabled(bool on);
    QCoro::Task<void> setBackupPassphrase(QString passphrase);
    QCoro::Task<bool> hasPassphrase();

    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] bool connected() const { return m_connected; }
    [[nodiscard]] CloudStatus status() const { return m_status; }
    [[nodiscard]] const std::optional<QDateTime> &lastUpload() const { return m_lastUpload; }
    [[nodiscard]] bool pending() const { return m_pending; }
    [[nodiscard]] bool hasBackupBuilder() const { return static_cast<bool>(m_builder); }
    [[nodiscard]] bool debounceRunning() const { return m_debounce != nullptr; }

    // CloudBackupHooks
    void setBackupBuilder(BackupBuilder builder) override;
    void detachBackupBuilder() override;
    void onDataChanged() override;
    QCoro::Task<void> uploadNow() override;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> run();

    PreferencesStore &m_preferences;
    SecureStore &m_secureStore;
    bool m_enabled = false;
    bool m_connected = false;
    bool m_pending = false;
    CloudStatus m_status = CloudStatus::idle;
    std::optional<QDateTime> m_lastUpload;
    BackupBuilder m_builder;
    std::unique_ptr<SingleShotScheduler> m_ownScheduler;
    SingleShotScheduler *m_scheduler;
    std::unique_ptr<SingleShotScheduler::Handle> m_debounce;
};

} // namespace zevrin
