#pragma once

#include "data/models/password_entry.h"

#include <QList>

#include <QCoroTask>

namespace zevrin {

// What the vault controller asks of the reminder service.
class ReminderHooks
{
public:
    virtual ~ReminderHooks() = default;
    virtual QCoro::Task<void> init() = 0;
    // Brings the scheduled reminders in step with the complete, ordered memo list.
    virtual QCoro::Task<void> syncAll(QList<PasswordEntry> memos) = 0;
    // Forgets what was scheduled, so the next sync cancels everything and schedules every memo
    // again: the moments moved without any memo changing (another national lunar calendar).
    virtual void forgetScheduled() = 0;
};

} // namespace zevrin
