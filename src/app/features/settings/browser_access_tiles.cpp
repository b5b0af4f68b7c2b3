/*
 * Shows and controls browser access: a switch for the server, a tile that opens its page, a switch
 * for starting it with the program, and a note about locking. The handlers act on the service, the
 * flows or the preferences and then call refresh(), which reads the real state back, so a switch
 * does not stay on a value that was not reached. Unlike the backup tiles, these handlers run to
 * their end without waiting.
 */
#include "features/settings/browser_access_tiles.h"

#include "features/settings/settings_switch.h"
#include "features/settings/settings_tile.h"
#include "l10n/settings/settings_texts.h"
#include "ports/url_launcher.h"
#include "state/pasquet_service.h"
#include "state/prefs_controller.h"
#include "state/settings_flows.h"

#include <QLabel>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace zevrin {

BrowserAccessTiles::BrowserAccessTiles(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : SettingsGroup(services, host, parent), m_header(addHeader(u"pasquetHeader"_s)),
      m_server(addTile(u"pasquetServerTile"_s)), m_serverSwitch(new SettingsSwitch),
      m_open(addTile(u"openPasquetTile"_s)), m_autoStart(addTile(u"pasquetAutoStartTile"_s)),
      m_autoStartSwitch(new SettingsSwitch), m_lockNote(addTile(u"pasquetLockNoteTile"_s))
{
    m_serverSwitch->setObjectName(u"pasquetSwitch"_s);
    m_server->addTrailing(m_serverSwitch);
    m_server->setActionable(true);
    // The tile clicks its switch instead of calling the handler, so both ways of pressing end in
    // the same toggled signal.
    connect(m_server, &SettingsTile::activated, m_serverSwitch, &SettingsSwitch::click);
    connect(m_serverSwitch, &SettingsSwitch::toggled, this, &BrowserAccessTiles::toggleServer);
    m_open->setActionable(true);
    connect(m_open, &SettingsTile::activated, this, &BrowserAccessTiles::openInBrowser);
    m_autoStartSwitch->setObjectName(u"pasquetAutoStartSwitch"_s);
    m_autoStart->addTrailing(m_autoStartSwitch);
    m_autoStart->setActionable(true);
    connect(m_autoStart, &SettingsTile::activated, m_autoStartSwitch, &SettingsSwitch::click);
    connect(m_autoStartSwitch, &SettingsSwitch::toggled, this, &BrowserAccessTiles::setAutoStart);
    refresh();
}

void BrowserAccessTiles::refresh()
{
    const SettingsTexts &t = texts();
    const bool running = m_s.pasquet && m_s.pasquet->isRunning();
    m_header->setText(t.sectionPasquet());
    m_server->setTitle(t.pasquetServer());
    // A port taken at start-up stays in view until browser access runs: the page another program
    // serves at that address must not be mistaken for ours.
    const bool blocked = !running && m_s.pasquet && m_s.pasquet->portTakenAtStart();
    // Running wins over a taken port, and a taken port over plain "off". The second argument marks
    // the subtitle only in the blocked case.
    m_server->setSubtitle(running ? t.pasquetRunning() : blocked ? t.portTakenAtStart() : t.pasquetOff(), blocked);
    m_server->setEnabled(m_s.pasquet != nullptr);
    m_serverSwitch->setAccessibleName(t.pasquetServer());
    m_serverSwitch->showValue(running);
    m_open->setVisible(running);
    m_open->setTitle(t.openPasquet());
    m_open->setSubtitle(PasquetService::kAddress);
    m_autoStart->setTitle(t.startWithApp());
    m_autoStartSwitch->setAccessibleName(t.startWithApp());
    m_autoStartSwitch->showValue(m_s.prefs.pasquetAutoStart());
    m_lockNote->setSubtitle(t.pasquetLocksWithApp());
}

// Stopping goes directly to the service, starting goes through the flow. A false result means the
// port is taken; other failures arrive as exceptions and carry their reason into the toast.
void BrowserAccessTiles::toggleServer(bool on)
{
    if (!m_s.pasquet || m_host.isBusy()) {
        // The switch has already moved with the click, so a refused request draws it again from
        // the service.
        refresh();
        return;
    }
    const SettingsTexts &t = texts();
    if (!on) {
        m_s.pasquet->stop();
        refresh();
        return;
    }
    try {
        if (!m_host.flows().startBrowserAccess())
            m_host.toast(t.portTaken());
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Browser access did not start:" << error.what();
        m_host.toast(t.changeFailed(failureText(error)));
    }
    refresh();
}

void BrowserAccessTiles::openInBrowser()
{
    // With no launcher, or one that reports failure, the address itself is shown, so the user can
    // type it into a browser.
    if (!m_s.urlLauncher || !m_s.urlLauncher->openUrl(QUrl(PasquetService::kAddress)))
        m_host.toast(PasquetService::kAddress);
}

void BrowserAccessTiles::setAutoStart(bool on)
{
    try {
        m_s.prefs.setPasquetAutoStart(on);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Could not store the browser-access start choice:" << error.what();
        m_host.toast(texts().changeFailed(failureText(error)));
    }
    // Reads the stored preference back, so after a failed write the switch returns to the value
    // still in force.
    refresh();
}

} // namespace zevrin
