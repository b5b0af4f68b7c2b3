#pragma once

#include "app_entry.h"
#include "ports/method_channel_registry.h"
#include "ports/platform_services.h"

#include <QMainWindow>

#include <memory>

namespace zevrin::host {

// The program's one window. It stays hidden until the application has drawn its first frame.
class HostWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostWindow(EngineProject project);
    ~HostWindow() override;

    // Sets title and geometry (logical pixels; Qt scales them for the monitor), registers the
    // platform services and the native channels, and starts the application inside. False when
    // the application could not be started.
    [[nodiscard]] bool create(const QString &title, QPoint origin, QSize size);

    [[nodiscard]] const PlatformServices &services() const { return m_services; }
    [[nodiscard]] const MethodChannelRegistry &channels() const { return m_channels; }
    // After create(): the application inside, or null when it could not be started.
    [[nodiscard]] Application *application() const { return m_application.get(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void registerPlugins();
    void registerChannels();

    EngineProject m_project;
    PlatformServices m_services;
    MethodChannelRegistry m_channels;
    std::unique_ptr<Application> m_application;
};

} // namespace zevrin::host
