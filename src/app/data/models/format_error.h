#pragma once

#include <stdexcept>
#include <string>

namespace zevrin {

// A stored document (vault JSON, key file, backup) that does not have the expected shape:
// a missing required key, a value of the wrong JSON type, an unknown enumeration name,
// a malformed timestamp or bytes that are not UTF-8 / not JSON.
class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const std::string &message) : std::runtime_error(message) {}
};

} // namespace zevrin
