#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace zevrin {

class MethodChannelRegistry;
struct PlatformServices;

// What the host hands the application library when it starts it.
struct EngineProject
{
    std::vector<std::string> entryArguments; // UTF-8, program path excluded; the logic reads none
};

// The running application: its long-lived controllers and the root of its screens, which the
// host puts into its window.
class Application : public QObject
{
    Q_OBJECT
public:
    ~Application() override;

    [[nodiscard]] QWidget *view() const;
    // The window title in the interface language.
    [[nodiscard]] QString title() const;
    // Calls `callback` once the view has laid itself out and drawn its first frame, so the host
    // can show its window without a blank flash.
    void onFirstFrame(std::function<void()> callback);
    // Locks the vault after the user's auto-lock delay away from `window`: minimised or hidden,
    // and, where the desktop reports them, a locked session or a suspended machine.
    void watchForAutoLock(QWidget *window);
    // Opens the memo now, or once the vault is unlocked (a click on one of its reminders).
    void openMemoWhenUnlocked(const QString &memoId);

Q_SIGNALS:
    void titleChanged(const QString &title);

private:
    friend std::unique_ptr<Application> runApplication(EngineProject, PlatformServices &, MethodChannelRegistry &);
    Application();
    struct Private;
    std::unique_ptr<Private> d;
};

// The application library's entry point: registers fonts, applies the theme, makes the
// controllers, starts the start-up checks and builds the screens. Null when the services the
// host registered are incomplete.
std::unique_ptr<Application> runApplication(EngineProject project, PlatformServices &services,
                                            MethodChannelRegistry &channels);

} // namespace zevrin
