#pragma once

#include <QString>

#include <exception>
#include <string>

namespace zevrin {

// The base of Zevrin's own failures: a message for the user or the caller, as text (message())
// and, for std::exception's sake, as UTF-8 (what()). Catching Error catches every failure the
// program raises on purpose; anything else is a fault of a library or of the program.
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}
    // For errors whose what() carries more than the message, such as the type's name.
    Error(QString message, std::string what) : m_message(std::move(message)), m_what(std::move(what)) {}

    [[nodiscard]] const QString &message() const noexcept { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace zevrin
