#pragma once

#include "features/settings/settings_group.h"
#include "state/auto_backup_controller.h"

#include <QDateTime>

#include <exception>

#include <QCoroTask>

class QLabel;
class QPushButton;

namespace zevrin {

class SettingsSwitch;

// "Backup & restore": manual backup and restore, the automatic backup, the CSV import and its
// sample file, the import from another app's export, the export of all attachments, and the erase.
class BackupSettingsTiles : public SettingsGroup
{
    Q_OBJECT
public:
    BackupSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);
    void refresh() override;

    QCoro::Task<void> exportBackup();
    QCoro::Task<void> restoreBackup();
    QCoro::Task<void> toggleAutoBackup(bool on);
    QCoro::Task<void> chooseAutoBackupFolder();
    QCoro::Task<void> backUpNow();
    QCoro::Task<void> exportAttachments();
    QCoro::Task<void> importCsv();
    QCoro::Task<void> downloadSample();
    QCoro::Task<void> importFromApp();
    QCoro::Task<void> erase();

    // The automatic backup's status as shown (empty while idle).
    [[nodiscard]] static QString statusText(const SettingsTexts &texts, AutoBackupStatus status);
    // "Backup failed: " with the reason, in the user's language where the program knows it.
    [[nodiscard]] static QString backupFailureText(const SettingsTexts &texts, const std::exception &error);
    // A date and time in the interface language: numeric date, then 24-hour time.
    [[nodiscard]] static QString dateTimeText(const QDateTime &value, const QString &languageCode);

private:
    QCoro::Task<void> eraseEverything();
    QCoro::Task<void> keepDataAndErase();

    QLabel *m_header;
    SettingsTile *m_export;
    SettingsTile *m_restore;
    SettingsTile *m_auto;
    SettingsSwitch *m_autoSwitch;
    SettingsTile *m_folder;
    QPushButton *m_folderButton;
    SettingsTile *m_backUpNow;
    SettingsTile *m_attachments;
    SettingsTile *m_csv;
    QPushButton *m_sampleButton;
    SettingsTile *m_fromApp;
    SettingsTile *m_erase;
};

} // namespace zevrin
