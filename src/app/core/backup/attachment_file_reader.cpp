/*
 * Decrypts one stored attachment in a single pass: the nonce and tag at the front set up the
 * cipher, the rest goes through it in pieces to the caller's callback, and the tag is checked
 * last.
 */
#include "core/backup/attachment_file_reader.h"

#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/gcm_stream_cipher.h"
#include "core/storage/file_error.h"

#include <QFile>

namespace zevrin {

bool AttachmentFileReader::read(const QString &path, const SecretKey &key,
                                const std::function<void(QByteArrayView)> &emit)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read"), path, file.errorString());
    // A file of exactly this size holds an empty attachment: it passes here, emits nothing and
    // still has its tag verified.
    const QByteArray head = file.read(CryptoService::kEnvelopeOverhead);
    if (head.size() < CryptoService::kEnvelopeOverhead)
        throw DecryptionException(QStringLiteral("Ciphertext too short"));
    GcmStreamCipher cipher =
        GcmStreamCipher::decryptor(key, head.first(CryptoService::kNonceSize), head.sliced(CryptoService::kNonceSize));
    QByteArray in(1024 * 1024, Qt::Uninitialized);
    QByteArray out;
    for (;;) {
        const qint64 n = file.read(in.data(), in.size());
        if (n < 0)
            throw FileError(QStringLiteral("Cannot read"), path, file.errorString());
        if (n == 0)
            break;
        // The one output buffer is reused for each piece, so `emit` must use or copy the bytes
        // before it returns.
        out.clear();
        cipher.update(QByteArrayView(in.constData(), n), out);
        emit(out);
    }
    if (!cipher.finishDecryption())
        throw DecryptionException(QStringLiteral("Wrong password or corrupted data"));
    return true;
}

} // namespace zevrin
