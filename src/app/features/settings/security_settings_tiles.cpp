/*
 * Shows the security settings and runs their dialogs as coroutines on the GUI side, while the
 * vault controller, the preferences and the settings flows do the actual changes. Each coroutine
 * keeps a QPointer to the widget and tests it after waiting, because the screen may be gone by
 * then. Work that changes the vault holds a Busy guard, which disables the list until it ends. The
 * biometric row starts as unsupported and is corrected by refresh() once the vault has answered.
 */
#include "features/settings/security_settings_tiles.h"

#include "base/async.h"
#include "core/validation/validators.h"
#include "features/settings/choice_dialog.h"
#include "features/settings/settings_switch.h"
#include "features/settings/settings_tile.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/launch.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/text_prompt_dialog.h"
#include "state/prefs_controller.h"
#include "state/settings_flows.h"
#include "state/vault_controller.h"

#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// Minutes, in the order of the dialog's rows. 0 and -1 are not durations: autoLockLabel() shows
// them as "immediately" and "off".
constexpr int kAutoLockChoices[] = {0, 1, 5, 15, -1};

// Turns the validator's verdict into the sentence shown in the hint dialog. A value outside the
// enumerators falls back to the message for an empty hint.
QString hintErrorMessage(const AppLocalizations &tr, HintError error)
{
    switch (error) {
    case HintError::empty:
        return tr.hintErrorEmpty();
    case HintError::invalidChars:
        return tr.hintErrorInvalidChars();
    case HintError::tooShortKo:
        return tr.hintErrorTooShortKo();
    case HintError::tooShortEn:
        return tr.hintErrorTooShortEn();
    }
    return tr.hintErrorEmpty();
}

} // namespace

SecuritySettingsTiles::SecuritySettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : SettingsGroup(services, host, parent), m_header(addHeader(u"securityHeader"_s)),
      m_biometric(addTile(u"biometricTile"_s)), m_biometricSwitch(new SettingsSwitch),
      m_changePassword(addTile(u"changePasswordTile"_s)), m_hint(addTile(u"hintTile"_s)),
      m_rule(addTile(u"passwordRuleTile"_s)), m_twoFactor(addTile(u"twoFactorTile"_s)),
      m_autoLock(addTile(u"autoLockTile"_s)), m_lock(addTile(u"lockTile"_s))
{
    m_biometricSwitch->setObjectName(u"biometricSwitch"_s);
    m_biometric->addTrailing(m_biometricSwitch);
    // The switch has already flipped when this arrives. toggleBiometric() does the work and then
    // sets the switch to what the vault reports.
    connect(m_biometricSwitch, &SettingsSwitch::toggled, this, [this](bool on) { launch(this, toggleBiometric(on)); });
    connect(m_biometric, &SettingsTile::activated, m_biometricSwitch, &SettingsSwitch::click);
    // The biometric tile is missing here because refresh() decides whether it can be tapped. The
    // two-factor tile is missing because it only informs and has no handler.
    for (SettingsTile *tile : {m_changePassword, m_hint, m_rule, m_autoLock, m_lock})
        tile->setActionable(true);
    connect(m_changePassword, &SettingsTile::activated, this, [this] { launch(this, changeMasterPassword()); });
    connect(m_hint, &SettingsTile::activated, this, [this] { launch(this, editHint()); });
    connect(m_rule, &SettingsTile::activated, this, &SecuritySettingsTiles::openPasswordRule);
    connect(m_autoLock, &SettingsTile::activated, this, [this] { launch(this, chooseAutoLock()); });
    connect(m_lock, &SettingsTile::activated, this, [this] { m_s.vault.lock(); });
    // Fills the tiles at once with biometrics shown as unsupported. A constructor cannot wait for
    // the answer, so the question is started afterwards and refreshes the tiles again when it is
    // done.
    refresh();
    startDetached(askBiometricAvailable(), lcSettings(), "asking whether biometrics are offered");
}

// Zero is tested first, then anything negative counts as off: 0 gives "immediately", -1 gives
// "off" and 5 gives the text for five minutes.
QString SecuritySettingsTiles::autoLockLabel(const AppLocalizations &tr, int minutes)
{
    if (minutes == 0)
        return SettingsTexts::of(tr).immediately();
    if (minutes < 0)
        return SettingsTexts::of(tr).off();
    return tr.afterMinutes(minutes);
}

