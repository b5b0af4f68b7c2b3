#pragma once

#include <QString>

#include <exception>
#include <string>

namespace zevrin {

// The one error by which every caller recognises a wrong password (or damaged ciphertext: the two
// cannot be told apart). what() gives "DecryptionException: " followed by the message.
class DecryptionException : public std::exception
{
public:
    explicit DecryptionException(QString message);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace zevrin
