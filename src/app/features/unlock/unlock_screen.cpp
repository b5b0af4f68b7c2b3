/*
 * Builds the frame shared by both modes, creates the flow, and places exactly one form in the
 * column, so either m_setup or m_unlock stays null for the life of the screen. The public actions
 * pass through to that form and finish without effect when the mode has no such action. Form and
 * screen share the one flow, which holds the failure count and the busy state. Texts are set at
 * the end of construction and again on each language change, while focus and the first biometric
 * prompt wait for the first show.
 */
#include "features/unlock/unlock_screen.h"

#include "base/qt_single_shot_scheduler.h"
#include "features/unlock/browser_wait_notice.h"
#include "features/unlock/setup_form.h"
#include "features/unlock/unlock_form.h"
#include "l10n/localization_context.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/icons.h"
#include "shared_ui/language_picker.h"
#include "shared_ui/launch.h"
#include "shared_ui/theme.h"
#include "state/unlock_flow.h"
#include "state/vault_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {
// In device-independent pixels; keeps the form narrow on wide windows.
constexpr int columnMaxWidth = 420;
}

UnlockScreen::UnlockScreen(Mode mode, Services services, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_s(std::move(services))
{
    // The flow takes its scheduler by reference, so one must exist before the flow is built. A
    // scheduler passed in by the caller stays the caller's.
    if (!m_s.scheduler) {
        m_ownScheduler = std::make_unique<QtSingleShotScheduler>();
        m_s.scheduler = m_ownScheduler.get();
    }
    m_flow = new UnlockFlow(
        UnlockFlow::Services{
            .vault = m_s.vault, .throttle = m_s.throttle, .clock = m_s.clock, .scheduler = *m_s.scheduler},
        this);

    setObjectName(mode == Mode::setup ? u"setupScreen"_s : u"unlockScreen"_s);
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name set above, so the background applies to this widget and
    // not to its children.
    setStyleSheet(u"QWidget#%1 { background: %2; }"_s.arg(objectName(), theme::pageBackground.name()));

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
        // Both language callbacks are optional: without chosenLanguage the picker is given no
        // current choice, and without chooseLanguage a pick is dropped.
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
    // The 1:100:1 stretch gives the column nearly all the width until it reaches its maximum, then
    // the sides share the rest. A canvas 1000 wide has 960 inside its margins: 420 for the column
    // and 270 on each side.
    centring->addStretch(1);
    centring->addWidget(columnWidget, 100);
    centring->addStretch(1);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);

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

    if (mode == Mode::setup) {
        m_setup = new SetupForm(*m_flow, m_s.l10n, m_s.fileDialogs, this);
        column->addWidget(m_setup);
    } else {
        m_unlock = new UnlockForm(*m_flow, m_s.vault, m_s.l10n, m_s.cloudBackupEnabled, this);
        column->addWidget(m_unlock);
        // Needs browser access, and exists only in unlock mode.
        if (m_s.pasquet) {
            m_browserWait = new BrowserWaitNotice(m_s.throttle, *m_s.pasquet, m_s.l10n, this);
            column->addWidget(m_browserWait);
            // Every step of the flow (a refused attempt, each second of the countdown) may start
            // or end a wait.
            connect(m_flow, &UnlockFlow::changed, m_browserWait, &BrowserWaitNotice::refresh);
        }
    }
    column->addStretch(1);

    connect(&m_s.l10n, &LocalizationContext::languageChanged, this, &UnlockScreen::retranslate);
    // Both forms are built without texts, so this call fills them in before the first show. It
    // must come after the form is created.
    retranslate();
}

// Defined here because destroying the unique_ptr needs the complete scheduler type, which the
// header only declares.
UnlockScreen::~UnlockScreen() = default;

int UnlockScreen::failureCount() const
{
    return m_flow->failureCount();
}

bool UnlockScreen::isBusy() const
{
    return m_flow->isBusy();
}

void UnlockScreen::retranslate()
{
    const AppLocalizations &tr = m_s.l10n.tr();
    m_languageButton->setToolTip(tr.language());
    m_languageButton->setAccessibleName(tr.language());
    m_title->setText(tr.productName());
    m_intro->setText(m_mode == Mode::setup ? tr.setupIntro() : tr.unlockIntro());
    // Only the form of the current mode exists, so both pointers are tested.
    if (m_setup)
        m_setup->retranslate();
    if (m_unlock)
        m_unlock->retranslate();
}

void UnlockScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again when a hidden or minimised window returns. The flag keeps that
    // from moving the focus or opening another biometric prompt.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    if (m_setup)
        m_setup->passwordField()->setFocus();
    if (m_unlock) {
        m_unlock->passwordField()->setFocus();
        if (m_s.vault.biometricEnabled()) {
            // After the first frame, so the system prompt opens over a drawn window.
            QTimer::singleShot(0, this, [this] { launch(this, attemptBiometric()); });
        }
    }
}

// The actions from here on may be called in either mode; each tests its form's pointer, so the
// wrong mode completes at once.
QCoro::Task<void> UnlockScreen::getStarted()
{
    if (m_setup)
        co_await m_setup->getStarted();
}

QCoro::Task<void> UnlockScreen::restoreFromBackup()
{
    if (m_setup)
        co_await m_setup->restoreFromBackup();
}

QCoro::Task<void> UnlockScreen::submitPassword()
{
    if (m_unlock)
        co_await m_unlock->submitPassword();
}

QCoro::Task<void> UnlockScreen::attemptBiometric()
{
    if (m_unlock)
        co_await m_unlock->attemptBiometric();
}

QCoro::Task<void> UnlockScreen::toggleHint()
{
    if (m_unlock)
        co_await m_unlock->toggleHint();
}

void UnlockScreen::openResetConfirmation()
{
    if (m_unlock)
        m_unlock->openResetConfirmation();
}

} // namespace zevrin
