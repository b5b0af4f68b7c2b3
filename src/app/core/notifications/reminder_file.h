#pragma once

#include "core/notifications/pending_notifications.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zevrin {

class SecretKey;

// The reminders waiting for their moment, as the program leaves them for the reminder agent that
// shows them while the program is closed: "reminders.enc" in the data folder, the JSON list
// {"version":1,"reminders":[{"id","title","body","at","memo"}]} ("at" in milliseconds since
// 1970-01-01 UTC) sealed in the usual envelope under a key of its own kept in the secure store.
// The agent never needs the master password, and nothing of a memo lies on disk in the clear.
class ReminderFile
{
public:
    static inline const QString kFileName = QStringLiteral("reminders.enc");
    // The secure-store entry with the file's key (32 random bytes in Base64).
    static inline const QString kKeyName = QStringLiteral("reminder_agent_key");
    // 40,000 reminders of 10,000 memos with long notes stay well below this.
    static constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;
    static constexpr qsizetype kMaxReminders = 200'000;

    [[nodiscard]] static QByteArray serialize(const QList<PendingNotification> &reminders);
    // Throws FormatError for anything but a list written by serialize().
    [[nodiscard]] static QList<PendingNotification> parse(QByteArrayView json);

    [[nodiscard]] static QByteArray seal(const QList<PendingNotification> &reminders, const SecretKey &key);
    // Throws DecryptionException (another key, damaged bytes) or FormatError.
    [[nodiscard]] static QList<PendingNotification> open(QByteArrayView sealed, const SecretKey &key);

    // Reads and opens the file at `path`: none for a missing file. Checks the size before reading.
    // Throws FileError (unreadable, too large), DecryptionException or FormatError.
    [[nodiscard]] static QList<PendingNotification> read(const QString &path, const SecretKey &key);
    // Writes through a temporary name and a rename (owner-only permissions). Throws FileError.
    static void write(const QString &path, const QList<PendingNotification> &reminders, const SecretKey &key);
};

} // namespace zevrin
