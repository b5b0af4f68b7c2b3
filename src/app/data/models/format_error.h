#pragma once

#include "base/error.h"

#include <QString>

#include <string>

namespace zevrin {

// A stored document (vault JSON, key file, backup) that does not have the expected shape:
// a missing required key, a value of the wrong JSON type, an unknown enumeration name,
// a malformed timestamp or bytes that are not UTF-8 / not JSON.
class FormatError : public Error
{
public:
    explicit FormatError(const char *message) : Error(QString::fromUtf8(message)) {}
    explicit FormatError(const std::string &message) : Error(QString::fromStdString(message)) {}
    explicit FormatError(QString message) : Error(std::move(message)) {}
};

} // namespace zevrin
