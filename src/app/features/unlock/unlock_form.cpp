/*
 * Runs the unlock mode: password and biometric attempts go to the flow as coroutines, and
 * refresh() reads the flow again whenever it signals a change, so no action updates the button or
 * the error box itself. The constructor sets no texts, so the owner has to call retranslate() once
 * after building the form. The form may be destroyed while an action is suspended, so after an
 * await a member is used only once a QPointer has shown that the form still exists.
 */
#include "features/unlock/unlock_form.h"

#include "base/log_categories.h"
#include "core/validation/latin_input.h"
#include "features/unlock/busy_button.h"
#include "features/unlock/hint_box.h"
#include "features/unlock/reset_dialog.h"
#include "features/unlock/unlock_notice.h"
#include "l10n/localization_context.h"
#include "shared_ui/icons.h"
#include "shared_ui/launch.h"
#include "shared_ui/password_visibility.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/unlock_flow.h"
#include "state/vault_controller.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace zevrin {

// The flow, vault and localization context are kept as references and must outlive the form.
UnlockForm::UnlockForm(UnlockFlow &flow, VaultController &vault, LocalizationContext &l10n,
                       std::function<bool()> cloudBackupEnabled, QWidget *parent)
    : QWidget(parent), m_flow(flow), m_vault(vault), m_l10n(l10n), m_cloudBackupEnabled(std::move(cloudBackupEnabled))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_password = new QLineEdit(this);
    m_password->setObjectName(u"password"_s);
    column->addWidget(m_password);
    m_visibility = new PasswordVisibility(m_password, l10n);
    m_passwordNonLatin = new UnlockNotice(UnlockNotice::Kind::warning, u"passwordNonLatinWarning"_s, this);
    column->addWidget(m_passwordNonLatin);
    m_errorBox = new UnlockNotice(UnlockNotice::Kind::error, u"errorBox"_s, this);
    column->addWidget(m_errorBox);
    column->addSpacing(6);

    m_unlock = new BusyButton(u"unlockButton"_s, this);
    column->addWidget(m_unlock);

    // Decided once, at construction: without biometrics the button is never created, m_biometric
    // stays null, and later code has to test it.
    if (m_vault.biometricEnabled()) {
        m_biometric = new QPushButton(this);
        m_biometric->setObjectName(u"biometricButton"_s);
        m_biometric->setMinimumHeight(44);
        m_biometric->setIcon(Icons::icon(Icons::Glyph::fingerprint, theme::primary, 22));
        connect(m_biometric, &QPushButton::clicked, this, [this] { launch(this, attemptBiometric()); });
        column->addWidget(m_biometric);
    }

    m_showHint = new QPushButton(this);
    m_showHint->setObjectName(u"showHintButton"_s);
    m_showHint->setProperty("variant", u"text"_s);
    m_showHint->setIcon(Icons::icon(Icons::Glyph::lightbulbOutline, theme::primary, 20));
    column->addWidget(m_showHint, 0, Qt::AlignHCenter);
    m_hintBox = new HintBox(this);
    column->addWidget(m_hintBox);

    m_resetLink = new QPushButton(this);
    m_resetLink->setObjectName(u"resetLink"_s);
    m_resetLink->setProperty("variant", u"link"_s);
    m_resetLink->setCursor(Qt::PointingHandCursor);
    // Stays hidden until refresh() finds that the flow offers a reset.
    m_resetLink->hide();
    column->addWidget(m_resetLink, 0, Qt::AlignHCenter);

    connect(m_password, &QLineEdit::textChanged, this, &UnlockForm::refresh);
    // Enter takes the same path as the button. A disabled button does not stop Enter, so
    // submitPassword() checks canSubmit() itself.
    connect(m_password, &QLineEdit::returnPressed, this, [this] { launch(this, submitPassword()); });
    connect(m_unlock, &QPushButton::clicked, this, [this] { launch(this, submitPassword()); });
    connect(m_showHint, &QPushButton::clicked, this, [this] { launch(this, toggleHint()); });
    connect(m_resetLink, &QPushButton::clicked, this, &UnlockForm::openResetConfirmation);
    connect(&m_flow, &UnlockFlow::changed, this, &UnlockForm::refresh);
}

