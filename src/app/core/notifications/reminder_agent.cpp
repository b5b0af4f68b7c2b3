#include "core/notifications/reminder_agent.h"

#include "base/async.h"
#include "base/error.h"
#include "base/log_categories.h"
#include "core/crypto/secret_key.h"
#include "core/notifications/reminder_delivery_lock.h"
#include "core/notifications/reminder_file.h"
#include "core/util/clock.h"
#include "core/util/strict_base64.h"
#include "ports/secure_store.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace zevrin {

ReminderAgent::ReminderAgent(Services services, QObject *parent)
    : QObject(parent), m_s(std::move(services)), m_checkedUpTo(m_s.clock.now().toUTC())
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this] { startDetached(reload(), lcReminders(), "Reading the reminder file"); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { startDetached(reload(), lcReminders(), "Reading the reminder file"); });
}

ReminderAgent::~ReminderAgent() = default;

QCoro::Task<void> ReminderAgent::start()
{
    watch();
    co_await reload();
    qCDebug(lcReminders, "Watching for reminders; %lld waiting", static_cast<long long>(m_reminders.size()));
}

void ReminderAgent::watch()
{
    // The file is replaced by a rename, which ends a watch on the file itself; the folder's watch
    // sees the new one arrive (and a reset that removes the folder's content).
    // Before the program's first run there is no data folder; the agent never makes one (the
    // program's start-up decides where its data lives), it watches the folder above for it.
    QString folder = QFileInfo(m_s.filePath).absolutePath();
    if (!QFileInfo(folder).isDir())
        folder = QFileInfo(folder).absolutePath();
    if (!QFileInfo(folder).isDir())
        return;
    if (!m_watcher.directories().contains(folder) && !m_watcher.addPath(folder))
        qCWarning(lcReminders, "Cannot watch the data folder for reminder changes");
    if (QFileInfo::exists(m_s.filePath) && !m_watcher.files().contains(m_s.filePath))
        m_watcher.addPath(m_s.filePath);
}

QCoro::Task<void> ReminderAgent::reload()
{
    if (m_reading) {
        m_readAgain = true;
        co_return;
    }
    m_reading = true;
    // The agent may go away while the secure store answers (the program ends, a test finishes).
    const QPointer<ReminderAgent> self(this);
    do {
        m_readAgain = false;
        // Named before awaiting: g++ 12 destroys a temporary inside a co_await expression twice.
        auto reading = readFile(m_s.secureStore, m_s.filePath);
        FileRead read = co_await std::move(reading);
        if (!self)
            co_return;
        if (read.key && !m_caughtUp) {
            // What came due earlier today, after whatever the file says was already dealt with,
            // is shown by the next check (if the program is not running).
            m_caughtUp = true;
            m_checkedUpTo = catchUpFrom(read.content.shownUpTo, m_s.clock.now());
        }
        m_reminders = std::move(read.content.reminders);
        m_key = std::move(read.key);
    } while (m_readAgain);
    m_reading = false;
    watch();
    check();
    Q_EMIT reloaded();
}

QCoro::Task<ReminderAgent::FileRead> ReminderAgent::readFile(SecureStore &secureStore, QString path)
{
    FileRead read;
    try {
        if (QFileInfo::exists(path)) {
            const std::optional<QString> encodedKey = co_await secureStore.read(ReminderFile::kKeyName);
            if (!encodedKey)
                throw Error(QStringLiteral("the key of the reminder file is not in the secure store"));
            QByteArray keyBytes = decodeStrictBase64(encodedKey->toLatin1()).value_or(QByteArray());
            if (keyBytes.size() != SecretKey::kSize) {
                wipe(keyBytes);
                throw Error(QStringLiteral("the key of the reminder file is damaged"));
            }
            const SecretKey key = SecretKey::fromBytes(keyBytes);
            wipe(keyBytes);
            read.content = ReminderFile::readContent(path, key);
            read.key = key;
        }
    } catch (const std::exception &error) {
        // Nothing of a damaged or foreign file is shown; the next good file is.
        qCWarning(lcReminders, "The reminder file cannot be read, no reminder is shown from it: %s", error.what());
        read = FileRead();
    }
    co_return read;
}

void ReminderAgent::recordShown(const QDateTime &moment)
{
    if (!m_key)
        return;
    try {
        ReminderFile::recordShown(m_s.filePath, *m_key, moment);
    } catch (const std::exception &error) {
        // At worst a reminder shown now is shown once more by the next start of the same day.
        qCWarning(lcReminders, "The reminder file could not record what was shown: %s", error.what());
    }
}

void ReminderAgent::check()
{
    const QDateTime now = m_s.clock.now().toUTC();
    QList<PendingNotification> due;
    for (const PendingNotification &reminder : std::as_const(m_reminders)) {
        if (reminder.instant > m_checkedUpTo && reminder.instant <= now)
            due.append(reminder);
    }
    if (!due.isEmpty()) {
        std::stable_sort(due.begin(), due.end(), [](const PendingNotification &a, const PendingNotification &b) {
            return a.instant < b.instant;
        });
        if (m_s.lock.tryAcquire()) {
            for (const PendingNotification &reminder : std::as_const(due))
                m_s.notifier.show(reminder);
            // Still under the lock: a program that starts now reads the record before it looks
            // for missed reminders of its own.
            recordShown(now);
            m_s.lock.release();
        } else {
            qCDebug(lcReminders, "The program is running and shows %lld due reminders itself",
                    static_cast<long long>(due.size()));
        }
    }
    if (now > m_checkedUpTo)
        m_checkedUpTo = now;
    rearm();
}

void ReminderAgent::rearm()
{
    m_timer.reset();
    const QDateTime now = m_s.clock.now().toUTC();
    std::optional<QDateTime> next;
    for (const PendingNotification &reminder : std::as_const(m_reminders)) {
        if (reminder.instant > m_checkedUpTo && (!next || reminder.instant < *next))
            next = reminder.instant;
    }
    if (!next)
        return; // nothing to wait for until the file changes
    const qint64 wait = std::clamp<qint64>(now.msecsTo(*next), 0, kMaxWaitMs);
    m_timer = m_s.scheduler.schedule(std::chrono::milliseconds(wait), [this] { check(); });
}

} // namespace zevrin
