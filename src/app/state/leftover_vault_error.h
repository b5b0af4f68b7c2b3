#pragma once

#include "state/state_error.h"

namespace zevrin {

// Set-up refused: the data folder holds a vault file but no key file. A new key could never open
// that vault and the first save would replace it, so nothing is written; the user moves the file
// away (or restores its key file) first.
class LeftoverVaultError : public StateError
{
public:
    using StateError::StateError;
};

} // namespace zevrin
