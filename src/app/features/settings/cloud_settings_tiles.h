#pragma once

#include "features/settings/settings_group.h"
#include "state/cloud_controller.h"

#include <QCoroTask>

class QLabel;
class QPushButton;

namespace zevrin {

class SettingsSwitch;

// "Cloud auto-backup". Without desktop sign-in in the build, the single disabled "Google Drive"
// tile that says so; otherwise the switch, the account, the backup password, "Upload now" and the
// restore from a listed backup.
class CloudSettingsTiles : public SettingsGroup
{
    Q_OBJECT
public:
    CloudSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);
    void refresh() override;

    [[nodiscard]] QCoro::Task<void> toggle(bool on);
    [[nodiscard]] QCoro::Task<void> connectAccount();
    [[nodiscard]] QCoro::Task<void> disconnectAccount();
    [[nodiscard]] QCoro::Task<void> setPassword();
    [[nodiscard]] QCoro::Task<void> uploadNow();
    [[nodiscard]] QCoro::Task<void> restoreFromCloud();

    [[nodiscard]] static QString statusText(const SettingsTexts &texts, CloudStatus status);

private:
    [[nodiscard]] bool configured() const;

    QLabel *m_header;
    SettingsTile *m_notSetUp;
    SettingsTile *m_auto;
    SettingsSwitch *m_autoSwitch;
    SettingsTile *m_account;
    QPushButton *m_accountButton;
    SettingsTile *m_password;
    SettingsTile *m_upload;
    SettingsTile *m_restore;
};

} // namespace zevrin
