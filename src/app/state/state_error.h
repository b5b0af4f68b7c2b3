#pragma once

#include <stdexcept>

namespace zevrin {

// An operation asked for in a state that does not allow it (for instance a change of the vault
// while it is locked). The message says what was refused.
class StateError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace zevrin
