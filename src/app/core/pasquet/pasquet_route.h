#pragma once

#include <QByteArrayView>
#include <QString>

namespace zevrin {

// Which API operation a method and path name. Paths are compared exactly; an entry id is 36
// hexadecimal digits and hyphens, kept as sent (stored ids are compared case-sensitively later).
struct PasquetRoute
{
    enum class Kind
    {
        unlock,
        lock,
        keepalive,
        // GET "/api/session": whether the session is still open, without extending it.
        sessionCheck,
        list,
        create,
        readPassword,
        update,
        remove,
        other,
    };

    Kind kind = Kind::other;
    QString id; // for readPassword, update and remove

    [[nodiscard]] static PasquetRoute match(QByteArrayView method, QByteArrayView path);
};

} // namespace zevrin
