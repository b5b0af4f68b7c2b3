#include "host_services.h"

#include "core/notifications/reminder_agent_starter.h"
#include "core/ocr/ocr_channel.h"
#include "core/storage/app_paths.h"
#include "platform/linux/dbus_notification_facility.h"
#include "platform/linux/fprintd_user_verifier.h"
#include "platform/linux/glibc_freed_memory.h"
#include "platform/linux/keychain_secure_store.h"
#include "platform/linux/process_reminder_agent.h"
#include "platform/linux/session_lifecycle_monitor.h"
#include "platform/linux/system_time_zone_source.h"
#include "platform/qt/desktop_url_launcher.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_pdf_renderer.h"
#include "platform/qt/tesseract_text_recognizer.h"
#include "platform/qt/window_lifecycle.h"
#include "ports/qsettings_preferences_store.h"
#include "ports/timed_secure_store.h"

namespace zevrin::host {

PlatformServices makeServices(QWidget &window, std::function<void(const QString &memoId)> openMemo)
{
    // In the order the application expects them: file dialogs, secure storage, time zone,
    // user verification, PDF pages, web addresses. Sharing a file is the save dialog, which
    // writes the bytes where the user chooses and never leaves a plain copy anywhere else.
    PlatformServices services;
    services.fileDialogs = std::make_unique<platform::QtFileDialogs>(&window);
    // Every call of the keyring ends within a minute: an unlock prompt left unanswered must not
    // hold a backup or a sign-in for the rest of the run.
    services.secureStore = std::make_unique<TimedSecureStore>(std::make_unique<platform::KeychainSecureStore>());
    services.timeZone = std::make_unique<platform::SystemTimeZoneSource>();
    services.userVerifier = std::make_unique<platform::FprintdUserVerifier>();
    services.pdfRenderer = std::make_unique<platform::QtPdfRenderer>();
    services.urlLauncher = std::make_unique<platform::DesktopUrlLauncher>();
    auto notifications = std::make_unique<platform::DbusNotificationFacility>();
    // A click on a reminder the running program showed opens its memo, as the agent's do.
    QObject::connect(notifications.get(), &platform::DbusNotificationFacility::opened, &window,
                     [openMemo = std::move(openMemo)](const QString &memoId) { openMemo(memoId); });
    // The reminder agent stands behind the desktop's notifications, started when reminders exist.
    services.notifications = std::make_unique<ReminderAgentStarter>(
        std::move(notifications),
        std::make_unique<platform::ProcessReminderAgent>([] { return AppPaths::currentRootPath(); }));
    services.preferences = std::make_unique<QSettingsPreferencesStore>();
    services.clipboard = std::make_unique<QtClipboard>();
    services.freedMemory = std::make_unique<platform::GlibcFreedMemory>();
    services.lifecycleSources = [](QWidget *programWindow) {
        std::vector<std::unique_ptr<AppLifecycle>> sources;
        sources.push_back(std::make_unique<WindowLifecycle>(programWindow));
        sources.push_back(std::make_unique<SessionLifecycleMonitor>());
        return sources;
    };
    return services;
}

void registerChannels(MethodChannelRegistry &channels)
{
    channels.registerChannel(ocrChannelName,
                             OcrChannel(std::make_shared<platform::TesseractTextRecognizer>()).handler());
}

} // namespace zevrin::host
