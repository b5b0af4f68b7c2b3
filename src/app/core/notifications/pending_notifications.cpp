/*
 * Holds waiting notifications by id and tells, for a time given by the caller, which are due and
 * how long to sleep. takeDue() removes what it returns, so a wait computed afterwards looks only
 * at later moments. The free functions keep no state and pick out of a given list what was missed
 * today.
 */
#include "core/notifications/pending_notifications.h"

#include <algorithm>

namespace zevrin {

void PendingNotifications::add(PendingNotification notification)
{
    notification.instant = notification.instant.toUTC();
    m_byId.insert(notification.id, std::move(notification));
}

void PendingNotifications::remove(int id)
{
    m_byId.remove(id);
}

void PendingNotifications::clear()
{
    m_byId.clear();
}

std::optional<QDateTime> PendingNotifications::nextInstant() const
{
    std::optional<QDateTime> next;
    for (const PendingNotification &n : m_byId) {
        if (!next || n.instant < *next)
            next = n.instant;
    }
    return next;
}

QList<PendingNotification> PendingNotifications::takeDue(const QDateTime &now)
{
    QList<PendingNotification> due;
    for (auto it = m_byId.begin(); it != m_byId.end();) {
        if (it->instant <= now) {
            due.append(*it);
            // erase() returns the following element; the erased iterator must not be advanced.
            it = m_byId.erase(it);
        } else {
            ++it;
        }
    }
    // Collected in id order, which the stable sort keeps for equal moments.
    std::stable_sort(due.begin(), due.end(),
                     [](const PendingNotification &a, const PendingNotification &b) { return a.instant < b.instant; });
    return due;
}

std::optional<qint64> PendingNotifications::msUntilNextCheck(const QDateTime &now, qint64 maxWaitMs) const
{
    const auto next = nextInstant();
    if (!next)
        return std::nullopt;
    // An overdue moment gives 0, an immediate check. With 20 minutes to go and a limit of 5, the
    // wait is 5 minutes.
    return std::clamp<qint64>(now.msecsTo(*next), 0, maxWaitMs);
}

QDateTime catchUpFrom(const std::optional<QDateTime> &shownUpTo, const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    // The day is the user's: at 01:00 UTC in a UTC+9 zone it began at 15:00 UTC the day before.
    QDateTime from = local.date().startOfDay().toUTC();
    if (shownUpTo && shownUpTo->isValid() && *shownUpTo > from)
        from = shownUpTo->toUTC();
    return from;
}

QList<PendingNotification> missedEarlierToday(const QList<PendingNotification> &reminders,
                                              const std::optional<QDateTime> &shownUpTo, const QDateTime &now)
{
    const QDateTime from = catchUpFrom(shownUpTo, now);
    QList<PendingNotification> missed;
    for (const PendingNotification &reminder : reminders) {
        if (reminder.instant > from && reminder.instant <= now)
            missed.append(reminder);
    }
    std::stable_sort(missed.begin(), missed.end(),
                     [](const PendingNotification &a, const PendingNotification &b) { return a.instant < b.instant; });
    return missed;
}

} // namespace zevrin
