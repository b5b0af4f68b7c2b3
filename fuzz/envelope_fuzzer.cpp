// Decrypts arbitrary bytes as an envelope under a fixed key, from a copy and where they lie. Whatever
// the bytes, the only way out other than a plaintext is DecryptionException, and both ways must
// agree; anything else (another exception, a crash, a read past the input) is a bug.
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const zevrin::SecretKey key = zevrin::SecretKey::fromBytes(
        QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
    const QByteArrayView envelope(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray inPlace = envelope.toByteArray();
    bool inPlaceOpened = false;
    try {
        zevrin::CryptoService::instance().decryptInPlace(inPlace, key);
        inPlaceOpened = true;
    } catch (const zevrin::DecryptionException &) {
        // An envelope that does not open leaves nothing behind.
        if (!inPlace.isEmpty())
            std::abort();
    }
    try {
        const QByteArray plaintext = zevrin::CryptoService::instance().decrypt(envelope, key);
        // Forging a tag by chance is out of reach; only seeds sealed under this key may open.
        if (plaintext.size() != envelope.size() - zevrin::CryptoService::kEnvelopeOverhead)
            std::abort();
        if (!inPlaceOpened || inPlace != plaintext)
            std::abort();
    } catch (const zevrin::DecryptionException &) {
        if (inPlaceOpened)
            std::abort();
    }
    return 0;
}
