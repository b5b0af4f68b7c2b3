#pragma once

#include "ports/notification_facility.h"
#include "ports/reminder_agent_control.h"

#include <memory>

namespace zevrin {

// The desktop's notification facility with the reminder agent behind it. The agent shows the
// reminders while the program is closed, but the desktop starts it only at login: a user who
// sets the first reminder today, or installed Zevrin since logging in, would get nothing once the
// window is closed. So the first time in a run that a reminder is scheduled (at start from the
// reminder file, or by a synchronisation), this looks whether an agent runs and starts one if not.
// It decides once per run: an agent that cannot start, or that the user stopped, is left alone.
class ReminderAgentStarter final : public NotificationFacility
{
public:
    ReminderAgentStarter(std::unique_ptr<NotificationFacility> desktop, std::unique_ptr<ReminderAgentControl> agent);

    QCoro::Task<void> initialize(NotificationAppInfo info) override;
    QCoro::Task<void> schedule(int id, QString title, QString body, QDateTime instant, QString payload) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;
    QCoro::Task<void> syncFinished() override;

private:
    void startAgentOnce();

    std::unique_ptr<NotificationFacility> m_desktop;
    std::unique_ptr<ReminderAgentControl> m_agent;
    bool m_decided = false;
};

} // namespace zevrin
