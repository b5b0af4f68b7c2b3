#pragma once

#include "core/notifications/pending_notifications.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zevrin {

class SecretKey;

// The reminders waiting for their moment, as the program leaves them for the reminder agent that
// shows them while the program is closed: "reminders.enc" in the data folder, the JSON list
// {"version":1,"shownUpTo":...,"reminders":[{"id","title","body","at","memo"}]} ("at" and
// "shownUpTo" in milliseconds since 1970-01-01 UTC) sealed in the usual envelope under a key of its
// own kept in the secure store. The agent never needs the master password, and nothing of a memo
// lies on disk in the clear.
// "shownUpTo" is the moment up to which whoever delivered reminders has dealt with them: a side
// that starts late shows only what passed after it, so neither side nor a restart shows one twice.
// Files written before it existed have none; they still read.
class ReminderFile
{
public:
    struct Content
    {
        QList<PendingNotification> reminders;
        std::optional<QDateTime> shownUpTo; // UTC
    };

    static inline const QString kFileName = QStringLiteral("reminders.enc");
    // The secure-store entry with the file's key (32 random bytes in Base64).
    static inline const QString kKeyName = QStringLiteral("reminder_agent_key");
    // 40,000 reminders of 10,000 memos with long notes stay well below this.
    static constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;
    static constexpr qsizetype kMaxReminders = 200'000;

    [[nodiscard]] static QByteArray serialize(const QList<PendingNotification> &reminders,
                                              const std::optional<QDateTime> &shownUpTo = std::nullopt);
    // Throws FormatError for anything but a list written by serialize().
    [[nodiscard]] static Content parseContent(QByteArrayView json);
    [[nodiscard]] static QList<PendingNotification> parse(QByteArrayView json) { return parseContent(json).reminders; }

    [[nodiscard]] static QByteArray seal(const QList<PendingNotification> &reminders, const SecretKey &key,
                                         const std::optional<QDateTime> &shownUpTo = std::nullopt);
    // Throws DecryptionException (another key, damaged bytes) or FormatError.
    [[nodiscard]] static Content openContent(QByteArrayView sealed, const SecretKey &key);
    [[nodiscard]] static QList<PendingNotification> open(QByteArrayView sealed, const SecretKey &key)
    {
        return openContent(sealed, key).reminders;
    }

    // Reads and opens the file at `path`: none for a missing file. Checks the size before reading.
    // Throws FileError (unreadable, too large), DecryptionException or FormatError.
    [[nodiscard]] static Content readContent(const QString &path, const SecretKey &key);
    [[nodiscard]] static QList<PendingNotification> read(const QString &path, const SecretKey &key)
    {
        return readContent(path, key).reminders;
    }
    // Writes through a temporary name and a rename (owner-only permissions). Throws FileError.
    static void write(const QString &path, const QList<PendingNotification> &reminders, const SecretKey &key,
                      const std::optional<QDateTime> &shownUpTo = std::nullopt);
    // Records in the file at `path` that the reminders up to `moment` have been dealt with, keeping
    // its list as it is now on disk; a missing file stays missing, an earlier record never moves
    // back. Only the holder of the delivery lock calls it, so no other writer is in between.
    // Throws as readContent() and write().
    static void recordShown(const QString &path, const SecretKey &key, const QDateTime &moment);
};

} // namespace zevrin
