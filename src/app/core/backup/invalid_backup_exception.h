#pragma once

#include <QString>

#include <exception>
#include <string>

namespace zevrin {

// A file that cannot be read as a backup at all, or one that is not a Zevrin backup. The two
// messages are fixed texts, the same in every interface language; what() gives
// "InvalidBackupException: " followed by the message.
class InvalidBackupException : public std::exception
{
public:
    static inline const QString kUnreadable = QStringLiteral("파일을 읽을 수 없습니다");
    static inline const QString kForeign = QStringLiteral("Zevrin 백업 파일이 아닙니다");

    explicit InvalidBackupException(QString message);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace zevrin
