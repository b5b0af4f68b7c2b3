#include "core/crypto/secret_key.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <stdexcept>

namespace zevrin {

namespace {
// The deleter is where a key's bytes leave memory: the last SecretKey copy wipes them.
void cleanseAndDelete(SecretKey::Bytes *bytes)
{
    OPENSSL_cleanse(bytes->data(), bytes->size());
    delete bytes;
}
} // namespace

SecretKey SecretKey::fromBytes(QByteArrayView bytes)
{
    if (bytes.size() != kSize)
        throw std::invalid_argument("A secret key must be exactly 32 bytes");
    std::shared_ptr<Bytes> buffer(new Bytes, cleanseAndDelete);
    std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.data()), kSize, buffer->begin());
    return SecretKey(std::move(buffer));
}

QByteArray SecretKey::keyBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(m_bytes->data()), kSize);
}

bool operator==(const SecretKey &a, const SecretKey &b)
{
    // Constant time, so comparing keys never leaks how many leading bytes matched.
    return a.m_bytes == b.m_bytes || CRYPTO_memcmp(a.m_bytes->data(), b.m_bytes->data(), SecretKey::kSize) == 0;
}

void wipe(QByteArray &bytes)
{
    // Only a buffer this array owns alone can be overwritten: data() on a shared (or raw) buffer
    // would detach and wipe a fresh copy instead, and writing through another owner's copy would
    // change bytes someone else still reads.
    if (bytes.isDetached() && !bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

} // namespace zevrin
