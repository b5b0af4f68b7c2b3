/*
 * Runs the first-time form, where the user chooses a master password and a hint or restores a
 * backup. Every edit and every change of the UnlockFlow leads to refresh(), which has the flow
 * check the three fields and turns the answer into rule rows, notices and button states. The two
 * actions are coroutines started from the buttons: one hands the typed values to the flow, the
 * other collects a file and its password first. The constructor leaves labels and rows without
 * text, so retranslate() has to run before the form can be read.
 */
#include "features/unlock/setup_form.h"

#include "core/validation/latin_input.h"
#include "features/unlock/busy_button.h"
#include "features/unlock/unlock_notice.h"
#include "l10n/localization_context.h"
#include "l10n/unlock/setup_form_texts.h"
#include "ports/file_dialogs.h"
#include "shared_ui/icons.h"
#include "shared_ui/launch.h"
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/password_visibility.h"
#include "shared_ui/rule_row.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/settings_flows.h"
#include "state/unlock_flow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// The label is rich text so that the required mark can have its own colour. Text given to it must
// therefore be escaped, as requiredLabelHtml() does.
QLabel *fieldLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setFont(theme::font(13.5, QFont::DemiBold));
    return label;
}

// Escapes the translated text and the mark but not the span around the mark, so an & or < in a
// translation appears as typed and is not read as markup.
QString requiredLabelHtml(const QString &text)
{
    return text.toHtmlEscaped() + u"<span style=\"color:%1\">"_s.arg(theme::error.name()) +
           AppLocalizations::requiredMark().toHtmlEscaped() + u"</span>"_s;
}

RuleRow *ruleRow(const QString &name, QWidget *parent)
{
    auto *row = new RuleRow(QString(), parent);
    row->setObjectName(name);
    return row;
}

} // namespace

SetupForm::SetupForm(UnlockFlow &flow, LocalizationContext &l10n, FileDialogs *fileDialogs, QWidget *parent)
    : QWidget(parent), m_flow(flow), m_l10n(l10n), m_fileDialogs(fileDialogs)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // First, where it is read before the password is chosen: at 1280 × 720 the foot of the form
    // is below the fold.
    m_warning = new UnlockNotice(UnlockNotice::Kind::warning, u"setupWarning"_s, this);
    // Shown for good: refresh() shows and hides the other notices but never touches this one.
    m_warning->show();
    column->addWidget(m_warning);
    column->addSpacing(4);

    m_passwordLabel = fieldLabel(u"passwordLabel"_s, this);
    column->addWidget(m_passwordLabel);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"password"_s);
    column->addWidget(m_password);
    m_visibility = new PasswordVisibility(m_password, l10n);
    m_passwordNonLatin = new UnlockNotice(UnlockNotice::Kind::warning, u"passwordNonLatinWarning"_s, this);
    column->addWidget(m_passwordNonLatin);
    // Says why "Get started" stays off when every rule row is green: a space, a hyphen and the
    // like are printable but not allowed, so the non-Latin warning does not appear for them.
    m_passwordChars = new UnlockNotice(UnlockNotice::Kind::error, u"passwordCharsError"_s, this);
    column->addWidget(m_passwordChars);
    m_ruleLength = ruleRow(u"ruleLongEnough"_s, this);
    m_ruleCase = ruleRow(u"ruleMixedCase"_s, this);
    m_ruleDigit = ruleRow(u"ruleHasDigit"_s, this);
    m_ruleSymbol = ruleRow(u"ruleHasSymbol"_s, this);
    for (RuleRow *row : {m_ruleLength, m_ruleCase, m_ruleDigit, m_ruleSymbol})
        column->addWidget(row);
    column->addSpacing(8);

    m_confirmLabel = fieldLabel(u"confirmLabel"_s, this);
    column->addWidget(m_confirmLabel);
    m_confirm = new QLineEdit(this);
    m_confirm->setObjectName(u"confirm"_s);
    // Hands the second field to the object already made for the first, so one PasswordVisibility
    // looks after both.
    m_visibility->govern(m_confirm);
    column->addWidget(m_confirm);
    m_confirmNonLatin = new UnlockNotice(UnlockNotice::Kind::warning, u"confirmNonLatinWarning"_s, this);
    column->addWidget(m_confirmNonLatin);
    m_mismatch = new UnlockNotice(UnlockNotice::Kind::error, u"mismatchError"_s, this);
    column->addWidget(m_mismatch);
    column->addSpacing(8);

    m_hintLabel = fieldLabel(u"hintLabel"_s, this);
    column->addWidget(m_hintLabel);
    m_hint = new QLineEdit(this);
    m_hint->setObjectName(u"hint"_s);
    column->addWidget(m_hint);
    m_ruleHintLength = ruleRow(u"ruleHintLength"_s, this);
    m_ruleHintLetters = ruleRow(u"ruleHintLettersOnly"_s, this);
    column->addWidget(m_ruleHintLength);
    column->addWidget(m_ruleHintLetters);
    m_errorBox = new UnlockNotice(UnlockNotice::Kind::error, u"errorBox"_s, this);
    column->addWidget(m_errorBox);
    column->addSpacing(14);

    m_getStarted = new BusyButton(u"getStarted"_s, this);
    column->addWidget(m_getStarted);
    m_restore = new QPushButton(this);
    m_restore->setObjectName(u"restoreFromBackup"_s);
    m_restore->setMinimumHeight(44);
    m_restore->setIcon(Icons::icon(Icons::Glyph::restore, theme::primary, 20));
    column->addWidget(m_restore);

    // Each edit checks all three fields again, because the rules reach across them: changing the
    // password can create a mismatch with a confirmation that was not touched.
    for (QLineEdit *field : {m_password, m_confirm, m_hint})
        connect(field, &QLineEdit::textChanged, this, &SetupForm::refresh);
    // Return in the last field submits a valid form, like the button.
    connect(m_hint, &QLineEdit::returnPressed, this, [this] { launch(this, getStarted()); });
    connect(m_getStarted, &QPushButton::clicked, this, [this] { launch(this, getStarted()); });
    connect(m_restore, &QPushButton::clicked, this, [this] { launch(this, restoreFromBackup()); });
    // Brings in what no edit announces, such as the flow becoming busy or reporting an error.
    connect(&m_flow, &UnlockFlow::changed, this, &SetupForm::refresh);
}

