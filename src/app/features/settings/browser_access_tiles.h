#pragma once

#include "features/settings/settings_group.h"

class QLabel;

namespace zevrin {

class SettingsSwitch;

// "Pasquet (browser vault)": the local server's switch, its address while it runs, and whether it
// starts with the program.
class BrowserAccessTiles : public SettingsGroup
{
    Q_OBJECT
public:
    BrowserAccessTiles(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);
    void refresh() override;

    void toggleServer(bool on);

private:
    void openInBrowser();
    void setAutoStart(bool on);

    QLabel *m_header;
    SettingsTile *m_server;
    SettingsSwitch *m_serverSwitch;
    SettingsTile *m_open;
    SettingsTile *m_autoStart;
    SettingsSwitch *m_autoStartSwitch;
    // Locking the window also ends the browser's sessions: said where browser access is set up.
    SettingsTile *m_lockNote;
};

} // namespace zevrin