void SecuritySettingsTiles::refresh()
{
    const AppLocalizations &tr = m_s.l10n.tr();
    const SettingsTexts &t = texts();
    m_header->setText(t.sectionSecurity());
    m_biometric->setTitle(t.biometricUnlock());
    m_biometric->setSubtitle(m_biometricOffered ? t.biometricAvailable() : t.biometricUnsupported());
    // Tile and switch must be enabled together, since a tap on the tile is forwarded to the
    // switch.
    m_biometric->setActionable(m_biometricOffered);
    m_biometricSwitch->setEnabled(m_biometricOffered);
    m_biometricSwitch->setAccessibleName(t.biometricUnlock());
    // The value comes from the vault and not from the last click, which is how a failed or refused
    // change puts the switch back.
    m_biometricSwitch->showValue(m_s.vault.biometricEnabled());
    m_changePassword->setTitle(t.changeMasterPassword());
    m_hint->setTitle(t.editHint());
    m_rule->setTitle(t.passwordRule());
    m_rule->setSubtitle(t.passwordRuleSubtitle());
    m_twoFactor->setTitle(t.twoFactor());
    // The check exists only with biometric unlock on; the tile must not promise it otherwise.
    m_twoFactor->setSubtitle(m_s.vault.biometricEnabled() ? t.twoFactorSubtitle() : t.twoFactorOffSubtitle());
    m_autoLock->setTitle(t.autoLock());
    m_autoLock->setSubtitle(autoLockLabel(tr, m_s.prefs.autoLockMinutes()));
    m_lock->setTitle(tr.lock());
}

// If the question throws, the flag is never set and the row stays unsupported.
QCoro::Task<void> SecuritySettingsTiles::askBiometricAvailable()
{
    QPointer<SecuritySettingsTiles> self(this);
    auto asking = m_s.vault.biometricAvailable();
    const bool offered = co_await std::move(asking);
    if (!self)
        co_return;
    m_biometricOffered = offered;
    refresh();
}

QCoro::Task<void> SecuritySettingsTiles::toggleBiometric(bool on)
{
    QPointer<SecuritySettingsTiles> self(this);
    const SettingsTexts &t = texts();
    // Another action is running, so the request is dropped. The switch has moved all the same, and
    // refresh() returns it to the vault's state.
    if (m_host.isBusy()) {
        refresh();
        co_return;
    }
    // Lives in the coroutine's frame, so the screen stays busy across the co_await and until the
    // final refresh() has run.
    Busy busy(this);
    try {
        if (on) {
            auto enabling = m_s.vault.enableBiometric(t.registerBiometrics());
            const bool enabled = co_await std::move(enabling);
            // Enabling can fail in two ways, by answering false or by throwing. Both end in the
            // same message, whereas a failure to disable also gives its reason.
            if (self && !enabled)
                m_host.toast(t.biometricFailed());
        } else {
            auto disabling = m_s.vault.disableBiometric();
            co_await std::move(disabling);
        }
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Switching biometric unlock failed:" << error.what();
        if (self)
            m_host.toast(on ? t.biometricFailed() : t.changeFailed(failureText(error)));
    }
    if (self)
        refresh();
}

// Asks for the current and the new password in turn, then hands both to the settings flows.
// Cancelling either dialog ends it with nothing changed.
QCoro::Task<void> SecuritySettingsTiles::changeMasterPassword()
{
    if (m_host.isBusy())
        co_return;
    QPointer<SecuritySettingsTiles> self(this);
    const SettingsTexts &t = texts();
    const std::optional<QString> current =
        co_await showPassphraseDialog(this, m_s.l10n, t.currentMasterPassword(), t.currentPasswordMessage(), false, 1);
    if (!self || !current)
        co_return;
    // The rules of the set-up hold for every master password, not only the first.
    const std::optional<QString> next =
        co_await showNewMasterPasswordDialog(this, m_s.l10n, t.newMasterPassword(), t.newPasswordMessage());
    if (!self || !next)
        co_return;
    // Taken only when both answers are in, so the screen is not marked busy while the user is
    // still typing.
    Busy busy(this);
    auto changing = m_host.flows().changeMasterPassword(*current, *next);
    const SettingsOutcome outcome = co_await std::move(changing);
    if (!self)
        co_return;
    // A wrong current password comes to light only here, after the new one has been entered. With
    // partlyDone the new master password is in force but the automatic backup did not follow, so
    // the message must not call it a failure.
    switch (outcome.kind) {
    case SettingsOutcome::Kind::done:
        m_host.toast(t.masterPasswordChanged());
        break;
    case SettingsOutcome::Kind::wrongPassword:
        m_host.toast(t.currentPasswordIncorrect());
        break;
    case SettingsOutcome::Kind::partlyDone:
        m_host.toast(t.changedButAutoBackupNot(outcome.detail));
        break;
    default:
        m_host.toast(t.changeFailed(outcome.detail));
        break;
    }
}