void SetupForm::retranslate()
{
    const AppLocalizations &tr = m_l10n.tr();
    m_password->setPlaceholderText(tr.masterPassword());
    m_passwordNonLatin->setText(u"⚠ "_s + tr.nonLatinWarning());
    m_passwordChars->setText(SetupFormTexts::of(tr).passwordCharsNotAllowed());
    m_passwordLabel->setText(requiredLabelHtml(tr.masterPassword()));
    m_confirmLabel->setText(requiredLabelHtml(tr.confirmPassword()));
    m_hintLabel->setText(requiredLabelHtml(tr.passwordHint()));
    m_confirm->setPlaceholderText(tr.confirmPassword());
    m_hint->setPlaceholderText(tr.hintPlaceholder());
    m_confirmNonLatin->setText(u"⚠ "_s + tr.nonLatinWarning());
    m_mismatch->setText(tr.passwordsDontMatch());
    m_ruleLength->setLabel(tr.ruleMinLength());
    m_ruleCase->setLabel(tr.ruleMixedCase());
    m_ruleDigit->setLabel(tr.ruleDigit());
    m_ruleSymbol->setLabel(tr.ruleSymbol());
    m_ruleHintLength->setLabel(tr.ruleHintLength());
    m_ruleHintLetters->setLabel(tr.ruleHintLettersOnly());
    m_getStarted->setLabel(tr.getStarted());
    m_restore->setText(tr.restoreFromBackup());
    m_warning->setText(tr.setupWarning());
    // The error box gets its text in refresh(), from the flow's message and the current language,
    // so it would stay in the old language without this call.
    refresh();
}

// Derives the whole display from the fields and the flow and keeps nothing between calls, so it
// may run at any time and as often as needed.
void SetupForm::refresh()
{
    const QString password = m_password->text();
    const QString confirm = m_confirm->text();
    const QString hint = m_hint->text();
    const UnlockFlow::SetupCheck check = m_flow.checkSetup(password, confirm, hint);
    const bool busy = m_flow.isBusy();

    const bool nonLatin = hasNonLatinInput(password);
    m_passwordNonLatin->setVisible(nonLatin);
    // At most one of the two password notices shows. "Abc 123" contains a space, so it gets the
    // error; a password with non-Latin letters gets only the warning above, and an empty field
    // gets neither.
    m_passwordChars->setVisible(!password.isEmpty() && !check.password.allowedOnly && !nonLatin);
    // The second argument tells the row whether anything has been typed, so an untouched field can
    // be told from a broken rule.
    m_ruleLength->setState(check.password.longEnough, !password.isEmpty());
    m_ruleCase->setState(check.password.mixedCase, !password.isEmpty());
    m_ruleDigit->setState(check.password.hasDigit, !password.isEmpty());
    m_ruleSymbol->setState(check.password.hasSymbol, !password.isEmpty());
    m_confirmNonLatin->setVisible(hasNonLatinInput(confirm));
    m_mismatch->setVisible(check.mismatch);
    m_ruleHintLength->setState(check.hint.longEnough, !hint.isEmpty());
    m_ruleHintLetters->setState(check.hint.lettersOnly, !hint.isEmpty());
    m_errorBox->showMessage(m_flow.message(), m_flow.detail(), m_l10n.tr());

    // getStarted() takes this enabled state as its only test of a valid and idle form, so both
    // conditions have to stay in it.
    m_getStarted->setEnabled(check.ready && !busy);
    m_getStarted->setBusy(busy);
    m_restore->setEnabled(!busy);
}

