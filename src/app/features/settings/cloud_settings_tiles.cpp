/*
 * Shows the state of the cloud backup in a group of tiles and runs the actions behind them as
 * coroutines. refresh() reads everything from the cloud controller and decides which tiles are
 * visible, so the widgets hold no state of their own that counts. The actions ask their questions
 * in dialogs, call the controller or the settings flows, and report failures as toasts. Each
 * action first checks configured(), because the controller may be absent, and those that use the
 * widget after a wait check a QPointer to it first.
 */
#include "features/settings/cloud_settings_tiles.h"

#include "core/cloud/cloud_file.h"
#include "features/settings/backup_settings_tiles.h"
#include "features/settings/choice_dialog.h"
#include "features/settings/settings_switch.h"
#include "features/settings/settings_tile.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/launch.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/theme.h"
#include "state/settings_flows.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zevrin {

// Members are initialised in the order of their declaration in the class, so that order also
// decides the order in which the header and the tiles are added.
CloudSettingsTiles::CloudSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : SettingsGroup(services, host, parent), m_header(addHeader(u"cloudHeader"_s)),
      m_notSetUp(addTile(u"cloudNotSetUpTile"_s)), m_auto(addTile(u"cloudAutoBackupTile"_s)),
      m_autoSwitch(new SettingsSwitch), m_account(addTile(u"cloudAccountTile"_s)), m_accountButton(new QPushButton),
      m_password(addTile(u"cloudPasswordTile"_s)), m_upload(addTile(u"cloudUploadTile"_s)),
      m_restore(addTile(u"cloudRestoreTile"_s))
{
    m_notSetUp->setEnabled(false);
    m_autoSwitch->setObjectName(u"cloudSwitch"_s);
    m_auto->addTrailing(m_autoSwitch);
    m_auto->setActionable(true);
    // Pressing the tile clicks the switch, so both ways of changing it end in the same toggled
    // signal and in toggle().
    connect(m_auto, &SettingsTile::activated, m_autoSwitch, &SettingsSwitch::click);
    connect(m_autoSwitch, &SettingsSwitch::toggled, this, [this](bool on) { launch(this, toggle(on)); });
    m_accountButton->setObjectName(u"cloudAccountButton"_s);
    m_accountButton->setProperty("variant", u"outlined"_s);
    m_accountButton->setFont(theme::font(10));
    m_account->addTrailing(m_accountButton);
    // The direction is decided at the moment of the click from the controller's state, not from
    // the button's text. Without a controller the call goes to connectAccount(), which returns at
    // once.
    connect(m_accountButton, &QPushButton::clicked, this, [this] {
        if (m_s.cloud && m_s.cloud->connected())
            launch(this, disconnectAccount());
        else
            launch(this, connectAccount());
    });
    for (SettingsTile *tile : {m_password, m_upload, m_restore})
        tile->setActionable(true);
    connect(m_password, &SettingsTile::activated, this, [this] { launch(this, setPassword()); });
    connect(m_upload, &SettingsTile::activated, this, [this] { launch(this, uploadNow()); });
    connect(m_restore, &SettingsTile::activated, this, [this] { launch(this, restoreFromCloud()); });
    refresh();
}

bool CloudSettingsTiles::configured() const
{
    // The order matters: the pointer is tested before it is used, so a missing controller simply
    // counts as not configured.
    return m_s.cloud && m_s.cloud->providerConfigured();
}

QString CloudSettingsTiles::statusText(const SettingsTexts &texts, CloudStatus status)
{
    switch (status) {
    case CloudStatus::idle:
        // An empty text tells refresh() to show the time of the last upload alone.
        return {};
    case CloudStatus::uploading:
        return texts.statusUploading();
    case CloudStatus::ok:
        return texts.statusSuccess();
    case CloudStatus::failed:
        return texts.statusFailed();
    case CloudStatus::notConnected:
        return texts.notConnected();
    case CloudStatus::needsPassphrase:
        return texts.backupPasswordRequired();
    }
    return {};
}

