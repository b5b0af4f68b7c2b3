/*
 * Builds the main window and connects the controllers to it: the vault's status goes to the
 * router, which calls back into makeScreen for the splash, unlock or home screen, and the home
 * screen in turn gets its sections from makeSection. Language changes pass through applyLanguage.
 * A request to open a memo is kept as a pending id and tried again on each screen change until a
 * home screen can take it. The window owns the helpers that its screens borrow by reference or
 * pointer, such as the clipboard guard and the attachment actions.
 */
#include "zevrin_app.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "base/qt_single_shot_scheduler.h"
#include "core/backup/user_folder_picker.h"
#include "core/crypto/biometric_service.h"
#include "core/storage/app_paths.h"
#include "core/util/clipboard_guard.h"
#include "features/archive/archive_list_screen.h"
#include "features/home/home_screen.h"
#include "features/home/home_section.h"
#include "features/notes/notes_section.h"
#include "features/notes/password_list_screen.h"
#include "features/notes/reveal_authorizer.h"
#include "features/password_check/password_check_screen.h"
#include "features/password_rules/password_rule_screen.h"
#include "features/schedule/schedule_screen.h"
#include "features/settings/settings_screen.h"
#include "features/unlock/unlock_screen.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/data_folder/data_folder_texts.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "ports/notification_facility.h"
#include "ports/platform_services.h"
#include "root.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "shared_ui/vault_attachment_actions.h"
#include "splash_screen.h"
#include "state/auto_backup_controller.h"
#include "state/locale_controller.h"
#include "state/pasquet_service.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace zevrin {