QCoro::Task<void> SetupForm::getStarted()
{
    // Needed for Return in the hint field, which gets here even while the button is off. The test
    // must also come before the fields are cleared, since clearing runs refresh() and that sets
    // the button anew.
    if (!m_getStarted->isEnabled())
        co_return;
    // The set-up holds its own copy of the password now; the fields keep none.
    const QString password = m_password->text();
    // Both values are read before the first clear(). The hint field is not cleared, so after a
    // failed set-up only the two passwords have to be typed again.
    const QString hint = m_hint->text();
    m_password->clear();
    m_confirm->clear();
    co_await m_flow.setUp(password, hint);
}

QCoro::Task<void> SetupForm::restoreFromBackup()
{
    // Without file dialogs there is nothing to choose from, and the click ends here silently.
    if (m_flow.isBusy() || !m_fileDialogs)
        co_return;
    // Each co_await below lets the event loop run, and the form may be destroyed meanwhile. The
    // pointer then turns null, so it is tested after every wait before a member is used.
    QPointer<SetupForm> self(this);
    // Only the path: the restore streams the file, whatever its attachments weigh.
    QList<PickedFile> files;
    try {
        auto picking = m_fileDialogs->openFiles({.allowMultiple = false, .withData = false, .extensions = {}});
        files = co_await std::move(picking);
    } catch (const std::exception &error) {
        // A form that is gone has nowhere to show the message, so the failure is then dropped.
        if (self)
            Snackbar::of(this)->showMessage(m_l10n.tr().restoreFailed(failureText(error)));
        co_return;
    }
    // An empty list, as after a cancelled choice, ends the restore without a message.
    if (!self || files.size() != 1)
        co_return;
    // Fetched after the wait, so the dialog uses the language of this moment. The messages further
    // down call tr() again for the same reason.
    const AppLocalizations &tr = m_l10n.tr();
    // Said before the set-up: the settings a backup does not hold will have to be made again.
    const QString message = tr.enterBackupPasswordMessage() + u"\n\n"_s + SetupFormTexts::of(tr).restoreLeavesOut();
    // Only a missing value counts as cancelled; an empty text would still be passed on to the
    // restore.
    const std::optional<QString> passphrase =
        co_await showPassphraseDialog(this, m_l10n, tr.enterMasterPasswordTitle(), message, false);
    if (!self || !passphrase)
        co_return;
    // first() is valid here because the check above let exactly one file through.
    auto restoring = m_flow.setUpFromBackup(files.first().path, *passphrase);
    const UnlockFlow::RestoreResult result = co_await std::move(restoring);
    // After a successful restore the form may already be gone, so this test comes before anything
    // is shown.
    if (!self)
        co_return;
    QString failure;
    // Each case either returns or sets the text shown below. A new outcome needs its own case
    // here, or the snackbar would appear empty.
    switch (result.outcome) {
    case UnlockFlow::RestoreOutcome::restored:
        co_return; // the vault is open: the screen goes away
    case UnlockFlow::RestoreOutcome::leftoverVault:
        co_return; // the error box explains it
    case UnlockFlow::RestoreOutcome::wrongPassword:
        failure = m_l10n.tr().wrongBackupPassword();
        break;
    case UnlockFlow::RestoreOutcome::unreadable:
        failure = m_l10n.tr().couldntReadFile();
        break;
    case UnlockFlow::RestoreOutcome::failed:
        failure = m_l10n.tr().restoreFailed(result.detail);
        break;
    }
    Snackbar::of(this)->showMessage(failure);
}

} // namespace zevrin
