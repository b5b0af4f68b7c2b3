#pragma once

#include "features/settings/settings_group.h"

#include <QCoroTask>

class QLabel;

namespace zevrin {

class SettingsSwitch;

// "Security": biometric unlock, master password, hint, password rule, two-factor note, auto-lock
// and lock.
class SecuritySettingsTiles : public SettingsGroup
{
    Q_OBJECT
public:
    SecuritySettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);
    void refresh() override;

    [[nodiscard]] QCoro::Task<void> changeMasterPassword();
    [[nodiscard]] QCoro::Task<void> editHint();
    [[nodiscard]] QCoro::Task<void> chooseAutoLock();
    [[nodiscard]] QCoro::Task<void> toggleBiometric(bool on);

    // The auto-lock value as shown: "Immediately", "After N min" or "Off".
    [[nodiscard]] static QString autoLockLabel(const AppLocalizations &tr, int minutes);

private:
    [[nodiscard]] QCoro::Task<void> askBiometricAvailable();
    void openPasswordRule();

    QLabel *m_header;
    SettingsTile *m_biometric;
    SettingsSwitch *m_biometricSwitch;
    SettingsTile *m_changePassword;
    SettingsTile *m_hint;
    SettingsTile *m_rule;
    SettingsTile *m_twoFactor;
    SettingsTile *m_autoLock;
    SettingsTile *m_lock;
    bool m_biometricOffered = false; // until the answer arrives: unsupported
};

} // namespace zevrin
