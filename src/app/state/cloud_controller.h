#pragma once

#include "base/single_shot_scheduler.h"
#include "core/cloud/cloud_backup_provider.h"
#include "core/cloud/cloud_file.h"
#include "state/controller_hooks.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace zevrin {

class Clock;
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

// What the last run has to add to its status, for the settings screen.
enum class CloudNotice
{
    none,
    // ok: the backup was stored, but the older ones could not be deleted and pile up.
    oldBackupsLeft,
    // failed: the system keyring did not answer in time (its unlock prompt left open).
    secureStoreTimedOut,
};

// Cloud backup: keeps its switch and last-upload time in the preferences, the backup password in
// the secure store, and uploads encrypted backup files through the backup builder the vault
// controller installs while the vault is open: 30 seconds after the last change, on opening and on
// request. After each stored upload only the five newest backups are kept.
//
// One upload runs at a time: a request or a quiet period that ends while one runs marks the data
// pending, and the running upload is followed by one more. The backup file is built into the
// private temporary folder, streamed up from there and removed afterwards.
class CloudController : public QObject, public CloudBackupHooks
{
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("cloud_enabled");
    static inline const QString kLastUploadKey = QStringLiteral("cloud_last_upload");
    static inline const QString kPassphraseKey = QStringLiteral("cloud_backup_passphrase");
    static constexpr int kDebounceMs = 30'000;
    static constexpr int kKeepLatest = 5;

    // `scheduler` runs the quiet-period timer; none: the event loop's. `clock` gives the upload
    // times and file names; none: the wall clock. The provider must outlive the controller.
    CloudController(PreferencesStore &preferences, SecureStore &secureStore, CloudBackupProvider &provider,
                    QObject *parent = nullptr, SingleShotScheduler *scheduler = nullptr, Clock *clock = nullptr);
    // Without cloud storage (a provider that is never configured nor connected).
    CloudController(PreferencesStore &preferences, SecureStore &secureStore, QObject *parent = nullptr,
                    SingleShotScheduler *scheduler = nullptr);
    ~CloudController() override;

    // Reads the switch and the last upload time; when on, asks the provider for a silent sign-in.
    QCoro::Task<void> load();
    void setEnabled(bool on);
    QCoro::Task<void> setBackupPassphrase(QString passphrase);
    QCoro::Task<bool> hasPassphrase();

    // Interactive sign-in; false (status notConnected) when it failed, timed out or was cancelled.
    // A second call while one runs returns false at once.
    QCoro::Task<bool> connect();
    // Ends a running interactive sign-in (connect() then returns false).
    void cancelConnect();
    // Signs out and forgets the stored credentials.
    QCoro::Task<void> disconnect();

    // The stored backups, newest first; times in CloudFile are UTC (localModifiedTime() to show).
    // Fails with CloudError.
    QCoro::Task<QList<CloudFile>> listBackups();
    // Downloads `file` to `path` (the whole file or nothing; CloudError on failure). A restore
    // passes a path in the private temporary folder (TempFiles::file), then hands that path to
    // VaultBackup::restoreFile / setupFromFile, which read the backup as a stream, and removes the
    // file afterwards; the backup never has to fit in memory.
    QCoro::Task<void> downloadBackup(CloudFile file, QString path);

    [[nodiscard]] std::optional<QString> accountLabel() const;
    [[nodiscard]] bool providerConfigured() const;

    // Cancels the quiet-period timer and releases the listeners; later runs do nothing.
    void dispose();

    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] bool connected() const { return m_connected; }
    [[nodiscard]] bool connecting() const { return m_connecting; }
    [[nodiscard]] CloudStatus status() const { return m_status; }
    // Local time.
    [[nodiscard]] const std::optional<QDateTime> &lastUpload() const { return m_lastUpload; }
    [[nodiscard]] bool pending() const { return m_pending; }
    [[nodiscard]] bool uploadRunning() const { return m_running; }
    // The last upload was stored but the older backups could not be deleted (status stays ok:
    // the backup is there; the screen may mention that old ones are left).
    [[nodiscard]] bool lastPruneFailed() const { return m_lastPruneFailed; }
    [[nodiscard]] CloudNotice notice() const { return m_notice; }
    [[nodiscard]] bool hasBackupBuilder() const { return static_cast<bool>(m_builder); }
    [[nodiscard]] bool debounceRunning() const { return m_debounce != nullptr; }

    // "zevrin-backup-YYYYMMDD-hhmmss.zevrin" for the given time, in local time.
    [[nodiscard]] static QString cloudFileName(const QDateTime &now);

    // CloudBackupHooks
    void setBackupBuilder(BackupBuilder builder) override;
    void detachBackupBuilder() override;
    void onDataChanged() override;
    QCoro::Task<void> uploadNow() override;
    // The stores were cleared: switch off, forget the upload state and sign out of the account
    // still bound in memory, so nothing goes up to it any more.
    void reset() override;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> run();
    // The provider's silent sign-in; a failure counts as not connected (and is logged).
    QCoro::Task<bool> signedInSilently();
    QCoro::Task<void> runOnce();
    QCoro::Task<void> buildAndUpload(BackupBuilder builder, QString passphrase);
    void setStatus(CloudStatus status);

    PreferencesStore &m_preferences;
    SecureStore &m_secureStore;
    std::unique_ptr<CloudBackupProvider> m_ownProvider;
    CloudBackupProvider &m_provider;
    Clock &m_clock;
    bool m_enabled = false;
    bool m_connected = false;
    bool m_connecting = false;
    bool m_pending = false;
    bool m_running = false;
    bool m_rerun = false;
    bool m_reachedUpload = false;
    bool m_disposed = false;
    bool m_lastPruneFailed = false;
    // Counts change notices and upload requests, so an upload only clears what it contains.
    quint64 m_changeSerial = 0;
    CloudStatus m_status = CloudStatus::idle;
    CloudNotice m_notice = CloudNotice::none;
    std::optional<QDateTime> m_lastUpload;
    BackupBuilder m_builder;
    std::unique_ptr<SingleShotScheduler> m_ownScheduler;
    SingleShotScheduler *m_scheduler;
    std::unique_ptr<SingleShotScheduler::Handle> m_debounce;
};

} // namespace zevrin