void CloudSettingsTiles::refresh()
{
    // There are three layouts. Not configured shows only the disabled tile, configured but off
    // shows only the switch, and switched on shows the switch with the four tiles for account,
    // password, upload and restore.
    const SettingsTexts &t = texts();
    m_header->setText(t.sectionCloud());
    const bool ready = configured();
    // True only if the controller exists, so everything after the early return below may use
    // m_s.cloud without another test.
    const bool on = ready && m_s.cloud->enabled();
    m_notSetUp->setVisible(!ready);
    m_notSetUp->setTitle(t.googleDrive());
    m_notSetUp->setSubtitle(t.cloudNotSetUp());
    m_auto->setVisible(ready);
    m_auto->setTitle(t.cloudAutoBackup());
    m_auto->setSubtitle(t.cloudAutoBackupSubtitle());
    m_autoSwitch->setAccessibleName(t.cloudAutoBackup());
    m_autoSwitch->showValue(on);
    for (SettingsTile *tile : {m_account, m_password, m_upload, m_restore})
        tile->setVisible(on);
    if (!on)
        return;
    const bool connected = m_s.cloud->connected();
    m_account->setTitle(t.googleDrive());
    // A connected account without a label gives an empty subtitle, not the "not connected" text.
    m_account->setSubtitle(connected ? m_s.cloud->accountLabel().value_or(QString()) : t.notConnected());
    m_accountButton->setText(connected ? t.disconnect() : t.connect());
    m_accountButton->setAccessibleName(m_accountButton->text());
    // While a connection is being made the button is disabled, so a second click cannot start
    // another one.
    m_accountButton->setEnabled(!m_s.cloud->connecting());
    m_password->setTitle(t.setBackupPassword());
    m_upload->setTitle(t.uploadNow());
    // Shown in local time: the controller keeps the last upload as local time.
    const QString last = m_s.cloud->lastUpload()
                             ? BackupSettingsTiles::dateTimeText(*m_s.cloud->lastUpload(), m_s.l10n.languageCode())
                             : t.never();
    const CloudStatus cloudStatus = m_s.cloud->status();
    const CloudNotice notice = m_s.cloud->notice();
    QString status = statusText(t, cloudStatus);
    // The plain status would hide what the user has to act on: backups piling up in the Drive, or
    // a keyring prompt waiting to be answered.
    bool alarming = false;
    // A notice replaces the plain text only together with its own status. A failed upload with
    // oldBackupsLeft, for example, still shows the ordinary failure text and is not marked as
    // alarming.
    if (cloudStatus == CloudStatus::ok && notice == CloudNotice::oldBackupsLeft) {
        status = t.statusUploadedOldKept();
        alarming = true;
    } else if (cloudStatus == CloudStatus::failed && notice == CloudNotice::secureStoreTimedOut) {
        status = t.statusKeyringTimedOut();
        alarming = true;
    }
    // With a status the subtitle reads "status · last upload", and before the first upload the
    // word for never takes the place of the time. Without a status only the second half remains.
    m_upload->setSubtitle(status.isEmpty() ? last : status + u" · "_s + last, alarming);
    m_restore->setTitle(t.restoreFromCloud());
}

QCoro::Task<void> CloudSettingsTiles::toggle(bool on)
{
    // The widget can be destroyed while a dialog or the controller is awaited. After each wait
    // this pointer is tested before any member is touched.
    QPointer<CloudSettingsTiles> self(this);
    // The switch has already moved under the user's hand by now, so refresh() puts it back to the
    // stored value when the change cannot be made.
    if (!configured() || m_host.isBusy()) {
        refresh();
        co_return;
    }
    if (!on) {
        // Switching off needs no question and leaves the account connected.
        m_s.cloud->setEnabled(false);
        co_return;
    }
    // The switch goes back to off while the question is open, so declining it needs no further
    // step.
    m_autoSwitch->showValue(false);
    const SettingsTexts &t = texts();
    ConfirmOptions question{.title = t.enableCloudTitle(),
                            .text = t.enableCloudText(),
                            .cancelLabel = m_s.l10n.tr().cancel(),
                            .acceptLabel = t.enable(),
                            .destructive = false};
    auto asking = askConfirmation(this, std::move(question));
    const bool go = co_await std::move(asking);
    if (!self || !go)
        co_return;
    // The backup is enabled before the account is connected. The result of connecting is not
    // examined here: connectAccount() reports a failure itself, and the password is asked for in
    // either case.
    m_s.cloud->setEnabled(true);
    if (!m_s.cloud->connected()) {
        auto connecting = connectAccount();
        co_await std::move(connecting);
        if (!self)
            co_return;
    }
    bool hasPassword = false;
    try {
        auto asking = m_s.cloud->hasPassphrase();
        hasPassword = co_await std::move(asking);
    } catch (const std::exception &error) {
        // Asking for one again is the safe answer: the user sets it.
        qCWarning(lcSettings) << "Could not tell whether a cloud backup password is stored:" << error.what();
    }
    if (self && !hasPassword) {
        auto setting = setPassword();
        co_await std::move(setting);
    }
}

