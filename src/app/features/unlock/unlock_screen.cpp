#include "features/unlock/unlock_screen.h"

#include "core/backup/invalid_backup_exception.h"
#include "core/crypto/decryption_exception.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "core/validation/latin_input.h"
#include "core/validation/validators.h"
#include "features/settings/passphrase_dialog.h"
#include "features/unlock/hint_box.h"
#include "features/unlock/reset_dialog.h"
#include "l10n/localization_context.h"
#include "platform/file_dialogs.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/icons.h"
#include "shared_ui/language_picker.h"
#include "shared_ui/password_visibility.h"
#include "shared_ui/rule_row.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/spinner.h"
#include "state/vault_controller.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroSignal>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

constexpr int columnMaxWidth = 420;

QLabel *boxLabel(const QString &name, const QString &box, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFont(theme::font(12.5, QFont::Medium));
    const QColor ink = box == u"error" ? theme::error : theme::warningText;
    const QColor surface = box == u"error" ? theme::errorSurface : theme::warningSurface;
    label->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 10px; padding: 8px 12px; }"_s.arg(
        surface.name(), ink.name()));
    label->hide();
    return label;
}

QLabel *fieldLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setFont(theme::font(13.5, QFont::DemiBold));
    return label;
}

QString requiredLabelHtml(const QString &text)
{
    return text.toHtmlEscaped() + u"<span style=\"color:%1\">"_s.arg(theme::error.name()) +
           AppLocalizations::requiredMark().toHtmlEscaped() + u"</span>"_s;
}

} // namespace