// The initialisers read m_c because `context` has been moved from by then. Members are initialised
// in the order the class declares them, so m_c, m_l10n, m_scheduler and m_biometric must be
// declared ahead of the members built from them. The clipboard, userVerifier and pdfRenderer
// services are dereferenced here and must be present, while fileDialogs may be null.
ZevrinApp::ZevrinApp(Context context, QWidget *parent)
    : QWidget(parent), m_c(std::move(context)), m_l10n(std::make_unique<LocalizationContext>()),
      m_scheduler(std::make_unique<QtSingleShotScheduler>()),
      m_clipboardGuard(std::make_unique<ClipboardGuard>(*m_c.services.clipboard, *m_scheduler)),
      m_biometric(std::make_unique<BiometricService>(*m_c.services.userVerifier)),
      m_revealAuthorizer(std::make_unique<RevealAuthorizer>(m_c.vault, *m_biometric)),
      m_attachmentActions(
          std::make_unique<VaultAttachmentActions>(m_c.vault,
                                                   ViewerServices{.l10n = *m_l10n,
                                                                  .pdfRenderer = *m_c.services.pdfRenderer,
                                                                  .fileDialogs = m_c.services.fileDialogs.get(),
                                                                  .ocr = m_c.ocr},
                                                   m_c.services.urlLauncher.get()))
{
    setObjectName(QStringLiteral("zevrinApp"));
    if (m_c.autoBackup && m_c.services.fileDialogs) {
        // The second picker works through the first by reference, so m_folderPicker has to be made
        // first. The backup controller gets a bare pointer, which the destructor takes back.
        m_folderPicker = std::make_unique<UserFolderPicker>(*m_c.services.fileDialogs);
        m_autoBackupFolderPicker = std::make_unique<AutoBackupFolderPicker>(*m_folderPicker);
        m_c.autoBackup->setFolderPicker(m_autoBackupFolderPicker.get());
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new Root([this](AppStatus status, QWidget *p) { return makeScreen(static_cast<int>(status), p); }, this);
    layout->addWidget(m_root);

    // The signal connected next reports later changes only, so the language at start is applied by
    // hand, ahead of the first setStatus.
    applyLanguage();
    connect(&m_c.locale, &LocaleController::changed, this, &ZevrinApp::applyLanguage);
    // The router watches the status only; other changes of the vault are the screens' business.
    connect(&m_c.vault, &VaultController::changed, this, [this] {
        m_root->setStatus(m_c.vault.status());
        tellAboutKeptLegacyFolder();
    });
    // Connected before the first setStatus, so that a screen change caused by that call also
    // reaches openPendingMemo.
    connect(m_root, &Root::screenChanged, this, &ZevrinApp::openPendingMemo);
    // The vault may have changed its status before this window was connected, and that signal does
    // not come again, so the current status is read once here.
    m_root->setStatus(m_c.vault.status());
    if (m_c.pasquet) {
        connect(m_c.pasquet, &PasquetService::autoStartBlocked, this, &ZevrinApp::tellPortTaken);
        // Browser access may have tried to start before the window existed.
        if (m_c.pasquet->portTakenAtStart())
            tellPortTaken();
    }
}

void ZevrinApp::tellPortTaken()
{
    // Also outside the window: the user may go straight to the browser, where another program's
    // page now answers at our address. The Settings tile keeps saying it.
    if (!m_c.services.notifications)
        return;
    const SettingsTexts &t = SettingsTexts::of(m_l10n->tr());
    // schedule returns a task and this method is no coroutine that could await it, so the task
    // runs detached and is logged under the start-up category. The time is one second ahead by the
    // system clock, not by m_c.clock.
    startDetached(m_c.services.notifications->schedule(kPortTakenNotificationId, t.portTakenNotificationTitle(),
                                                       t.portTakenAtStart(), QDateTime::currentDateTime().addSecs(1),
                                                       QString()),
                  lcStartup(), "Telling that browser access could not start");
}

ZevrinApp::~ZevrinApp()
{
    // The window's own picker is destroyed with its members after this body, so the controller
    // must let go of the pointer first.
    if (m_c.autoBackup)
        m_c.autoBackup->setFolderPicker(nullptr);
}

void ZevrinApp::openMemoWhenUnlocked(const QString &memoId)
{
    // There is one slot: if two memos are asked for while the vault is locked, the later id
    // replaces the earlier one and only that memo opens.
    m_memoToOpen = memoId;
    openPendingMemo();
}

QCoro::Task<void> ZevrinApp::openInNotes(PasswordEntry memo)
{
    // Only the id is used, and the task ends once the request is made. Whoever awaits it goes on
    // without waiting for the memo's editor to close.
    openMemoWhenUnlocked(memo.id);
    co_return;
}

void ZevrinApp::openPendingMemo()
{
    if (!m_memoToOpen)
        return;
    // Only the home screen of an open vault shows memos; until then the wish waits.
    auto *home = qobject_cast<HomeScreen *>(m_root->currentScreen());
    if (!home)
        return;
    const int notes = static_cast<int>(HomeSection::notes);
    // Read before selectSection, since afterwards it would name the notes section and the way back
    // would be lost.
    const int cameFrom = home->currentSection();
    home->selectSection(notes);
    auto *section = qobject_cast<NotesSection *>(home->section(notes));
    if (!section)
        return;
    // The wish is emptied before the memo opens, so a later screen change does not open it a
    // second time. The early returns above leave it in place for the next try.
    const QString memoId = *std::exchange(m_memoToOpen, std::nullopt);
    // Once the memo's editor closes, the user is back where they were (the schedule, for "Full editor").
    QPointer<HomeScreen> backTo(home);
    // For a memo opened from the schedule, cameFrom is the schedule section: closing the editor
    // while notes is showing leads back there. If the user has moved on to settings meanwhile, the
    // section stays as it is, and if the request came from notes there is nowhere to return to.
    // The QPointer is null when the home screen was destroyed before the editor closed.
    section->listScreen()->openMemo(memoId, [backTo, cameFrom, notes] {
        if (backTo && backTo->currentSection() == notes && cameFrom != notes)
            backTo->selectSection(cameFrom);
    });
}

void ZevrinApp::applyLanguage()
{
    const QString code = AppLocalizationsDelegate::resolve(m_c.locale.locale(), QLocale::system().name());
    // Kanji and Hangul need the Noto face of their own language as fallback.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Starts from the application's present font, so that only the families change and the
        // size and weight stay.
        QFont font = QApplication::font();
        font.setFamilies(theme::fontFamilies(code));
        QApplication::setFont(font);
    }
    // The language has to be set before the signal goes out, because the title sent with it is
    // read from the same texts.
    m_l10n->setLanguage(code);
    Q_EMIT titleChanged(m_l10n->tr().appTitle());
}

void ZevrinApp::tellAboutKeptLegacyFolder()
{
    // The folder is resolved by the vault's start-up checks, which end the loading status.
    if (m_toldAboutLegacyFolder || m_c.vault.status() == AppStatus::loading)
        return;
    // Set before the folder is looked up, so the first vault change after loading settles the
    // question for this window, even when there is no folder to tell about.
    m_toldAboutLegacyFolder = true;
    const QString legacy = AppPaths::keptLegacyFolder();
    if (legacy.isEmpty())
        return;
    Snackbar::of(m_root)->showMessage(
        DataFolderTexts::of(m_l10n->tr())
            .legacyFolderKept(QDir::toNativeSeparators(legacy), QDir::toNativeSeparators(AppPaths::root())));
}