void UnlockForm::retranslate()
{
    const AppLocalizations &tr = m_l10n.tr();
    m_password->setPlaceholderText(tr.masterPassword());
    m_passwordNonLatin->setText(u"⚠ "_s + tr.nonLatinWarning());
    if (m_biometric)
        m_biometric->setText(tr.unlockWithBiometrics());
    m_showHint->setText(tr.showHint());
    m_hintBox->retranslate(tr);
    m_resetLink->setText(tr.resetAppLink());
    // The unlock label and the error text depend on the flow's state as well as the language, so
    // they are set there.
    refresh();
}

void UnlockForm::refresh()
{
    const AppLocalizations &tr = m_l10n.tr();
    const bool busy = m_flow.isBusy();
    const std::optional<int> left = m_flow.secondsLeft();
    m_passwordNonLatin->setVisible(hasNonLatinInput(m_password->text()));
    m_errorBox->showMessage(m_flow.message(), m_flow.detail(), tr);
    m_unlock->setEnabled(m_flow.canSubmit());
    // While a countdown runs, secondsLeft() has a value: 12 gives the retryIn(12) text. Without a
    // value the label is the plain unlock text.
    m_unlock->setLabel(left ? tr.retryIn(*left) : tr.unlock());
    m_unlock->setBusy(busy);
    if (m_biometric)
        m_biometric->setEnabled(!busy);
    m_resetLink->setVisible(m_flow.offersReset());
    m_resetLink->setEnabled(!busy);
}

QCoro::Task<void> UnlockForm::submitPassword()
{
    // Tested before the field is read, so a refused press leaves the typed text in place.
    if (!m_flow.canSubmit())
        co_return;
    // The attempt holds its own copy now; the field keeps none, whatever the outcome.
    const QString password = m_password->text();
    // Clearing a non-empty field emits textChanged, so refresh() runs here, before the attempt
    // begins.
    m_password->clear();
    co_await m_flow.submit(password);
}

QCoro::Task<void> UnlockForm::attemptBiometric()
{
    // Asked again because the button only reflects the setting at construction, and the screen
    // also calls this method directly.
    if (!m_vault.biometricEnabled())
        co_return;
    co_await m_flow.unlockWithBiometric(m_l10n.tr().biometricReason());
}

QCoro::Task<void> UnlockForm::toggleHint()
{
    if (m_hintBox->isOpen()) {
        m_hintBox->close();
        co_return;
    }
    // Reading the hint suspends this coroutine, and the form may be deleted meanwhile; the guarded
    // pointer then becomes null.
    QPointer<UnlockForm> self(this);
    std::optional<QString> hint;
    try {
        hint = co_await m_vault.readHint();
    } catch (const std::exception &error) {
        // Shown as "No hint saved."; the password field still works.
        qCWarning(lcUnlock, "The hint could not be read: %s", error.what());
    }
    if (!self)
        co_return;
    // The texts are fetched after the await, so a language change during the read is respected.
    // After a failed read the hint is still nullopt.
    m_hintBox->setHint(m_l10n.tr(), hint);
    m_hintBox->open();
}

void UnlockForm::openResetConfirmation()
{
    // Calling an empty std::function throws, so it is tested first; without a callback the dialog
    // gets false. The setting is read at each opening, not at construction.
    auto *dialog = new ResetDialog(m_l10n.tr(), m_cloudBackupEnabled && m_cloudBackupEnabled(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { launch(this, factoryReset()); });
    // open() returns at once, so the dialog has to live on the heap and delete itself on closing.
    // The reset starts only from its accepted signal.
    dialog->open();
}

QCoro::Task<void> UnlockForm::factoryReset()
{
    // The message goes to the window, which outlives this screen once the reset replaces it.
    QPointer<QWidget> window(this->window());
    // Copied before the await, because m_l10n cannot be reached through a form that the reset has
    // destroyed. If the reset throws, the message is not shown.
    const QString done = m_l10n.tr().resetComplete();
    co_await m_vault.factoryReset();
    if (window)
        Snackbar::of(window)->showMessage(done);
}

} // namespace zevrin
