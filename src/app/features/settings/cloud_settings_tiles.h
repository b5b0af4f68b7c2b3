#pragma once

#include "features/settings/settings_group.h"

class QLabel;

namespace zevrin {

// "Cloud auto-backup". This build has no desktop sign-in for a cloud provider, so the section is
// the single disabled "Google Drive" tile that says so.
class CloudSettingsTiles : public SettingsGroup
{
    Q_OBJECT
public:
    CloudSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);
    void refresh() override;

private:
    QLabel *m_header;
    SettingsTile *m_drive;
};

} // namespace zevrin
