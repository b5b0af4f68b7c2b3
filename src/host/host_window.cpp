/*
 * Builds the main window around the application and takes both down in a fixed order. create()
 * fills m_services and m_channels first, because runApplication() is handed both, then adopts the
 * application's view as the central widget. Showing the window is left to the first-frame
 * callback, so a failed start leaves it hidden.
 */
#include "host_window.h"

#include "host_services.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/theme.h"
#include "title_bar_theme.h"

#include <QEvent>
#include <QIcon>

namespace zevrin::host {

HostWindow::HostWindow(EngineProject project) : m_project(std::move(project)) {}

HostWindow::~HostWindow()
{
    // The application's screens are children of this window; release them with the controllers
    // they refer to, before the services go.
    if (m_application) {
        // Without a parent the view is out of reach of QWidget's own destructor, which deletes
        // remaining children only after this class's members are gone.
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
    // winId() makes Qt create the native window now, so the title bar is set before anything is
    // shown.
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
    // The services exist before the application does, so the callback looks m_application up at
    // each click and ignores clicks while it is null.
    m_services = makeServices(*this, [this](const QString &memoId) {
        if (m_application)
            m_application->openMemoWhenUnlocked(memoId);
    });
}

void HostWindow::registerChannels()
{
    host::registerChannels(m_channels);
}

void HostWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        applyTitleBarTheme(winId());
}

} // namespace zevrin::host
