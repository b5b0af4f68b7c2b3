#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zevrin {

// The answer of the Drive file list ("files" with id, name, modifiedTime), read as outside input:
// only backup files (names ending in ".zevrin") are kept, in the service's order.
class DriveFileList
{
public:
    struct Entry
    {
        QString id;
        QString name;
        QDateTime modifiedTime; // UTC; `now` when the service gave none or an unreadable one
    };

    // The largest answer read; a page of 200 files is far below it.
    static constexpr qsizetype kMaxReplyBytes = 4 * 1024 * 1024;

    // Throws Error when the answer is not a JSON object with a "files" array. Entries without a
    // usable id are skipped: nothing could be fetched or deleted through them.
    [[nodiscard]] static QList<Entry> parse(const QByteArray &json, const QDateTime &now);
};

} // namespace zevrin