// Set-up and unlocking share one screen class and differ in its mode. `unlocked` leaves the
// switch, and the home screen is built below it.
QWidget *ZevrinApp::makeScreen(int statusValue, QWidget *parent)
{
    const auto status = static_cast<AppStatus>(statusValue);
    switch (status) {
    case AppStatus::loading:
        return new SplashScreen(*m_l10n, parent);
    case AppStatus::needsSetup:
    case AppStatus::locked: {
        UnlockScreen::Services services{
            .vault = m_c.vault,
            .throttle = m_c.throttle,
            .clock = m_c.clock,
            .l10n = *m_l10n,
            .fileDialogs = m_c.services.fileDialogs.get(),
            .cloudBackupEnabled = m_c.cloudBackupEnabled,
            .chosenLanguage = [this] { return m_c.locale.locale(); },
            .chooseLanguage = [this](std::optional<QString> code) { m_c.locale.setLocale(std::move(code)); },
            .scheduler = nullptr,
            .pasquet = m_c.pasquet,
        };
        return new UnlockScreen(status == AppStatus::needsSetup ? UnlockScreen::Mode::setup
                                                                : UnlockScreen::Mode::unlock,
                                std::move(services), parent);
    }
    case AppStatus::unlocked:
        break;
    }
    auto *home = new HomeScreen(
        *m_l10n,
        HomeScreen::Actions{
            .lock = [this] { m_c.vault.lock(); },
            .hideGuide = [this] { return m_c.prefs.hideGuide(); },
        },
        [this](int index, QWidget *sectionParent) { return makeSection(index, sectionParent); }, parent);
    // The home screen is the receiver, so Qt drops this connection when the screen is destroyed
    // and a later home screen makes its own.
    connect(&m_c.prefs, &PrefsController::changed, home, &HomeScreen::refresh);
    return home;
}

// Returns factories, not pages: a page is built when its function is called. They capture this
// window and must not be called after it is gone.
SectionPages ZevrinApp::sectionPages()
{
    return SectionPages{
        .passwordRule = [this](SectionPages::Close close) -> QWidget * {
            // Made without a parent, so whoever calls the factory has to take ownership of the
            // page.
            auto *screen = new PasswordRuleScreen(m_c.vault, *m_l10n, m_c.clock);
            // The screen is also the connection's context object, so the lambda with its bare
            // `screen` pointer cannot run after the screen is destroyed.
            connect(screen, &PasswordRuleScreen::closeRequested, screen, [screen, close] { close(screen); });
            return screen;
        },
        .passwordCheck = [this](SectionPages::Close close, std::function<void(const QString &)> openMemo) -> QWidget * {
            auto *screen = new PasswordCheckScreen(m_c.vault, *m_l10n, m_c.clock);
            connect(screen, &PasswordCheckScreen::closeRequested, screen, [screen, close] { close(screen); });
            connect(screen, &PasswordCheckScreen::memoRequested, screen, std::move(openMemo));
            return screen;
        },
    };
}

QWidget *ZevrinApp::makeSection(int index, QWidget *parent)
{
    if (index == static_cast<int>(HomeSection::archive)) {
        return new ArchiveListScreen(ArchiveContext{.l10n = *m_l10n,
                                                    .vault = m_c.vault,
                                                    .prefs = m_c.prefs,
                                                    .pdfRenderer = *m_c.services.pdfRenderer,
                                                    .fileDialogs = m_c.services.fileDialogs.get(),
                                                    .urlLauncher = m_c.services.urlLauncher.get(),
                                                    .ocr = m_c.ocr,
                                                    .attachments = m_attachmentActions.get()},
                                     parent);
    }
    if (index == static_cast<int>(HomeSection::schedule)) {
        // The preference for lunar labels is passed as a function and so is read at each call, not
        // fixed when the screen is built. openMemoEditor ends in openPendingMemo, which brings the
        // user back to this section once the editor closes.
        return new ScheduleScreen(
            ScheduleScreen::Services{
                .vault = m_c.vault,
                .l10n = *m_l10n,
                .clock = m_c.clock,
                .lunarLabels = [this] { return m_c.prefs.lunarCalendar(); },
                .openMemoEditor = [this](PasswordEntry memo) { return openInNotes(std::move(memo)); },
                .prefs = &m_c.prefs,
            },
            parent);
    }
    if (index == static_cast<int>(HomeSection::settings)) {
        return new SettingsScreen(
            SettingsServices{
                .l10n = *m_l10n,
                .vault = m_c.vault,
                .prefs = m_c.prefs,
                .locale = m_c.locale,
                .clock = m_c.clock,
                .autoBackup = m_c.autoBackup,
                .cloud = m_c.cloud,
                .pasquet = m_c.pasquet,
                .fileDialogs = m_c.services.fileDialogs.get(),
                .urlLauncher = m_c.services.urlLauncher.get(),
                .version = QCoreApplication::applicationVersion(),
                .pages = sectionPages(),
            },
            parent);
    }
    // Reached for the notes index and for any index not matched above. openPendingMemo relies on
    // the notes index giving a NotesSection: with another type its cast fails and the memo stays
    // pending.
    return new NotesSection(
        NotesServices{
            .vault = m_c.vault,
            .prefs = m_c.prefs,
            .l10n = *m_l10n,
            .clipboard = *m_clipboardGuard,
            .clock = m_c.clock,
            .fileDialogs = m_c.services.fileDialogs.get(),
            .urlLauncher = m_c.services.urlLauncher.get(),
            .attachments = m_attachmentActions.get(),
            .authorize = [this](QString reason) { return m_revealAuthorizer->authorize(std::move(reason)); },
            .lock = [this] { m_c.vault.lock(); },
            .pages = sectionPages(),
        },
        parent);
}

} // namespace zevrin
