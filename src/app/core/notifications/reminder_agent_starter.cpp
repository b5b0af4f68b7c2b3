/*
 * Passes notification calls on to the wrapped facility and starts the reminder agent, if it is not
 * running, after the first notification has been scheduled.
 */
#include "core/notifications/reminder_agent_starter.h"

#include "base/log_categories.h"

namespace zevrin {

ReminderAgentStarter::ReminderAgentStarter(std::unique_ptr<NotificationFacility> desktop,
                                           std::unique_ptr<ReminderAgentControl> agent)
    : m_desktop(std::move(desktop)), m_agent(std::move(agent))
{}

QCoro::Task<void> ReminderAgentStarter::initialize(NotificationAppInfo info)
{
    co_await m_desktop->initialize(std::move(info));
}

QCoro::Task<void> ReminderAgentStarter::schedule(int id, QString title, QString body, QDateTime instant,
                                                 QString payload)
{
    co_await m_desktop->schedule(id, std::move(title), std::move(body), std::move(instant), std::move(payload));
    // Reached only when scheduling did not throw, so the agent is not started for a notification
    // that was never handed over; the next successful one decides instead.
    if (!m_decided)
        startAgentOnce();
}

QCoro::Task<void> ReminderAgentStarter::cancel(int id)
{
    co_await m_desktop->cancel(id);
}

QCoro::Task<void> ReminderAgentStarter::cancelAll()
{
    co_await m_desktop->cancelAll();
}

QCoro::Task<void> ReminderAgentStarter::syncFinished()
{
    co_await m_desktop->syncFinished();
}

void ReminderAgentStarter::startAgentOnce()
{
    // Set before the attempt, so a failed start is logged once and not repeated for each further
    // notification.
    m_decided = true;
    if (m_agent->isRunning())
        return;
    if (!m_agent->start())
        qCWarning(lcReminders, "The reminder agent could not be started; the desktop starts it at the next login");
}

} // namespace zevrin
