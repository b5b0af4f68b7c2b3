#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace zevrin {

struct PendingNotification
{
    int id = 0;
    QString title;
    QString body;
    QDateTime instant; // UTC
    QString payload;
};

// The notifications waiting for their moment, for a facility that keeps its own timers in-process.
// Times are compared against a wall clock given by the caller at each check, so a clock change or a
// suspended machine only delays a check and never shifts the moment itself.
class PendingNotifications
{
public:
    // Replaces a waiting notification with the same id.
    void add(PendingNotification notification);
    void remove(int id);
    void clear();
    [[nodiscard]] bool isEmpty() const { return m_byId.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_byId.size(); }
    [[nodiscard]] std::optional<QDateTime> nextInstant() const;
    // Everything waiting, by id.
    [[nodiscard]] QList<PendingNotification> all() const { return m_byId.values(); }
    // Removes and returns every notification whose moment is at or before `now`, earliest first.
    [[nodiscard]] QList<PendingNotification> takeDue(const QDateTime &now);
    // How long to wait before the next check: until the next moment, but never longer than
    // `maxWaitMs`, so wall-clock jumps and suspend are noticed soon; none when nothing waits.
    [[nodiscard]] std::optional<qint64> msUntilNextCheck(const QDateTime &now, qint64 maxWaitMs) const;

private:
    QMap<int, PendingNotification> m_byId;
};

// A side that starts delivering reminders (the agent at login, the program at start) shows late
// what it missed earlier the same local day and nobody has shown yet, once; what passed on an
// earlier day stays dropped, as a popup about last night is noise rather than a reminder.
// The moment up to which reminders count as dealt with for such a side: the start of the local day
// of `now`, or `shownUpTo` when that is later.
[[nodiscard]] QDateTime catchUpFrom(const std::optional<QDateTime> &shownUpTo, const QDateTime &now);
// The reminders whose moment lies after catchUpFrom() and at or before `now`, earliest first.
[[nodiscard]] QList<PendingNotification> missedEarlierToday(const QList<PendingNotification> &reminders,
                                                            const std::optional<QDateTime> &shownUpTo,
                                                            const QDateTime &now);

} // namespace zevrin
