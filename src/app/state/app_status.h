/*
 * The states of the vault; only unlocked counts as open.
 */
#pragma once

namespace zevrin {

enum class AppStatus
{
    loading,
    needsSetup,
    locked,
    unlocked
};

} // namespace zevrin
