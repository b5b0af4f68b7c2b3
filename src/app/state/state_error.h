#pragma once

#include "base/error.h"

#include <QString>

#include <string>

namespace zevrin {

// An operation asked for in a state that does not allow it (for instance a change of the vault
// while it is locked). The message says what was refused.
class StateError : public Error
{
public:
    explicit StateError(const char *message) : Error(QString::fromUtf8(message)) {}
    explicit StateError(const std::string &message) : Error(QString::fromStdString(message)) {}
    explicit StateError(QString message) : Error(std::move(message)) {}
};

} // namespace zevrin
