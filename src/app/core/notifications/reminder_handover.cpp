#include "core/notifications/reminder_handover.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "base/qt_single_shot_scheduler.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"
#include "core/notifications/reminder_file.h"
#include "core/util/clock.h"
#include "core/util/strict_base64.h"
#include "ports/secure_store.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace zevrin {

ReminderHandover::ReminderHandover(NotificationFacility &desktop, SecureStore &secureStore, const Clock &clock,
                                   std::function<QString()> filePath, SingleShotScheduler *scheduler)
    : m_desktop(desktop), m_secureStore(secureStore), m_clock(clock), m_filePath(std::move(filePath)),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<QtSingleShotScheduler>()),
      m_scheduler(scheduler ? *scheduler : *m_ownScheduler)
{}

ReminderHandover::~ReminderHandover()
{
    *m_alive = false;
}

QCoro::Task<void> ReminderHandover::initialize(NotificationAppInfo info)
{
    co_await m_desktop.initialize(std::move(info));
    co_await restoreFromFile();
}

QCoro::Task<void> ReminderHandover::schedule(int id, QString title, QString body, QDateTime instant, QString payload)
{
    co_await m_desktop.schedule(id, title, body, instant, payload);
    m_scheduled.add({id, std::move(title), std::move(body), std::move(instant), std::move(payload)});
}

QCoro::Task<void> ReminderHandover::cancel(int id)
{
    co_await m_desktop.cancel(id);
    m_scheduled.remove(id);
}

QCoro::Task<void> ReminderHandover::cancelAll()
{
    co_await m_desktop.cancelAll();
    m_scheduled.clear();
}

QCoro::Task<void> ReminderHandover::syncFinished()
{
    co_await m_desktop.syncFinished();
    co_await publish();
}

QCoro::Task<std::optional<SecretKey>> ReminderHandover::readKey()
{
    const std::optional<QString> encoded = co_await m_secureStore.read(ReminderFile::kKeyName);
    if (!encoded)
        co_return std::nullopt;
    QByteArray bytes = decodeStrictBase64(encoded->toLatin1()).value_or(QByteArray());
    if (bytes.size() != SecretKey::kSize) {
        wipe(bytes);
        co_return std::nullopt;
    }
    const SecretKey key = SecretKey::fromBytes(bytes);
    wipe(bytes);
    co_return key;
}

QCoro::Task<void> ReminderHandover::restoreFromFile()
{
    try {
        const QString path = m_filePath();
        if (!QFileInfo::exists(path))
            co_return;
        const std::optional<SecretKey> key = co_await readKey();
        if (!key) {
            qCWarning(lcReminders, "The reminder file has no usable key; it is written again at the next sync");
            co_return;
        }
        const QDateTime now = m_clock.now();
        ReminderFile::Content content = ReminderFile::readContent(path, *key);
        if (content.shownUpTo)
            m_recordedUpTo = *content.shownUpTo;
        // What came due earlier today while nobody showed it (the agent was not running) is shown
        // now: handed to the desktop with its past moment, which shows it at once.
        const QList<PendingNotification> missed = missedEarlierToday(content.reminders, content.shownUpTo, now);
        for (const PendingNotification &reminder : missed) {
            co_await m_desktop.schedule(reminder.id, reminder.title, reminder.body, reminder.instant, reminder.payload);
            m_scheduled.add(reminder);
        }
        for (PendingNotification &reminder : content.reminders) {
            // Anything else that passed while the program was closed was the agent's to show.
            if (reminder.instant <= now)
                continue;
            co_await m_desktop.schedule(reminder.id, reminder.title, reminder.body, reminder.instant, reminder.payload);
            m_scheduled.add(std::move(reminder));
        }
        if (!missed.isEmpty()) {
            // Recorded at once, so a restart within the day does not show them again.
            co_await publish();
            co_return;
        }
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "The reminders of the reminder file could not be scheduled: %s", error.what());
    }
    rearm();
}

std::optional<QDateTime> ReminderHandover::nextUnrecorded() const
{
    std::optional<QDateTime> next;
    for (const PendingNotification &reminder : m_scheduled.all()) {
        if ((!m_recordedUpTo.isValid() || reminder.instant > m_recordedUpTo) && (!next || reminder.instant < *next))
            next = reminder.instant;
    }
    return next;
}

void ReminderHandover::rearm()
{
    m_timer.reset();
    const std::optional<QDateTime> next = nextUnrecorded();
    if (!next)
        return;
    const qint64 wait = std::clamp<qint64>(m_clock.now().msecsTo(*next), 0, kMaxWaitMs);
    m_timer = m_scheduler.schedule(std::chrono::milliseconds(wait), [this] { onMoment(); });
}

void ReminderHandover::onMoment()
{
    m_timer.reset();
    const std::optional<QDateTime> next = nextUnrecorded();
    if (next && *next <= m_clock.now()) {
        // The desktop shows it now; the file says so, for the agent and the next start.
        startDetached(publish(), lcReminders(), "Recording a shown reminder");
        return;
    }
    rearm();
}

void ReminderHandover::removeStaleFile()
{
    try {
        QFile file(m_filePath());
        if (file.exists() && !file.remove())
            qCWarning(lcReminders, "The outdated reminder file could not be removed: %s",
                      qPrintable(file.errorString()));
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "The outdated reminder file could not be found: %s", error.what());
    }
}

QCoro::Task<void> ReminderHandover::publish()
{
    // A write started at a passing moment runs detached and may finish after the handover is gone
    // (the program ends): the lane and the flag outlive it, and nothing of it is touched then.
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<OperationLock> writes = m_writes;
    auto turn = writes->run<void>([this, alive] { return publishNow(alive); });
    co_await std::move(turn);
    if (*alive)
        rearm();
}

QCoro::Task<void> ReminderHandover::publishNow(std::shared_ptr<bool> alive)
{
    if (!*alive)
        co_return;
    // The program holds the delivery lock: everything up to now was its own to show. Taken as
    // recorded also when the write fails: the file is gone then, and nothing is left to record.
    const QDateTime shownUpTo = m_clock.now().toUTC();
    m_recordedUpTo = shownUpTo;
    try {
        if (m_scheduled.isEmpty()) {
            // Nothing left to show (reminders switched off, every memo gone, a factory reset).
            removeStaleFile();
            co_return;
        }
        const QString path = m_filePath();
        std::optional<SecretKey> key = co_await readKey();
        if (!*alive)
            co_return;
        if (!key) {
            key = CryptoService::instance().newDataKey();
            QByteArray bytes = key->keyBytes();
            const QString encoded = QString::fromLatin1(bytes.toBase64());
            wipe(bytes);
            co_await m_secureStore.write(ReminderFile::kKeyName, encoded);
            if (!*alive)
                co_return;
        }
        // Sealing tens of thousands of reminders and flushing the file is work for a worker thread.
        auto writing = runOnWorker([path, reminders = m_scheduled.all(), sealKey = *key, shownUpTo] {
            ReminderFile::write(path, reminders, sealKey, shownUpTo);
        });
        co_await std::move(writing);
    } catch (const std::exception &error) {
        if (!*alive)
            co_return;
        // An outdated file could show a reminder that was switched off: better none than that.
        qCWarning(lcReminders, "The reminder file could not be written and is removed: %s", error.what());
        removeStaleFile();
    }
}

} // namespace zevrin
