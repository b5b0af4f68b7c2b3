#pragma once

#include <stdexcept>

namespace zevrin {

// Bytes that are not one well-formed JSON text in strict UTF-8.
class JsonSyntaxError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace zevrin
