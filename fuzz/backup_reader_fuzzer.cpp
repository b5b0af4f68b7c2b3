// The backup reader on arbitrary bytes. The first byte chooses what the rest is:
//   0: a whole backup file (the outer object and its checks, the payload under a fixed key);
//   1: the encrypted content, sealed under a fixed key so the reading goes through the decryption
//      into the content reader (vault document, attachments, Base64).
// Either way the reader gives a result or one of its documented errors, and attachment ids that
// reach the sink are plain file names.
#include "core/backup/backup_service.h"
#include "core/backup/invalid_backup_exception.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/storage/app_paths.h"
#include "data/models/format_error.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace zevrin;

namespace {

class CheckingSink : public AttachmentSink
{
public:
    void begin(const QString &id) override
    {
        if (!AppPaths::isSafeAttachmentId(id) || open)
            std::abort();
        open = true;
    }
    void write(QByteArrayView) override
    {
        if (!open)
            std::abort();
    }
    void end() override
    {
        if (!open)
            std::abort();
        open = false;
    }
    bool open = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const BackupService service(CryptoService::instance());
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QByteArray file = rest;
    static const SecretKey key = SecretKey::fromBytes(QByteArray(32, '\x5a'));
    if (data[0] == 1) {
        const QByteArray payload = CryptoService::instance().encrypt(rest, key).toBase64();
        file =
            R"({"format":"zevrin-backup","kdf":{"memory":19456,"iterations":3,"parallelism":1},"salt":"AAAAAAAAAAAAAAAAAAAAAA==","payload":")" +
            payload + "\"}";
    }
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    try {
        const BackupHeader header = service.readHeader(device);
        // Also for a whole file: the header may leave the payload and the members after it to
        // this reading (under the wrong key, which is told only after they were read).
        CheckingSink sink;
        (void)service.readPayload(device, header, key, &sink);
    } catch (const InvalidBackupException &) {
    } catch (const FormatError &) {
    } catch (const DecryptionException &) {
    }
    return 0;
}
