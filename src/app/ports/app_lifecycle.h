#pragma once

#include <QObject>

namespace zevrin {

// Where the application stands between the user's attention and the background, from the most
// present to the least: in the foreground and active, visible without focus, hidden from view,
// sent to the background, and detached from any view.
enum class AppLifecycleState
{
    resumed,
    inactive,
    hidden,
    paused,
    detached
};

// A source of the application's lifecycle changes (the main window, the user's session, ...).
// stateChanged() is emitted only when the state really changes.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    explicit AppLifecycle(QObject *parent = nullptr);
    ~AppLifecycle() override;

    [[nodiscard]] AppLifecycleState state() const { return m_state; }

Q_SIGNALS:
    void stateChanged(zevrin::AppLifecycleState state);

protected:
    void setState(AppLifecycleState state);

private:
    AppLifecycleState m_state = AppLifecycleState::resumed;
};

} // namespace zevrin
