#pragma once

#include "base/error.h"

#include <QString>

#include <exception>
#include <string>

namespace zevrin {

// A file that cannot be read as a backup at all, or one that is not a Zevrin backup. The two
// messages are fixed texts, the same in every interface language; what() gives
// "InvalidBackupException: " followed by the message.
class InvalidBackupException : public Error
{
public:
    static inline const QString kUnreadable = QStringLiteral("파일을 읽을 수 없습니다");
    static inline const QString kForeign = QStringLiteral("Zevrin 백업 파일이 아닙니다");

    explicit InvalidBackupException(const QString &message)
        : Error(message, "InvalidBackupException: " + message.toStdString())
    {}
};

} // namespace zevrin
