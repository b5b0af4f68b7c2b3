/*
 * Puts the groups of settings into one scrolling list and acts as the host that they call back for
 * toasts, the busy state and pages shown over the list. Changes announced by the controllers all
 * lead to refresh(), which has each group read its values again. The list is the bottom page of a
 * stack, and pushed pages lie above it. The groups hold references to this screen and to its copy
 * of the services.
 */
#include "features/settings/settings_screen.h"

#include "features/settings/about_settings_tiles.h"
#include "features/settings/backup_settings_tiles.h"
#include "features/settings/browser_access_tiles.h"
#include "features/settings/cloud_settings_tiles.h"
#include "features/settings/general_settings_tiles.h"
#include "features/settings/security_settings_tiles.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/auto_backup_controller.h"
#include "state/cloud_controller.h"
#include "state/locale_controller.h"
#include "state/pasquet_service.h"
#include "state/prefs_controller.h"
#include "state/settings_flows.h"
#include "state/vault_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

// The parameter has been moved from once m_s is set, so everything after that must use m_s. The
// groups keep a reference to it, which the local parameter could not provide.
SettingsScreen::SettingsScreen(SettingsServices services, QWidget *parent)
    : QWidget(parent), m_s(std::move(services)),
      m_flows(std::make_unique<SettingsFlows>(SettingsFlows::Services{
          .vault = m_s.vault, .autoBackup = m_s.autoBackup, .pasquet = m_s.pasquet, .cloud = m_s.cloud})),
      m_pages(new QStackedWidget(this)), m_title(new QLabel), m_scroll(new QScrollArea), m_list(new QWidget)
{
    setObjectName(u"settingsScreen"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_pages);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title->setObjectName(u"settingsTitle"_s);
    m_title->setFont(theme::font(17, QFont::Bold));
    m_title->setStyleSheet(
        u"padding: 14px 20px; background: white; border-bottom: 1px solid %1;"_s.arg(theme::outline.name()));
    column->addWidget(m_title);

    m_scroll->setObjectName(u"settingsScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *canvas = new QWidget;
    canvas->setObjectName(u"settingsCanvas"_s);
    // The selector names this one widget, because a style sheet without one would pass the
    // background on to the children as well.
    canvas->setStyleSheet(u"QWidget#settingsCanvas { background: %1; }"_s.arg(theme::pageBackground.name()));
    auto *centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(0, 0, 0, 24);
    m_list->setObjectName(u"settingsList"_s);
    m_list->setMaximumWidth(kMaxListWidth);
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(u"QWidget#settingsList { background: white; }"_s);
    auto *groups = new QVBoxLayout(m_list);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(0);
    m_groups = {new GeneralSettingsTiles(m_s, *this, m_list), new SecuritySettingsTiles(m_s, *this, m_list),
                new BackupSettingsTiles(m_s, *this, m_list),  new CloudSettingsTiles(m_s, *this, m_list),
                new BrowserAccessTiles(m_s, *this, m_list),   new AboutSettingsTiles(m_s, *this, m_list)};
    for (int i = 0; i < m_groups.size(); ++i) {
        // The line goes before each group but the first, so six groups get five dividers and none
        // at the top or bottom.
        if (i > 0) {
            auto *divider = new QFrame(m_list);
            divider->setFixedHeight(1);
            divider->setStyleSheet(u"background: %1;"_s.arg(theme::outline.name()));
            groups->addWidget(divider);
        }
        groups->addWidget(m_groups[i]);
    }
    groups->addStretch(1);
    // The stretches on both sides take the width that is left once the list has reached its
    // maximum, which keeps it centred in a wide window.
    centre->addStretch(0);
    centre->addWidget(m_list, 1);
    centre->addStretch(0);
    m_scroll->setWidget(canvas);
    column->addWidget(m_scroll, 1);
    // Added before any other page, so the list has index 0 and is what remains when the pushed
    // pages are gone.
    m_pages->addWidget(page);

    connect(&m_s.l10n, &LocalizationContext::languageChanged, this, &SettingsScreen::refresh);
    connect(&m_s.vault, &VaultController::changed, this, &SettingsScreen::refresh);
    connect(&m_s.prefs, &PrefsController::changed, this, &SettingsScreen::refresh);
    connect(&m_s.locale, &LocaleController::changed, this, &SettingsScreen::refresh);
    // The automatic backup, the cloud and the service below are pointers that may be null, in
    // which case there is nothing to listen to.
    if (m_s.autoBackup)
        connect(m_s.autoBackup, &AutoBackupController::changed, this, &SettingsScreen::refresh);
    if (m_s.cloud)
        connect(m_s.cloud, &CloudController::changed, this, &SettingsScreen::refresh);
    if (m_s.pasquet)
        connect(m_s.pasquet, &PasquetService::changed, this, &SettingsScreen::refresh);
    // The title has no text before this call, and nothing has to be announced for it to appear.
    refresh();
}

// Defined here, where SettingsFlows is a complete type, as deleting it through m_flows requires.
SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::refresh()
{
    m_title->setText(SettingsTexts::of(m_s.l10n.tr()).settingsTitle());
    for (SettingsGroup *group : std::as_const(m_groups))
        group->refresh();
}

void SettingsScreen::toast(const QString &text)
{
    Snackbar::of(this)->showMessage(text);
}

// Counts instead of storing a flag, because guards can overlap: two of them take the count to 1,
// 2, 1 and 0, and the list is enabled again only at 0. The lower bound keeps a surplus release
// from going negative and swallowing the next setBusy(true). Disabling the list disables the tiles
// in it.
void SettingsScreen::setBusy(bool busy)
{
    m_busyCount = std::max(0, m_busyCount + (busy ? 1 : -1));
    m_list->setEnabled(m_busyCount == 0);
}

// The stack becomes the page's parent and keeps the pages below it, so they return unchanged.
void SettingsScreen::pushPage(QWidget *page)
{
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
}

// Taking a page out of the stack does not delete it. Deletion is left to the event loop because
// the page may be the caller, still running its own handler. The topmost page left is then shown:
// with the list and one page, the count falls to 1 and index 0, the list, comes back.
void SettingsScreen::popPage(QWidget *page)
{
    m_pages->removeWidget(page);
    page->hide();
    page->deleteLater();
    m_pages->setCurrentIndex(m_pages->count() - 1);
}

} // namespace zevrin
