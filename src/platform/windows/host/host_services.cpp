#include "host_services.h"

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/window_lifecycle.h"
#include "ports/qsettings_preferences_store.h"

namespace zevrin::host {

PlatformServices makeServices(QWidget &window, std::function<void(const QString &memoId)> openMemo)
{
    (void)window;
    (void)openMemo;
    // Windows backends are registered here as they are written; until then the application stands
    // in with its null services where one is missing.
    PlatformServices services;
    services.preferences = std::make_unique<QSettingsPreferencesStore>();
    services.clipboard = std::make_unique<QtClipboard>();
    services.freedMemory = std::make_unique<UncontrolledFreedMemory>();
    services.lifecycleSources = [](QWidget *programWindow) {
        std::vector<std::unique_ptr<AppLifecycle>> sources;
        sources.push_back(std::make_unique<WindowLifecycle>(programWindow));
        return sources;
    };
    return services;
}

void registerChannels(MethodChannelRegistry &channels)
{
    // The Windows recogniser joins later; until then calls get the not-implemented reply.
    channels.registerChannel(ocrChannelName);
}

} // namespace zevrin::host
