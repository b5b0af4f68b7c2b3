#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>

namespace zevrin {

// A 32-byte AES-256 key. Copies share one buffer; the bytes are wiped (OPENSSL_cleanse) when the
// last copy goes away, so dropping every SecretKey drops the secret from memory.
class SecretKey
{
public:
    static constexpr int kSize = 32;
    using Bytes = std::array<std::uint8_t, kSize>;

    // Throws std::invalid_argument unless exactly 32 bytes are given.
    [[nodiscard]] static SecretKey fromBytes(QByteArrayView bytes);

    [[nodiscard]] const Bytes &bytes() const { return *m_bytes; }
    // A copy of the raw bytes; the caller owns (and should wipe) it.
    [[nodiscard]] QByteArray keyBytes() const;

    friend bool operator==(const SecretKey &a, const SecretKey &b);

private:
    explicit SecretKey(std::shared_ptr<Bytes> bytes) : m_bytes(std::move(bytes)) {}
    std::shared_ptr<Bytes> m_bytes;
};

// Overwrites a byte array that held secret material.
void wipe(QByteArray &bytes);

} // namespace zevrin
