/*
 * Stands in for a notification facility by appending each accepted request to one list, in order
 * of arrival, so tests can check both content and sequence. It can also be told to refuse
 * scheduling.
 */
#pragma once

#include "ports/notification_facility.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <stdexcept>

namespace zevrin::testing {

// One accepted request. Fields an operation has no use for keep an empty value, so id is -1 for
// init and cancelAll.
struct Call
{
    QString op; // "init", "schedule", "cancel", "cancelAll"
    int id = -1;
    QDateTime instant;
    QString title;
};

class RecordingFacility final : public NotificationFacility
{
public:
    QList<Call> calls;
    // Counts down with each accepted call: 1 lets one through, and then it stays at 0 and refuses
    // further ones until reset.
    int failScheduleAfter = -1; // throw on the n-th schedule call (0-based), -1 never

    QCoro::Task<void> initialize(NotificationAppInfo info) override
    {
        calls.append({QStringLiteral("init"), -1, {}, info.displayName});
        co_return;
    }
    QCoro::Task<void> schedule(int id, QString title, QString, QDateTime instant, QString) override
    {
        if (failScheduleAfter == 0)
            throw std::runtime_error("facility refused");
        if (failScheduleAfter > 0)
            --failScheduleAfter;
        // Reached only when nothing was thrown, so a refused reminder leaves no record.
        calls.append({QStringLiteral("schedule"), id, instant.toLocalTime(), title});
        co_return;
    }
    QCoro::Task<void> cancel(int id) override
    {
        calls.append({QStringLiteral("cancel"), id, {}, {}});
        co_return;
    }
    QCoro::Task<void> cancelAll() override
    {
        calls.append({QStringLiteral("cancelAll"), -1, {}, {}});
        co_return;
    }

    QList<Call> ofKind(const QString &op) const
    {
        QList<Call> out;
        for (const Call &c : calls)
            if (c.op == op)
                out.append(c);
        return out;
    }
};

} // namespace zevrin::testing
