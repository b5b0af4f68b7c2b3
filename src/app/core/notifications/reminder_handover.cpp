#include "core/notifications/reminder_handover.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"
#include "core/notifications/reminder_file.h"
#include "core/util/clock.h"
#include "core/util/strict_base64.h"
#include "ports/secure_store.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace zevrin {

ReminderHandover::ReminderHandover(NotificationFacility &desktop, SecureStore &secureStore, const Clock &clock,
                                   std::function<QString()> filePath)
    : m_desktop(desktop), m_secureStore(secureStore), m_clock(clock), m_filePath(std::move(filePath))
{}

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
        for (PendingNotification &reminder : ReminderFile::read(path, *key)) {
            // What passed while the program was closed was the agent's to show.
            if (reminder.instant <= now)
                continue;
            co_await m_desktop.schedule(reminder.id, reminder.title, reminder.body, reminder.instant, reminder.payload);
            m_scheduled.add(std::move(reminder));
        }
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "The reminders of the reminder file could not be scheduled: %s", error.what());
    }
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
    try {
        if (m_scheduled.isEmpty()) {
            // Nothing left to show (reminders switched off, every memo gone, a factory reset).
            removeStaleFile();
            co_return;
        }
        const QString path = m_filePath();
        std::optional<SecretKey> key = co_await readKey();
        if (!key) {
            key = CryptoService::instance().newDataKey();
            QByteArray bytes = key->keyBytes();
            const QString encoded = QString::fromLatin1(bytes.toBase64());
            wipe(bytes);
            co_await m_secureStore.write(ReminderFile::kKeyName, encoded);
        }
        // Sealing tens of thousands of reminders and flushing the file is work for a worker thread.
        auto writing = runOnWorker(
            [path, reminders = m_scheduled.all(), sealKey = *key] { ReminderFile::write(path, reminders, sealKey); });
        co_await std::move(writing);
    } catch (const std::exception &error) {
        // An outdated file could show a reminder that was switched off: better none than that.
        qCWarning(lcReminders, "The reminder file could not be written and is removed: %s", error.what());
        removeStaleFile();
    }
}

} // namespace zevrin
