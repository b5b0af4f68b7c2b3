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

    [[nodiscard]] QCoro::Task<void> exportBackup();
    [[nodiscard]] QCoro::Task<void> restoreBackup();
    [[nodiscard]] QCoro::Task<void> toggleAutoBackup(bool on);
    [[nodiscard]] QCoro::Task<void> chooseAutoBackupFolder();
    [[nodiscard]] QCoro::Task<void> backUpNow();
    [[nodiscard]] QCoro::Task<void> exportAttachments();
    [[nodiscard]] QCoro::Task<void> importCsv();
    [[nodiscard]] QCoro::Task<void> downloadSample();
    [[nodiscard]] QCoro::Task<void> importFromApp();
    [[nodiscard]] QCoro::Task<void> erase();

    // The automatic backup's status as shown (empty while idle).
    [[nodiscard]] static QString statusText(const SettingsTexts &texts, AutoBackupStatus status);
    // "Backup failed: " with the reason, in the user's language where the program knows it.
    [[nodiscard]] static QString backupFailureText(const SettingsTexts &texts, const std::exception &error);
    // A date and time in the interface language: numeric date, then 24-hour time.
    [[nodiscard]] static QString dateTimeText(const QDateTime &value, const QString &languageCode);

private:
    [[nodiscard]] QCoro::Task<void> eraseEverything();
    [[nodiscard]] QCoro::Task<void> keepDataAndErase();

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
