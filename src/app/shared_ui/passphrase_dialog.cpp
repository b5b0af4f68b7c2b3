/*
 * Asks for a password in one or two fields and returns it only after the checks in submit() pass.
 * Return in the last field and the OK button both lead to submit(), which either shows one error
 * and keeps the dialog open or stores the text and accepts. The two coroutines at the end build
 * the dialog, open it without blocking, wait for it to finish and read the stored text before
 * scheduling its deletion. The rule rows are optional and must be requested before the dialog is
 * opened; their presence also switches on the rule check in submit().
 */
#include "shared_ui/passphrase_dialog.h"
#include "shared_ui/scripted_prompts.h"

#include "base/await_finished.h"
#include "core/validation/validators.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/password_visibility.h"
#include "shared_ui/rule_row.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zevrin {

namespace {} // namespace

PassphraseDialog::PassphraseDialog(LocalizationContext &l10n, const QString &title, const QString &message,
                                   bool confirm, int minLength, QWidget *parent)
    : QDialog(parent), m_l10n(l10n), m_first(new QLineEdit(this)), m_error(new QLabel(this)), m_minLength(minLength)
{
    const AppLocalizations &tr = l10n.tr();
    setObjectName(QStringLiteral("passphraseDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(360);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFont(theme::font(18, QFont::Bold));
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    auto *messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("message"));
    messageLabel->setProperty("role", QStringLiteral("secondary"));
    messageLabel->setWordWrap(true);
    column->addWidget(messageLabel);

    m_first->setObjectName(QStringLiteral("passphrase"));
    m_first->setPlaceholderText(tr.password());
    m_first->setAccessibleName(tr.password());
    column->addWidget(m_first);
    m_visibility = new PasswordVisibility(m_first, l10n);
    // Return submits from the last field only: with a confirmation field, Return in the first one
    // does nothing, so a half-filled form is not checked.
    if (confirm) {
        m_second = new QLineEdit(this);
        m_second->setObjectName(QStringLiteral("passphraseConfirm"));
        m_second->setPlaceholderText(tr.confirmPassword());
        m_second->setAccessibleName(tr.confirmPassword());
        // The confirmation field follows the same eye button as the first one, so both are hidden
        // or shown together.
        m_visibility->govern(m_second);
        column->addWidget(m_second);
        connect(m_second, &QLineEdit::returnPressed, this, &PassphraseDialog::submit);
    } else {
        connect(m_first, &QLineEdit::returnPressed, this, &PassphraseDialog::submit);
    }

    m_error->setObjectName(QStringLiteral("error"));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(theme::error.name()));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);

    // Actions at the end of the row, the confirming one last, the same on every desktop.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(tr.cancel(), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    auto *ok = new QPushButton(tr.ok(), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setProperty("variant", QStringLiteral("primary"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return in a line edit
    // also reaches the dialog, which would click such a button. With both switched off, Return
    // acts only through returnPressed, and submit() runs once per key press.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &PassphraseDialog::submit);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    m_first->setFocus();
}

