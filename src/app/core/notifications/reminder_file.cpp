/*
 * Turns a list of reminders into encrypted JSON on disk and back. Writing runs from the JSON text
 * through encryption to an atomic file replacement; reading undoes these steps in reverse and
 * throws at the first thing that does not fit, so a caller gets the whole list or none of it. The
 * functions keep no state between calls. Recording a shown moment reads the file and rewrites it
 * whole, so no other writer may come in between.
 */
#include "core/notifications/reminder_file.h"

#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"
#include "core/storage/file_error.h"
#include "data/models/format_error.h"
#include "data/models/json_byte_writer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>

namespace zevrin {

namespace {

constexpr int kVersion = 1;
// Notification ids are 31-bit; moments before 1970 or after 9999 are not ours.
constexpr qint64 kMaxId = 0x7FFFFFFF;
constexpr qint64 kMaxMoment = 253'402'300'799'000; // 9999-12-31T23:59:59Z

// A missing key gives an undefined value, which is no string either, so it is refused like a wrong
// type. An empty text passes.
QString requireString(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        throw FormatError(QStringLiteral("reminder \"%1\" is not a text").arg(QLatin1String(key)));
    QString text = value.toString();
    // A lone surrogate cannot be shown nor written back the same.
    if (!QStringView(text).isValidUtf16())
        throw FormatError(QStringLiteral("reminder \"%1\" is not valid text").arg(QLatin1String(key)));
    return text;
}

qint64 requireInteger(const QJsonObject &object, const char *key, qint64 max)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Doubles hold integers exactly up to 2^53; both limits lie far below.
    const double number = value.toDouble(-1);
    // The range is checked before the cast, as casting a double that qint64 cannot hold is
    // undefined. The cast then finds fractions: 1.5 becomes 1, which differs from 1.5, and is
    // refused. A missing key arrives as -1 and fails too.
    if (!value.isDouble() || number < 0 || number > static_cast<double>(max) ||
        number != static_cast<double>(static_cast<qint64>(number)))
        throw FormatError(QStringLiteral("reminder \"%1\" is not a whole number in range").arg(QLatin1String(key)));
    return static_cast<qint64>(number);
}

} // namespace

// Ids and moments are written as given; parseContent() refuses the whole list if one is negative
// or above its limit.
QByteArray ReminderFile::serialize(const QList<PendingNotification> &reminders,
                                   const std::optional<QDateTime> &shownUpTo)
{
    // Written at every sync for up to tens of thousands of reminders: straight into one buffer
    // rather than through a JSON document.
    qsizetype estimate = 64;
    // One UTF-16 unit takes at most three bytes in UTF-8, and 96 covers the keys and numbers.
    // Texts of 10, 20 and 5 units add 96 + 3 * 35 = 201 bytes. Escaped characters can take more,
    // so this is no upper bound.
    for (const PendingNotification &reminder : reminders)
        estimate += 96 + 3 * (reminder.title.size() + reminder.body.size() + reminder.payload.size());
    JsonByteWriter writer(estimate);
    writer.raw(R"({"version":)");
    writer.integer(kVersion);
    if (shownUpTo && shownUpTo->isValid()) {
        writer.raw(R"(,"shownUpTo":)");
        // Clamped to the range requireInteger() accepts, so a clock far off cannot make the file
        // unreadable.
        writer.integer(std::clamp<qint64>(shownUpTo->toMSecsSinceEpoch(), 0, kMaxMoment));
    }
    writer.raw(R"(,"reminders":[)");
    bool first = true;
    for (const PendingNotification &reminder : reminders) {
        if (!first)
            writer.character(',');
        first = false;
        writer.raw(R"({"id":)");
        writer.integer(reminder.id);
        writer.raw(R"(,"title":)");
        writer.string(reminder.title);
        writer.raw(R"(,"body":)");
        writer.string(reminder.body);
        writer.raw(R"(,"at":)");
        writer.integer(reminder.instant.toMSecsSinceEpoch());
        writer.raw(R"(,"memo":)");
        writer.string(reminder.payload);
        writer.character('}');
    }
    writer.raw("]}");
    return writer.take();
}

