/*
 * Builds the object graph behind the main window and hands it to the caller as one owning
 * Application. runApplication refuses incomplete platform services, loads fonts and date data,
 * then creates the reminder, cloud, state and view objects from the bottom up, each taking
 * references to those made before it. Startup checks begin last, once the view exists to show
 * their results. The window side then calls the Application to watch for auto-lock, open a memo or
 * learn when a first frame has been drawn.
 */
#include "app_entry.h"

#include "core/cloud/google_auth_strategy.h"
#include "core/cloud/google_drive_provider.h"
#include "core/notifications/notification_service.h"
#include "core/notifications/reminder_file.h"
#include "core/notifications/reminder_handover.h"
#include "core/ocr/ocr_service.h"
#include "core/storage/app_paths.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/cloud/cloud_sign_in_texts.h"
#include "l10n/date_formats.h"
#include "l10n/localization_context.h"
#include "l10n/schedule/schedule_texts.h"
#include "ports/combined_app_lifecycle.h"
#include "ports/method_channel_registry.h"
#include "ports/platform_services.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"
#include "state/app_startup.h"
#include "state/auto_lock_observer.h"
#include "state/cloud_controller.h"
#include "state/locale_controller.h"
#include "state/memory_release_on_lock.h"
#include "state/pasquet_service.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"
#include "zevrin_app.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace zevrin {

// Member order is part of the design: destruction runs from the last member to the first, so a
// user goes before what it refers to. For example, autoLock goes before lifecycle, drive before
// googleAuth, and reminders before handover.
struct Application::Private
{
    std::unique_ptr<ReminderHandover> handover;
    std::unique_ptr<NotificationService> reminders;
    std::unique_ptr<GoogleAuthStrategy> googleAuth;
    std::unique_ptr<GoogleDriveProvider> drive;
    std::unique_ptr<AppStartup> startup;
    std::unique_ptr<ZevrinApp> view;
    std::vector<std::unique_ptr<AppLifecycle>> lifecycleSources;
    std::unique_ptr<CombinedAppLifecycle> lifecycle;
    std::unique_ptr<AutoLockObserver> autoLock;
    // Declared after view, which keeps a raw pointer to it. Default order would destroy this one
    // first; the explicit view reset in the destructor prevents that.
    std::unique_ptr<ChannelOcrService> ocr;
    // Borrowed, not owned: the caller's services must outlive the Application.
    PlatformServices *services = nullptr;
    std::unique_ptr<MemoryReleaseOnLock> memoryRelease;
};

Application::Application() : d(std::make_unique<Private>()) {}

Application::~Application()
{
    // Screens hold references to the controllers: they go first.
    d->view.reset();
}

QWidget *Application::view() const
{
    return d->view.get();
}

QString Application::title() const
{
    // Empty when there is no view, since the localized text comes from it.
    return d->view ? d->view->l10n().tr().appTitle() : QString();
}

void Application::watchForAutoLock(QWidget *window)
{
    // Tear down from user to used: the observer was given the old lifecycle, and the old lifecycle
    // was given the old sources. Clearing the sources first would leave it with dangling pointers.
    // This order also lets the method be called again for another window.
    d->autoLock.reset();
    d->lifecycle = std::make_unique<CombinedAppLifecycle>();
    d->lifecycleSources.clear();
    if (d->services->lifecycleSources)
        d->lifecycleSources = d->services->lifecycleSources(window);
    for (const auto &source : d->lifecycleSources)
        d->lifecycle->addSource(source.get());
    PrefsController &prefs = d->startup->prefs();
    // The minutes are read through the callback at each call, so a changed preference counts
    // without rebuilding the observer.
    d->autoLock = std::make_unique<AutoLockObserver>(
        d->startup->vault(), [&prefs] { return prefs.autoLockMinutes(); }, Clock::system(), *d->lifecycle);
}

void Application::openMemoWhenUnlocked(const QString &memoId)
{
    if (d->view)
        d->view->openMemoWhenUnlocked(memoId);
}

