#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace zevrin {

// What an attempt to open the vault with the master password came to. Only `wrongPassword`
// counts toward the shared unlock throttle; the reset offer is for forgotten passwords alone.
enum class UnlockOutcome
{
    opened,
    wrongPassword,
    // Refused without trying: earlier wrong passwords still make the user wait.
    throttled,
    // "keyfile.json" is gone although the vault was set up.
    keyFileMissing,
    // "keyfile.json" cannot be read or parsed; the password was never checked.
    keyFileDamaged,
    // The password was right but "vault.enc" does not read or decrypt with the key it unwrapped.
    vaultDamaged,
    // The vault was locked (or reset) while it was being opened; nothing failed.
    interrupted,
};

struct UnlockResult
{
    UnlockOutcome outcome = UnlockOutcome::wrongPassword;
    // While throttled (also right after the wrong password that started the wait): the time left.
    std::optional<std::chrono::milliseconds> retryAfter;
    // For damaged files: what failed, in the system's words (a path and a reason, never a secret).
    QString detail;

    [[nodiscard]] bool opened() const { return outcome == UnlockOutcome::opened; }
};

} // namespace zevrin
