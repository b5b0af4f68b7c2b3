#pragma once

#include "core/backup/auto_backup_service.h"
#include "core/backup/user_folder_picker.h"
#include "state/controller_hooks.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace zevrin {

class Clock;
class PreferencesStore;
class SecureStore;

enum class AutoBackupStatus
{
    idle,
    running,
    ok,
    failed,
    noFolder,
    needsPassphrase
};

// The once-a-day backup into a folder the user chose. Its settings live in the preferences, the
// backup password in the secure store; the backup builder is installed by the vault controller
// while the vault is open. A run remembers the generation it started in and stops silently at its
// next step once the generation moved on (lock, switch-off, factory reset).
class AutoBackupController : public QObject, public AutoBackupHooks
{
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("zevrin_auto_backup");
    static inline const QString kFolderKey = QStringLiteral("zevrin_auto_backup_folder");
    static inline const QString kFolderLabelKey = QStringLiteral("zevrin_auto_backup_folder_label");
    static inline const QString kLastRunKey = QStringLiteral("zevrin_auto_backup_last");
    static inline const QString kPassphraseKey = QStringLiteral("auto_backup_passphrase");

    AutoBackupController(PreferencesStore &preferences, SecureStore &secureStore, Clock &clock,
                         QObject *parent = nullptr);

    QCoro::Task<void> load();
    QCoro::Task<void> setEnabled(bool on);
    QCoro::Task<void> setPassphrase(QString passphrase);
    // After the master password changed: the stored password follows it while the feature is on.
    QCoro::Task<void> updatePassphraseIfEnabled(QString passphrase);
    // Sets the folder (path and shown label) chosen by the user and clears a noFolder status.
    void setFolder(const QString &path, const QString &label);
    // Lets the user pick the folder (with the picker given to setFolderPicker); false when
    // cancelled or when there is no picker.
    QCoro::Task<bool> chooseFolder(QString title);
    void setFolderPicker(AutoBackupFolderPicker *picker) { m_picker = picker; }
    // One backup run; returns when it has ended. `now` defaults to the clock's time.
    QCoro::Task<void> runNow(std::optional<QDateTime> now = std::nullopt);

    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] const std::optional<QString> &folder() const { return m_folder; }
    [[nodiscard]] const std::optional<QString> &folderLabel() const { return m_folderLabel; }
    [[nodiscard]] const std::optional<QDateTime> &lastRun() const { return m_lastRun; }
    [[nodiscard]] AutoBackupStatus status() const { return m_status; }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] quint64 generation() const { return m_generation; }
    [[nodiscard]] bool hasBackupBuilder() const { return static_cast<bool>(m_builder); }
    // The attachments the last successful run left out because their files cannot be read (the
    // vault and every other attachment were backed up); empty when nothing was left out.
    [[nodiscard]] const QStringList &leftOutAttachments() const { return m_leftOut; }

    [[nodiscard]] static bool isDue(const std::optional<QDateTime> &last, const QDateTime &now)
    {
        return AutoBackupService::isDue(last, now);
    }
    [[nodiscard]] static QString fileName(const QDateTime &time) { return AutoBackupService::fileName(time); }

    // AutoBackupHooks
    void setBackupBuilder(BackupBuilder builder) override;
    void detachBackupBuilder() override;
    QCoro::Task<void> maybeRunAfterUnlock() override;
    void reset() override;
    void noteLeftOutAttachments(const QString &path, const QStringList &fileNames) override;

Q_SIGNALS:
    void changed();

private:
    void endRun();

    PreferencesStore &m_preferences;
    SecureStore &m_secureStore;
    Clock &m_clock;
    bool m_enabled = false;
    std::optional<QString> m_folder;
    std::optional<QString> m_folderLabel;
    std::optional<QDateTime> m_lastRun;
    AutoBackupStatus m_status = AutoBackupStatus::idle;
    bool m_running = false;
    quint64 m_generation = 0;
    BackupBuilder m_builder;
    QString m_runPath; // the file the run in progress writes
    QStringList m_leftOut;
    AutoBackupFolderPicker *m_picker = nullptr;
};

} // namespace zevrin
