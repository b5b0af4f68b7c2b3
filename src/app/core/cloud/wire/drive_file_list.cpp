/*
 * Turns the service's JSON into a list of backup entries in one pass. A fault in the answer as a
 * whole throws, while a single unusable entry is skipped and the rest are kept.
 */
#include "core/cloud/wire/drive_file_list.h"

#include "base/error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace zevrin {

QList<DriveFileList::Entry> DriveFileList::parse(const QByteArray &json, const QDateTime &now)
{
    // Checked before parsing, so an oversized answer costs no parsing work.
    if (json.size() > kMaxReplyBytes)
        throw Error(QStringLiteral("The file list of Google Drive is too large"));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw Error(QStringLiteral("Google Drive sent an unreadable file list"));
    const QJsonValue files = document.object().value(QStringLiteral("files"));
    if (!files.isArray())
        throw Error(QStringLiteral("Google Drive sent an unreadable file list"));

    QList<Entry> entries;
    for (const QJsonValue &value : files.toArray()) {
        // A value that is not an object becomes an empty one here, has no id and is skipped below.
        const QJsonObject file = value.toObject();
        const QString id = file.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        const QString name = file.value(QStringLiteral("name")).toString();
        if (!name.endsWith(QStringLiteral(".zevrin")))
            continue;
        QDateTime modified =
            QDateTime::fromString(file.value(QStringLiteral("modifiedTime")).toString(), Qt::ISODateWithMs);
        // A time without a zone would be read as local time; the service's times are UTC.
        if (!modified.isValid() || modified.timeSpec() == Qt::LocalTime)
            modified = now.toUTC();
        // Times with an offset are converted: 12:00+02:00 is stored as 10:00 UTC.
        entries.append(Entry{.id = id, .name = name, .modifiedTime = modified.toUTC()});
    }
    return entries;
}

} // namespace zevrin
