#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <openssl/err.h>

#include "base/error.h"
#include <stdexcept>
#include <string>

// What the AES-256-GCM code shares around OpenSSL's EVP calls: the piece size, the error text and
// the byte-pointer casts.
namespace zevrin::evp {

// EVP update calls take an int length; whole files can be larger, so they go through in pieces.
inline constexpr qsizetype kMaxChunk = qsizetype(1) << 30;

// Throws with the failed step and OpenSSL's reason, and clears OpenSSL's error queue.
[[noreturn]] inline void throwCipherError(const char *step)
{
    std::string message = std::string("AES-256-GCM ") + step + " failed";
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += ": ";
        message += reason;
    }
    ERR_clear_error();
    throw Error(QString::fromStdString(message));
}

inline const unsigned char *bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char *>(view.data());
}

inline unsigned char *bytes(QByteArray &array)
{
    return reinterpret_cast<unsigned char *>(array.data());
}

} // namespace zevrin::evp
