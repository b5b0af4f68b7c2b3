#pragma once

#include "base/error.h"

#include <stdexcept>

namespace zevrin {

// Bytes that are not one well-formed JSON text in strict UTF-8.
class JsonSyntaxError : public Error
{
public:
    explicit JsonSyntaxError(const std::string &what) : Error(QString::fromStdString(what)) {}
};

} // namespace zevrin
