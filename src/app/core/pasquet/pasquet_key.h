#pragma once

#include "base/error.h"
#include "core/crypto/secret_key.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace zevrin {

// A browser session's data key as the vault operations see it: it can be ended (the session was
// locked, expired or the server stopped) while an operation waits for its turn, and an operation
// that asks for it after that fails instead of touching the vault.
class PasquetKey
{
public:
    using Holder = std::shared_ptr<const std::optional<SecretKey>>;

    explicit PasquetKey(Holder holder) : m_holder(std::move(holder)) {}
    [[nodiscard]] static PasquetKey of(SecretKey key)
    {
        return PasquetKey(std::make_shared<const std::optional<SecretKey>>(std::move(key)));
    }

    [[nodiscard]] bool isValid() const { return m_holder && m_holder->has_value(); }
    // Throws std::runtime_error when the session has ended.
    [[nodiscard]] SecretKey require() const
    {
        if (!isValid())
            throw Error(QStringLiteral("The browser session has ended"));
        return **m_holder;
    }

private:
    Holder m_holder;
};

} // namespace zevrin