void Application::onFirstFrame(std::function<void()> callback)
{
    QPointer<QWidget> view = d->view.get();
    // A zero timer runs once control is back in the event loop. With this as its context, it is
    // dropped if the Application dies first.
    QTimer::singleShot(0, this, [view, callback = std::move(callback)] {
        if (view) {
            // Polish and layout come before the grab, so that the frame has its final style and
            // geometry.
            view->ensurePolished();
            if (view->layout())
                view->layout()->activate();
            (void)view->grab(); // draws one complete frame off screen
        }
        // Runs even if the view has gone, so a caller waiting on it is not left hanging.
        callback();
    });
}

std::unique_ptr<Application> runApplication(EngineProject project, PlatformServices &services,
                                            MethodChannelRegistry &channels)
{
    (void)project; // the application logic reads no arguments
    // The code below dereferences the services unchecked, so this must stay first; callers have to
    // handle the null result.
    if (!services.complete())
        return nullptr;

    // The theme and date data first, so the very first frame is drawn in its final fonts.
    theme::registerFonts();
    Icons::registerFont();
    DateFormats::preload();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        theme::apply(*app, QStringLiteral("en"));

    std::unique_ptr<Application> application(new Application);
    auto &d = *application->d;
    d.services = &services;
    // The reminders also go to the file the reminder agent shows while the program is closed.
    d.handover = std::make_unique<ReminderHandover>(
        *services.notifications, *services.secureStore, Clock::system(),
        []() -> QString { return AppPaths::currentRootPath() + u'/' + ReminderFile::kFileName; });
    d.reminders =
        std::make_unique<NotificationService>(*d.handover, Clock::system(), services.timeZone->localTimeZoneName());
    const GoogleOAuthConfig google = GoogleOAuthConfig::fromBuildAndEnvironment();
    d.googleAuth = GoogleDriveProvider::strategyForPlatform(
        google, *services.secureStore,
        [&launcher = *services.urlLauncher](const QUrl &url) { return launcher.openUrl(url); });
    d.drive = std::make_unique<GoogleDriveProvider>(*d.googleAuth, google);
    d.startup = std::make_unique<AppStartup>(AppStartup::Platform{
        .secureStore = *services.secureStore,
        .preferences = *services.preferences,
        .userVerifier = *services.userVerifier,
        .clock = Clock::system(),
        .reminders = d.reminders.get(),
        .cloudProvider = d.drive.get(),
    });
    AppStartup &startup = *d.startup;
    // Written when scheduled, in the interface language of that moment.
    d.reminders->setAdvanceTitle([&locale = startup.locale()](const QString &title, int days, QDate day) {
        // Resolved at each call, so a language switch affects titles written afterwards.
        const QString code = LocaleController::resolveLanguage(locale.locale(), QLocale::system().name());
        // Noon rather than midnight, because some time zones skip midnight when daylight saving
        // starts.
        const QString date = DateFormats::format(QDateTime(day, QTime(12, 0)), QStringLiteral("MMMd"), code);
        return ScheduleTexts::of(AppLocalizationsDelegate::load(code)).advanceReminder(title, days, date);
    });
    d.ocr = std::make_unique<ChannelOcrService>(channels);
    d.view = std::make_unique<ZevrinApp>(ZevrinApp::Context{
        .vault = startup.vault(),
        .prefs = startup.prefs(),
        .locale = startup.locale(),
        .throttle = UnlockThrottle::shared(),
        .clock = Clock::system(),
        .services = services,
        .cloudBackupEnabled = [&cloud = startup.cloud()] { return cloud.enabled(); },
        .ocr = d.ocr.get(),
        .autoBackup = &startup.autoBackup(),
        .cloud = &startup.cloud(),
        .pasquet = &startup.pasquet(),
    });
    d.memoryRelease = std::make_unique<MemoryReleaseOnLock>(startup.vault(), *services.freedMemory);
    startup.pasquet().setFreedMemory(services.freedMemory.get());
    QObject::connect(d.view.get(), &ZevrinApp::titleChanged, application.get(), &Application::titleChanged);
    // The screens are up (the splash) before the checks finish; each holder announces its values.
    startup.start();
    // Auto-lock is not active yet: it needs a window, passed later to watchForAutoLock.
    return application;
}

} // namespace zevrin
