#include "host_window.h"

#include "core/notifications/reminder_agent_starter.h"
#include "core/ocr/ocr_channel.h"
#include "core/storage/app_paths.h"
#include "platform/qsettings_preferences_store.h"
#include "platform/timed_secure_store.h"
#include "shared_ui/brand_logo.h"
#include "theme.h"
#include "title_bar_theme.h"

#ifdef Q_OS_WIN
// Windows backends are registered here as they are written; until then the null services stand in.
#else
#include "platform/linux/dbus_notification_facility.h"
#include "platform/linux/fprintd_user_verifier.h"
#include "platform/linux/gui/desktop_url_launcher.h"
#include "platform/linux/gui/qt_file_dialogs.h"
#include "platform/linux/gui/qt_pdf_renderer.h"
#include "platform/linux/gui/tesseract_text_recognizer.h"
#include "platform/linux/keychain_secure_store.h"
#include "platform/linux/process_reminder_agent.h"
#include "platform/linux/system_time_zone_source.h"
#endif

#include <QEvent>
#include <QIcon>

namespace zevrin::host {

HostWindow::HostWindow(EngineProject project) : m_project(std::move(project)) {}

HostWindow::~HostWindow()
{
    // The application's screens are children of this window; release them with the controllers
    // they refer to, before the services go.
    if (m_application) {
        if (QWidget *view = takeCentralWidget())
            view->setParent(nullptr);
        m_application.reset();
    }
}

bool HostWindow::create(const QString &title, QPoint origin, QSize size)
{
    setWindowTitle(title);
    setGeometry(QRect(origin, size));
    QIcon icon;
    for (int px : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(BrandLogo::render(px, theme::primary, Qt::white));
    setWindowIcon(icon);
    applyTitleBarTheme(winId());

    registerPlugins();
    registerChannels();
    m_application = runApplication(m_project, m_services, m_channels);
    if (!m_application || !m_application->view())
        return false;
    setCentralWidget(m_application->view());
    // The application names the window in its interface language from here on.
    connect(m_application.get(), &Application::titleChanged, this, &QWidget::setWindowTitle);
    setWindowTitle(m_application->title());
    m_application->watchForAutoLock(this);
    m_application->onFirstFrame([this] { show(); });
    return true;
}

void HostWindow::registerPlugins()
{
    // In the order the application expects them: file dialogs, secure storage, time zone,
    // user verification, PDF pages, web addresses. Sharing a file is the save dialog, which
    // writes the bytes where the user chooses and never leaves a plain copy anywhere else.
#ifdef Q_OS_WIN
    m_services.fileDialogs = nullptr;
#else
    m_services.fileDialogs = std::make_unique<platform::QtFileDialogs>(this);
    // Every call of the keyring ends within a minute: an unlock prompt left unanswered must not
    // hold a backup or a sign-in for the rest of the run.
    m_services.secureStore = std::make_unique<TimedSecureStore>(std::make_unique<platform::KeychainSecureStore>());
    m_services.timeZone = std::make_unique<platform::SystemTimeZoneSource>();
    m_services.userVerifier = std::make_unique<platform::FprintdUserVerifier>();
    m_services.pdfRenderer = std::make_unique<platform::QtPdfRenderer>();
    m_services.urlLauncher = std::make_unique<platform::DesktopUrlLauncher>();
    auto notifications = std::make_unique<platform::DbusNotificationFacility>();
    // A click on a reminder the running program showed opens its memo, as the agent's do.
    connect(notifications.get(), &platform::DbusNotificationFacility::opened, this, [this](const QString &memoId) {
        if (m_application)
            m_application->openMemoWhenUnlocked(memoId);
    });
    // The reminder agent stands behind the desktop's notifications, started when reminders exist.
    m_services.notifications = std::make_unique<ReminderAgentStarter>(
        std::move(notifications),
        std::make_unique<platform::ProcessReminderAgent>([] { return AppPaths::currentRootPath(); }));
    m_services.preferences = std::make_unique<QSettingsPreferencesStore>();
#endif
}

void HostWindow::registerChannels()
{
#ifdef Q_OS_WIN
    // The Windows recogniser joins later; until then calls get the not-implemented reply.
    m_channels.registerChannel(ocrChannelName);
#else
    m_channels.registerChannel(ocrChannelName,
                               OcrChannel(std::make_shared<platform::TesseractTextRecognizer>()).handler());
#endif
}

void HostWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        applyTitleBarTheme(winId());
}

} // namespace zevrin::host
