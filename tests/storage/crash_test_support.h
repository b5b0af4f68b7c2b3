#pragma once

#include "core/crypto/secret_key.h"
#include "data/models/vault.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

// Shared by the crash writer and the test that kills it: which vault belongs to save number n.
namespace zevrin::crashtest {

inline SecretKey key()
{
    return SecretKey::fromBytes(QByteArrayLiteral("crash-safety test key, 32 bytes!"));
}

// State n has n % 40 + 1 memos, so a file mixing two states would not pass for either.
inline int memoCount(int state)
{
    return state % 40 + 1;
}

inline QString title(int state)
{
    return QStringLiteral("state %1").arg(state);
}

// The save number a vault holds, or none when it is not a vault of this test.
inline std::optional<int> stateOf(const Vault &vault)
{
    if (vault.passwords.isEmpty())
        return 0;
    static const QRegularExpression pattern(QStringLiteral("^state (\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(vault.passwords.first().title);
    if (!match.hasMatch())
        return std::nullopt;
    const int state = match.captured(1).toInt();
    if (vault.passwords.size() != memoCount(state))
        return std::nullopt;
    return state;
}

} // namespace zevrin::crashtest