QCoro::Task<void> CloudSettingsTiles::connectAccount()
{
    if (!configured())
        co_return;
    QPointer<CloudSettingsTiles> self(this);
    // Stays false when connect() throws, so an exception and a plain refusal end in the same
    // toast, while the cause of an exception goes to the log.
    bool connected = false;
    try {
        auto connecting = m_s.cloud->connect();
        connected = co_await std::move(connecting);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Connecting the cloud account failed:" << error.what();
    }
    if (self && !connected)
        m_host.toast(texts().couldntConnect());
}

QCoro::Task<void> CloudSettingsTiles::disconnectAccount()
{
    if (!configured())
        co_return;
    QPointer<CloudSettingsTiles> self(this);
    try {
        auto disconnecting = m_s.cloud->disconnect();
        co_await std::move(disconnecting);
    } catch (const std::exception &error) {
        // Only a failure is announced here.
        if (self)
            m_host.toast(texts().changeFailed(failureText(error)));
    }
}

QCoro::Task<void> CloudSettingsTiles::setPassword()
{
    if (!configured())
        co_return;
    QPointer<CloudSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    const std::optional<QString> password =
        co_await showPassphraseDialog(this, m_s.l10n, t.setBackupPassword(), t.backupPasswordMessage(), true, 1);
    // No password means the dialog was dismissed, and the stored one is left as it was.
    if (!self || !password)
        co_return;
    try {
        auto storing = m_s.cloud->setBackupPassphrase(*password);
        co_await std::move(storing);
    } catch (const std::exception &error) {
        if (self)
            m_host.toast(t.changeFailed(failureText(error)));
    }
}

QCoro::Task<void> CloudSettingsTiles::uploadNow()
{
    if (!configured())
        co_return;
    // The run reports through the controller's status, which the tile shows.
    auto uploading = m_s.cloud->uploadNow();
    // Nothing of this object is used after the wait, so no QPointer is needed here.
    co_await std::move(uploading);
}

QCoro::Task<void> CloudSettingsTiles::restoreFromCloud()
{
    // A restore is not started while the host is busy with something else.
    if (!configured() || m_host.isBusy())
        co_return;
    QPointer<CloudSettingsTiles> self(this);
    const AppLocalizations &tr = m_s.l10n.tr();
    const SettingsTexts &t = texts();
    QList<CloudFile> files;
    // Tells a failed listing from an empty one: the first ends in the connection message, the
    // second in the message that there are no backups.
    bool listed = false;
    try {
        auto listing = m_s.cloud->listBackups();
        files = co_await std::move(listing);
        listed = true;
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Listing the cloud backups failed:" << error.what();
    }
    if (!self)
        co_return;
    if (!listed) {
        m_host.toast(t.couldntConnect());
        co_return;
    }
    if (files.isEmpty()) {
        m_host.toast(t.noCloudBackups());
        co_return;
    }
    ChoiceDialog::Options options{.title = t.restoreFromCloud(), .line = {}, .entries = {}, .cancelLabel = tr.cancel()};
    // Entry i stands for files[i]. The list must not be reordered or filtered after this loop,
    // because the chosen index is used on it directly.
    for (int i = 0; i < files.size(); ++i) {
        // In local time, as every other time on the screen.
        options.entries.append(
            {.objectName = u"cloudBackup_%1"_s.arg(i),
             .label = files[i].name,
             .subtitle = BackupSettingsTiles::dateTimeText(files[i].localModifiedTime(), m_s.l10n.languageCode()),
             .icon = std::nullopt,
             .iconColor = {},
             .checked = false});
    }
    auto choosing = ChoiceDialog::choose(this, std::move(options));
    const std::optional<int> index = co_await std::move(choosing);
    if (!self || !index)
        co_return;
    const std::optional<QString> password =
        co_await showPassphraseDialog(this, m_s.l10n, t.restoreAuthTitle(), t.restoreAuthMessage(), false, 1);
    if (!self || !password)
        co_return;
    // Created only once the backup and the password are known, so it does not cover the time the
    // dialogs are open. It lives until the coroutine ends.
    Busy busy(this);
    auto restoring = m_host.flows().restoreFromCloud(files[*index], *password);
    const SettingsOutcome outcome = co_await std::move(restoring);
    if (!self)
        co_return;
    // The known outcomes have their own texts; whatever else comes back is shown with its detail.
    if (outcome.is(SettingsOutcome::Kind::done))
        m_host.toast(t.restoreComplete());
    else if (outcome.is(SettingsOutcome::Kind::wrongPassword))
        m_host.toast(tr.wrongBackupPassword());
    else if (outcome.is(SettingsOutcome::Kind::unreadableBackup))
        m_host.toast(tr.couldntReadFile());
    else
        m_host.toast(tr.restoreFailed(outcome.detail));
}

} // namespace zevrin