UnlockScreen::UnlockScreen(Mode mode, Services services, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_s(std::move(services)), m_ticker(new QTimer(this))
{
    setObjectName(mode == Mode::setup ? u"setupScreen"_s : u"unlockScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"QWidget#%1 { background: %2; }"_s.arg(objectName(), theme::pageBackground.name()));
    m_ticker->setObjectName(u"countdownTicker"_s);
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &UnlockScreen::tick);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(12, 10, 12, 0);
    topBar->addStretch(1);
    m_languageButton = new QPushButton(this);
    m_languageButton->setObjectName(u"languageButton"_s);
    m_languageButton->setProperty("variant", u"text"_s);
    m_languageButton->setIcon(Icons::icon(Icons::Glyph::language, theme::secondaryText, 22));
    m_languageButton->setIconSize(QSize(22, 22));
    connect(m_languageButton, &QPushButton::clicked, this, [this] {
        showLanguagePicker(this, m_s.l10n, m_s.chosenLanguage ? m_s.chosenLanguage() : std::nullopt,
                           [this](std::optional<QString> code) {
                               if (m_s.chooseLanguage)
                                   m_s.chooseLanguage(std::move(code));
                           });
    });
    topBar->addWidget(m_languageButton);
    outer->addLayout(topBar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *canvas = new QWidget(scroll);
    auto *centring = new QHBoxLayout(canvas);
    centring->setContentsMargins(20, 0, 20, 28);
    auto *columnWidget = new QWidget(canvas);
    columnWidget->setMaximumWidth(columnMaxWidth);
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    centring->addStretch(1);
    centring->addWidget(columnWidget, 100);
    centring->addStretch(1);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);

    buildCommon(column);
    if (mode == Mode::setup)
        buildSetup(column);
    else
        buildUnlock(column);
    column->addStretch(1);

    connect(&m_s.l10n, &LocalizationContext::languageChanged, this, &UnlockScreen::retranslate);
    retranslate();
}

UnlockScreen::~UnlockScreen()
{
    m_ticker->stop();
}

void UnlockScreen::buildCommon(QVBoxLayout *column)
{
    column->addSpacing(12);
    column->addWidget(new BrandLogo(64, theme::primary, Qt::white, this), 0, Qt::AlignHCenter);
    column->addSpacing(6);
    m_title = new QLabel(this);
    m_title->setObjectName(u"title"_s);
    m_title->setFont(theme::font(28, QFont::ExtraBold));
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    m_intro = new QLabel(this);
    m_intro->setObjectName(u"intro"_s);
    m_intro->setWordWrap(true);
    m_intro->setAlignment(Qt::AlignHCenter);
    m_intro->setProperty("role", u"secondary"_s);
    m_intro->setFont(theme::font(14));
    column->addWidget(m_intro);
    column->addSpacing(14);
}

void UnlockScreen::buildSetup(QVBoxLayout *column)
{
    m_passwordLabel = fieldLabel(u"passwordLabel"_s, this);
    column->addWidget(m_passwordLabel);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"password"_s);
    column->addWidget(m_password);
    m_visibility = new PasswordVisibility(m_password, m_s.l10n);
    m_passwordNonLatin = boxLabel(u"passwordNonLatinWarning"_s, u"warning"_s, this);
    column->addWidget(m_passwordNonLatin);
    m_ruleLength = new RuleRow(QString(), this);
    m_ruleCase = new RuleRow(QString(), this);
    m_ruleDigit = new RuleRow(QString(), this);
    m_ruleSymbol = new RuleRow(QString(), this);
    m_ruleLength->setObjectName(u"ruleLongEnough"_s);
    m_ruleCase->setObjectName(u"ruleMixedCase"_s);
    m_ruleDigit->setObjectName(u"ruleHasDigit"_s);
    m_ruleSymbol->setObjectName(u"ruleHasSymbol"_s);
    for (RuleRow *row : {m_ruleLength, m_ruleCase, m_ruleDigit, m_ruleSymbol})
        column->addWidget(row);
    column->addSpacing(8);

    m_confirmLabel = fieldLabel(u"confirmLabel"_s, this);
    column->addWidget(m_confirmLabel);
    m_confirm = new QLineEdit(this);
    m_confirm->setObjectName(u"confirm"_s);
    m_visibility->govern(m_confirm);
    column->addWidget(m_confirm);
    m_confirmNonLatin = boxLabel(u"confirmNonLatinWarning"_s, u"warning"_s, this);
    column->addWidget(m_confirmNonLatin);
    m_mismatch = boxLabel(u"mismatchError"_s, u"error"_s, this);
    column->addWidget(m_mismatch);
    column->addSpacing(8);

    m_hintLabel = fieldLabel(u"hintLabel"_s, this);
    column->addWidget(m_hintLabel);
    m_hint = new QLineEdit(this);
    m_hint->setObjectName(u"hint"_s);
    column->addWidget(m_hint);
    m_ruleHintLength = new RuleRow(QString(), this);
    m_ruleHintLetters = new RuleRow(QString(), this);
    m_ruleHintLength->setObjectName(u"ruleHintLength"_s);
    m_ruleHintLetters->setObjectName(u"ruleHintLettersOnly"_s);
    column->addWidget(m_ruleHintLength);
    column->addWidget(m_ruleHintLetters);
    column->addSpacing(14);

    m_primary = new QPushButton(this);
    m_primary->setObjectName(u"getStarted"_s);
    m_primary->setProperty("variant", u"primary"_s);
    m_primary->setMinimumHeight(46);
    column->addWidget(m_primary);
    m_restore = new QPushButton(this);
    m_restore->setObjectName(u"restoreFromBackup"_s);
    m_restore->setMinimumHeight(44);
    m_restore->setIcon(Icons::icon(Icons::Glyph::restore, theme::primary, 20));
    column->addWidget(m_restore);
    column->addSpacing(6);

    m_setupWarning = boxLabel(u"setupWarning"_s, u"warning"_s, this);
    m_setupWarning->show();
    column->addWidget(m_setupWarning);

    for (QLineEdit *field : {m_password, m_confirm, m_hint})
        connect(field, &QLineEdit::textChanged, this, &UnlockScreen::refresh);
    connect(m_primary, &QPushButton::clicked, this, [this] { getStarted(); });
    connect(m_restore, &QPushButton::clicked, this, [this] { restoreFromBackup(); });
}

void UnlockScreen::buildUnlock(QVBoxLayout *column)
{
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"password"_s);
    column->addWidget(m_password);
    m_visibility = new PasswordVisibility(m_password, m_s.l10n);
    m_passwordNonLatin = boxLabel(u"passwordNonLatinWarning"_s, u"warning"_s, this);
    column->addWidget(m_passwordNonLatin);
    m_errorBox = boxLabel(u"errorBox"_s, u"error"_s, this);
    column->addWidget(m_errorBox);
    column->addSpacing(6);

    m_primary = new QPushButton(this);
    m_primary->setObjectName(u"unlockButton"_s);
    m_primary->setProperty("variant", u"primary"_s);
    m_primary->setMinimumHeight(46);
    column->addWidget(m_primary);

    if (m_s.vault.biometricEnabled()) {
        m_biometric = new QPushButton(this);
        m_biometric->setObjectName(u"biometricButton"_s);
        m_biometric->setMinimumHeight(44);
        m_biometric->setIcon(Icons::icon(Icons::Glyph::fingerprint, theme::primary, 22));
        connect(m_biometric, &QPushButton::clicked, this, [this] { attemptBiometric(); });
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
    m_resetLink->hide();
    column->addWidget(m_resetLink, 0, Qt::AlignHCenter);

    connect(m_password, &QLineEdit::textChanged, this, &UnlockScreen::refresh);
    connect(m_password, &QLineEdit::returnPressed, this, [this] { submitPassword(); });
    connect(m_primary, &QPushButton::clicked, this, [this] { submitPassword(); });
    connect(m_showHint, &QPushButton::clicked, this, [this] { toggleHint(); });
    connect(m_resetLink, &QPushButton::clicked, this, &UnlockScreen::openResetConfirmation);
}

