#pragma once

#include "ports/reminder_agent_control.h"

#include <QString>

#include <functional>

namespace zevrin::platform {

// The reminder agent as a process of its own: it runs when its lock in the user's private runtime
// folder is held, and is started detached, so it outlives the program.
class ProcessReminderAgent final : public ReminderAgentControl
{
public:
    // The lock the agent holds for its whole run, one per data folder.
    [[nodiscard]] static QString lockPathFor(const QString &dataFolder);

    // `dataFolder` is asked at each use: it is known only once the program's start-up checks ran.
    // `program` is the agent's executable (by default the one beside this program, else the one on
    // the PATH).
    explicit ProcessReminderAgent(std::function<QString()> dataFolder, QString program = {});

    [[nodiscard]] bool isRunning() override;
    [[nodiscard]] bool start() override;

private:
    std::function<QString()> m_dataFolder;
    QString m_program;
};

} // namespace zevrin::platform