QCoro::Task<void> SecuritySettingsTiles::editHint()
{
    if (m_host.isBusy())
        co_return;
    QPointer<SecuritySettingsTiles> self(this);
    const AppLocalizations &tr = m_s.l10n.tr();
    const SettingsTexts &t = texts();
    // Declared outside the try block so that a failed read leaves it empty and the code below can
    // go on.
    std::optional<QString> stored;
    try {
        auto reading = m_s.vault.readHint();
        stored = co_await std::move(reading);
    } catch (const std::exception &error) {
        // The dialog still opens, empty: the user can write a new hint.
        qCWarning(lcSettings) << "Could not read the stored hint:" << error.what();
    }
    if (!self)
        co_return;
    TextPromptDialog::Options options{
        .title = t.editHint(),
        .message = {},
        .text = stored.value_or(QString()),
        .hint = tr.hintPlaceholder(),
        .cancelLabel = tr.cancel(),
        .acceptLabel = t.save(),
        .maxLength = 0,
        .digitsKeyboard = false,
        // An invalid hint or a failed save keeps the dialog open with the typed text and the reason.
        .check = [this, self](QString text) -> QCoro::Task<std::optional<QString>> {
            const AppLocalizations &tr = m_s.l10n.tr();
            if (const std::optional<HintError> error = Validators::passwordHint(text))
                co_return hintErrorMessage(tr, *error);
            if (!self)
                co_return std::nullopt;
            // Covers the saving alone and ends with this check, so the user can correct the text
            // and try again.
            Busy busy(this);
            try {
                auto updating = m_s.vault.updateHint(text.trimmed());
                co_await std::move(updating);
            } catch (const std::exception &error) {
                co_return SettingsTexts::of(tr).changeFailed(failureText(error));
            }
            co_return std::nullopt;
        },
    };
    auto prompting = prompt(this, std::move(options));
    const std::optional<QString> saved = co_await std::move(prompting);
    // The hint was already stored by the check above; what remains is to tell the user. Without a
    // returned text there is no message.
    if (self && saved)
        m_host.toast(t.hintSaved());
}

QCoro::Task<void> SecuritySettingsTiles::chooseAutoLock()
{
    QPointer<SecuritySettingsTiles> self(this);
    const AppLocalizations &tr = m_s.l10n.tr();
    ChoiceDialog::Options options{.title = texts().autoLock(), .line = {}, .entries = {}, .cancelLabel = {}};
    const int current = m_s.prefs.autoLockMinutes();
    for (const int minutes : kAutoLockChoices) {
        // The number goes into the object name unchanged, giving "autoLock_15" or "autoLock_-1". A
        // stored value that is not among the choices, such as 10, leaves every row unchecked.
        options.entries.append({.objectName = u"autoLock_%1"_s.arg(minutes),
                                .label = autoLockLabel(tr, minutes),
                                .subtitle = {},
                                .icon = std::nullopt,
                                .iconColor = {},
                                .checked = minutes == current});
    }
    auto choosing = ChoiceDialog::choose(this, std::move(options));
    const std::optional<int> index = co_await std::move(choosing);
    if (!self || !index)
        co_return;
    try {
        // The index counts the rows added above, so index 3 stores 15 minutes. Both places must go
        // through kAutoLockChoices in the same order.
        m_s.prefs.setAutoLockMinutes(kAutoLockChoices[*index]);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Could not store the auto-lock choice:" << error.what();
        m_host.toast(texts().changeFailed(failureText(error)));
    }
}

// The page comes from a factory in the services, and without one the tap does nothing. The factory
// is given a callback with which the page asks the host to remove it again.
void SecuritySettingsTiles::openPasswordRule()
{
    if (m_s.pages.passwordRule)
        m_host.pushPage(m_s.pages.passwordRule([this](QWidget *page) { m_host.popPage(page); }));
}

} // namespace zevrin
