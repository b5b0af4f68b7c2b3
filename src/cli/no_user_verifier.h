#pragma once

#include "ports/user_verifier.h"

namespace zevrin::cli {

// The tool unlocks with the master password only.
class NoUserVerifier final : public UserVerifier
{
public:
    [[nodiscard]] QCoro::Task<bool> isAvailable() override { co_return false; }
    [[nodiscard]] QCoro::Task<bool> verify(QString) override { co_return false; }
};

} // namespace zevrin::cli
