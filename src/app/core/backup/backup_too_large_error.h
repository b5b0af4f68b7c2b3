#pragma once

#include "base/error.h"

#include <QString>
#include <QtGlobal>

namespace zevrin {

// The vault document is larger than any backup reader accepts. Refused before a byte is written:
// a backup that can never be restored must not pass for one (and must not make the daily
// rotation delete the older backups that still restore).
class BackupTooLargeError : public Error
{
public:
    BackupTooLargeError(qsizetype documentBytes, qsizetype limitBytes)
        : Error(QStringLiteral("The vault is too large for a backup: its text takes %1 MiB, a backup holds at most "
                               "%2 MiB")
                    .arg((documentBytes + (1 << 20) - 1) >> 20)
                    .arg(limitBytes >> 20)),
          m_documentBytes(documentBytes)
    {}
    [[nodiscard]] qsizetype documentBytes() const { return m_documentBytes; }

private:
    qsizetype m_documentBytes;
};

} // namespace zevrin