void UnlockScreen::retranslate()
{
    const AppLocalizations &tr = m_s.l10n.tr();
    m_languageButton->setToolTip(tr.language());
    m_languageButton->setAccessibleName(tr.language());
    m_title->setText(tr.productName());
    m_intro->setText(m_mode == Mode::setup ? tr.setupIntro() : tr.unlockIntro());
    m_password->setPlaceholderText(tr.masterPassword());
    m_passwordNonLatin->setText(u"⚠ "_s + tr.nonLatinWarning());
    if (m_mode == Mode::setup) {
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
        m_restore->setText(tr.restoreFromBackup());
        m_setupWarning->setText(tr.setupWarning());
    } else {
        if (m_biometric)
            m_biometric->setText(tr.unlockWithBiometrics());
        m_showHint->setText(tr.showHint());
        m_hintBox->retranslate(tr);
        m_resetLink->setText(tr.resetAppLink());
        if (m_error)
            m_errorBox->setText(tr.incorrectPassword());
    }
    refresh();
}

void UnlockScreen::refresh()
{
    const AppLocalizations &tr = m_s.l10n.tr();
    const QString password = m_password->text();
    m_passwordNonLatin->setVisible(hasNonLatinInput(password));

    if (m_mode == Mode::setup) {
        const PwRules pw = Validators::pwRules(password);
        const bool active = !password.isEmpty();
        m_ruleLength->setState(pw.longEnough, active);
        m_ruleCase->setState(pw.mixedCase, active);
        m_ruleDigit->setState(pw.hasDigit, active);
        m_ruleSymbol->setState(pw.hasSymbol, active);

        const QString confirm = m_confirm->text();
        m_confirmNonLatin->setVisible(hasNonLatinInput(confirm));
        m_mismatch->setVisible(!confirm.isEmpty() && confirm != password);

        const QString hint = m_hint->text();
        const HintRules hr = Validators::hintRules(hint);
        const bool hintActive = !hint.isEmpty();
        m_ruleHintLength->setState(hr.longEnough, hintActive);
        m_ruleHintLetters->setState(hr.lettersOnly, hintActive);

        const bool ready = pw.allHold() && !confirm.isEmpty() && confirm == password && hr.lettersOnly &&
                           hr.longEnough && !m_busy;
        m_primary->setEnabled(ready);
        m_primary->setText(m_busy ? QString() : tr.getStarted());
        m_restore->setEnabled(!m_busy);
    } else {
        const std::optional<int> left = secondsLeft();
        m_primary->setEnabled(!m_busy && !left);
        m_primary->setText(m_busy ? QString() : (left ? tr.retryIn(*left) : tr.unlock()));
        if (m_biometric)
            m_biometric->setEnabled(!m_busy);
        m_resetLink->setVisible(m_failures > 2);
        m_resetLink->setEnabled(!m_busy);
    }

    // While busy the primary button shows a small spinner in place of its label.
    if (m_busy && !m_spinner) {
        m_spinner = new Spinner(20, Qt::white, m_primary);
        m_spinner->move((m_primary->width() - 20) / 2, (m_primary->height() - 20) / 2);
        m_spinner->show();
    } else if (!m_busy && m_spinner) {
        delete m_spinner;
        m_spinner = nullptr;
    }
}

void UnlockScreen::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void UnlockScreen::setError(const std::optional<QString> &error)
{
    m_error = error;
    if (m_errorBox) {
        m_errorBox->setText(error.value_or(QString()));
        m_errorBox->setVisible(error.has_value());
    }
}

std::optional<int> UnlockScreen::secondsLeft() const
{
    if (!m_waitUntil)
        return std::nullopt;
    const qint64 ms = m_s.clock.now().msecsTo(*m_waitUntil);
    if (ms <= 0)
        return std::nullopt;
    return static_cast<int>((ms + 999) / 1000); // rounded up: never shows "Retry in 0s"
}

void UnlockScreen::startCountdown(std::chrono::milliseconds duration)
{
    m_waitUntil = m_s.clock.now().addMSecs(duration.count());
    m_ticker->start();
    refresh();
}

void UnlockScreen::tick()
{
    if (!secondsLeft()) {
        m_ticker->stop();
        m_waitUntil.reset();
    }
    refresh();
}

void UnlockScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    m_password->setFocus();
    if (m_mode == Mode::unlock && m_s.vault.biometricEnabled()) {
        // After the first frame, so the system prompt opens over a drawn window.
        QTimer::singleShot(0, this, [this] { attemptBiometric(); });
    }
}

void UnlockScreen::showMessage(const QString &text)
{
    Snackbar::of(this)->showMessage(text);
}

QCoro::Task<void> UnlockScreen::getStarted()
{
    if (m_busy || !m_primary->isEnabled())
        co_return;
    QPointer<UnlockScreen> self(this);
    setBusy(true);
    setError(std::nullopt);
    try {
        co_await m_s.vault.setupMasterPassword(m_password->text(), m_hint->text().trimmed());
    } catch (...) {
        // Set-up failures leave the screen as it was, ready for another try.
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> UnlockScreen::restoreFromBackup()
{
    if (m_busy)
        co_return;
    QPointer<UnlockScreen> self(this);
    if (!m_s.fileDialogs)
        co_return;
    const QList<PickedFile> files = co_await m_s.fileDialogs->openFiles({.allowMultiple = false, .withData = true, .extensions = {}});
    if (!self || files.size() != 1)
        co_return;
    const AppLocalizations &tr = m_s.l10n.tr();
    const std::optional<QString> passphrase = co_await showPassphraseDialog(
        this, m_s.l10n, tr.enterMasterPasswordTitle(), tr.enterBackupPasswordMessage(), false);
    if (!self || !passphrase)
        co_return;
    setBusy(true);
    try {
        if (!m_s.setupAndRestore)
            throw std::runtime_error(m_s.l10n.tr().restoreUnavailable().toStdString());
        co_await m_s.setupAndRestore(files.first().bytes, *passphrase);
    } catch (const DecryptionException &) {
        if (self)
            showMessage(m_s.l10n.tr().wrongBackupPassword());
    } catch (const InvalidBackupException &) {
        if (self)
            showMessage(m_s.l10n.tr().couldntReadFile());
    } catch (const std::exception &e) {
        if (self)
            showMessage(m_s.l10n.tr().restoreFailed(QString::fromStdString(e.what())));
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> UnlockScreen::submitPassword()
{
    if (m_mode != Mode::unlock || m_busy || secondsLeft())
        co_return;
    if (const auto remaining = m_s.throttle.remaining()) {
        // Failures from before this screen (or from the browser login) still make the user wait.
        m_failures = m_s.throttle.failures();
        startCountdown(*remaining);
        co_return;
    }
    QPointer<UnlockScreen> self(this);
    // The screen may be gone when the call returns (an open vault replaces it): what is needed
    // afterwards is taken out first.
    UnlockThrottle &throttle = m_s.throttle;
    setBusy(true);
    setError(std::nullopt);
    try {
        const bool opened = co_await m_s.vault.unlockWithPassword(m_password->text());
        if (opened) {
            throttle.reset();
            if (self)
                m_waitUntil.reset();
        } else {
            throttle.recordFailure();
        }
        if (!opened && self) {
            setError(m_s.l10n.tr().incorrectPassword());
            m_failures = m_s.throttle.failures();
            if (const auto remaining = m_s.throttle.remaining())
                startCountdown(*remaining);
        }
    } catch (...) {
        // A vault file that does not open after a correct password ends the attempt quietly.
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> UnlockScreen::attemptBiometric()
{
    if (!m_s.vault.biometricEnabled() || m_busy)
        co_return;
    try {
        co_await m_s.vault.unlockWithBiometric(m_s.l10n.tr().biometricReason());
    } catch (...) {
        // A refused or cancelled verification shows nothing; the password still works.
    }
}

QCoro::Task<void> UnlockScreen::toggleHint()
{
    if (m_hintBox->isOpen()) {
        m_hintBox->close();
        co_return;
    }
    QPointer<UnlockScreen> self(this);
    std::optional<QString> hint;
    try {
        hint = co_await m_s.vault.readHint();
    } catch (...) {
        hint.reset();
    }
    if (!self)
        co_return;
    m_hintBox->setHint(m_s.l10n.tr(), hint);
    m_hintBox->open();
}

void UnlockScreen::openResetConfirmation()
{
    auto *dialog = new ResetDialog(m_s.l10n.tr(), m_s.cloudBackupEnabled && m_s.cloudBackupEnabled(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { factoryReset(); });
    dialog->open();
}

QCoro::Task<void> UnlockScreen::factoryReset()
{
    // The message goes to the window, which outlives this screen once the reset replaces it.
    QPointer<QWidget> window(this->window());
    const QString done = m_s.l10n.tr().resetComplete();
    co_await m_s.vault.factoryReset();
    if (window)
        Snackbar::of(window)->showMessage(done);
}

} // namespace zevrin