QString PassphraseDialog::errorText() const
{
    // isHidden() reflects the explicit hide() and show() on the label, so the result does not
    // depend on the dialog itself being on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

// Inserts the rule rows straight below the first field and keeps them in step with its text. The
// rows also act as the flag that makes submit() insist on the rules.
void PassphraseDialog::requireMasterPasswordRules()
{
    // A second call changes nothing; otherwise the rows and the textChanged connection would be
    // doubled.
    if (!m_rules.isEmpty())
        return;
    const AppLocalizations &tr = m_l10n.tr();
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    // Title and message take positions 0 and 1 and the field 2, so the rows go in at 3 to 6 and
    // push a confirmation field down to 7.
    int at = column->indexOf(m_first) + 1;
    const std::pair<const char *, QString> rows[] = {{"ruleLongEnough", tr.ruleMinLength()},
                                                     {"ruleMixedCase", tr.ruleMixedCase()},
                                                     {"ruleHasDigit", tr.ruleDigit()},
                                                     {"ruleHasSymbol", tr.ruleSymbol()}};
    for (const auto &[name, label] : rows) {
        auto *row = new RuleRow(label, this);
        row->setObjectName(QString::fromLatin1(name));
        column->insertWidget(at++, row);
        m_rules.append(row);
    }
    // The indices follow the order of the table above, so reordering the rows means changing both
    // places. An empty field passes active as false, which lets a row tell "nothing typed yet"
    // from a rule that fails.
    const auto refresh = [this] {
        const QString text = m_first->text();
        const PwRules rules = Validators::pwRules(text);
        const bool active = !text.isEmpty();
        m_rules[0]->setState(rules.longEnough, active);
        m_rules[1]->setState(rules.mixedCase, active);
        m_rules[2]->setState(rules.hasDigit, active);
        m_rules[3]->setState(rules.hasSymbol, active);
    };
    connect(m_first, &QLineEdit::textChanged, this, refresh);
    // Gives the rows their first state, since textChanged does not fire until the text is edited.
    refresh();
}

// The checks run in order and only the first failure is shown: with a minimum of 8, "abc" and a
// different confirmation give the length error, not the mismatch. Failing keeps the dialog open
// with the entered text untouched.
void PassphraseDialog::submit()
{
    const QString text = m_first->text();
    QString error;
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. A minimum
    // of 1 just refuses an empty field.
    if (text.size() < m_minLength)
        error = m_l10n.tr().enterAtLeastChars(m_minLength);
    else if (!m_rules.isEmpty() && !Validators::pwRules(text).allHold())
        error = SettingsTexts::of(m_l10n.tr()).masterPasswordRulesNotMet();
    else if (m_second && m_second->text() != text)
        error = m_l10n.tr().passwordsDontMatch();
    if (!error.isEmpty()) {
        m_error->setText(error);
        m_error->show();
        return;
    }
    // Must be set before accept(), because accept() emits finished and whoever waits for that
    // reads passphrase(). After Cancel it stays empty, which is how callers recognise cancelling.
    m_result = text;
    accept();
}

[[nodiscard]] QCoro::Task<std::optional<QString>> showPassphraseDialog(QWidget *parent, LocalizationContext &l10n,
                                                                       QString title, QString message, bool confirm,
                                                                       int minLength)
{
    if (std::optional<std::optional<QString>> scripted = ScriptedPrompts::take<PassphraseDialog>(parent))
        co_return *scripted;
    QPointer<PassphraseDialog> dialog = new PassphraseDialog(l10n, title, message, confirm, minLength, parent);
    // Closing must not delete the dialog, as the result is still to be read from it; deleteLater()
    // below does the cleaning up instead.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    // Gives none when the dialog went away with its parent (auto-lock while it was open).
    const std::optional<int> finished = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    if (!finished || !dialog)
        co_return std::nullopt;
    const std::optional<QString> result = dialog->passphrase();
    dialog->deleteLater();
    co_return result;
}

[[nodiscard]] QCoro::Task<std::optional<QString>>
showNewMasterPasswordDialog(QWidget *parent, LocalizationContext &l10n, QString title, QString message)
{
    // Shares the scripted answers of showPassphraseDialog, since both take them under the same
    // dialog type. A scripted answer skips the dialog, and with it the rule checks.
    if (std::optional<std::optional<QString>> scripted = ScriptedPrompts::take<PassphraseDialog>(parent))
        co_return *scripted;
    QPointer<PassphraseDialog> dialog =
        new PassphraseDialog(l10n, title, message, true, Validators::kMinPasswordLength, parent);
    dialog->requireMasterPasswordRules();
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    // If the parent takes the dialog with it during the wait, this ends without an answer, just as
    // Cancel does.
    const std::optional<int> finished = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    if (!finished || !dialog)
        co_return std::nullopt;
    const std::optional<QString> result = dialog->passphrase();
    dialog->deleteLater();
    co_return result;
}

} // namespace zevrin