ReminderFile::Content ReminderFile::parseContent(QByteArrayView json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw FormatError("the reminder list is not a JSON object");
    const QJsonObject root = document.object();
    // A version that is missing, fractional or not a number becomes -1 and is refused as unknown.
    if (root.value(QLatin1String("version")).toInt(-1) != kVersion)
        throw FormatError("the reminder list has an unknown version");
    Content content;
    // Absent in files of earlier versions: nothing is known to have been shown.
    if (root.contains(QLatin1String("shownUpTo")))
        content.shownUpTo = QDateTime::fromMSecsSinceEpoch(requireInteger(root, "shownUpTo", kMaxMoment), Qt::UTC);
    const QJsonValue listValue = root.value(QLatin1String("reminders"));
    if (!listValue.isArray())
        throw FormatError("the reminder list has no list");
    const QJsonArray list = listValue.toArray();
    // Checked before reserve(), so an oversized list claims no memory for reminders.
    if (list.size() > kMaxReminders)
        throw FormatError("the reminder list is too long");
    QList<PendingNotification> &reminders = content.reminders;
    reminders.reserve(list.size());
    for (const QJsonValue &item : list) {
        if (!item.isObject())
            throw FormatError("a reminder is not a JSON object");
        const QJsonObject object = item.toObject();
        PendingNotification reminder;
        reminder.id = static_cast<int>(requireInteger(object, "id", kMaxId));
        reminder.title = requireString(object, "title");
        reminder.body = requireString(object, "body");
        reminder.instant = QDateTime::fromMSecsSinceEpoch(requireInteger(object, "at", kMaxMoment), Qt::UTC);
        reminder.payload = requireString(object, "memo");
        reminders.append(std::move(reminder));
    }
    return content;
}

QByteArray ReminderFile::seal(const QList<PendingNotification> &reminders, const SecretKey &key,
                              const std::optional<QDateTime> &shownUpTo)
{
    QByteArray plain = serialize(reminders, shownUpTo);
    QByteArray sealed = CryptoService::instance().encrypt(plain, key);
    wipe(plain);
    return sealed;
}

ReminderFile::Content ReminderFile::openContent(QByteArrayView sealed, const SecretKey &key)
{
    QByteArray plain = CryptoService::instance().decrypt(sealed, key);
    // Both ways out wipe the decrypted buffer, and the bare throw passes the parser's exception on
    // with its type unchanged.
    try {
        Content content = parseContent(plain);
        wipe(plain);
        return content;
    } catch (...) {
        wipe(plain);
        throw;
    }
}

ReminderFile::Content ReminderFile::readContent(const QString &path, const SecretKey &key)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("read"), path, file.errorString());
    if (file.size() > kMaxFileSize)
        throw FileError(QStringLiteral("read"), path, QStringLiteral("the file is too large"));
    // The file may have grown since its size was checked. Asking for one byte more than the limit
    // shows this: a file of exactly kMaxFileSize passes, while a longer one returns the extra byte
    // and is refused.
    const QByteArray sealed = file.read(kMaxFileSize + 1);
    if (sealed.size() > kMaxFileSize)
        throw FileError(QStringLiteral("read"), path, QStringLiteral("the file is too large"));
    return openContent(sealed, key);
}

void ReminderFile::write(const QString &path, const QList<PendingNotification> &reminders, const SecretKey &key,
                         const std::optional<QDateTime> &shownUpTo)
{
    // The list is sealed before the file function starts, so a failed encryption leaves the old
    // file as it was. The temporary name is fixed per path, so writes to one path must not
    // overlap.
    writeFileAtomically(path + QStringLiteral(".tmp"), path, seal(reminders, key, shownUpTo));
}

void ReminderFile::recordShown(const QString &path, const SecretKey &key, const QDateTime &moment)
{
    if (!QFile::exists(path))
        return; // the program took every reminder back meanwhile
    const Content content = readContent(path, key);
    // With 10:00 on record, a moment of 09:55 or 10:00 ends here without a write. A file without a
    // record goes on and gets its first one.
    if (content.shownUpTo && *content.shownUpTo >= moment)
        return;
    write(path, content.reminders, key, moment.toUTC());
}

} // namespace zevrin
