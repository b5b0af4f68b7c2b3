// Feeds arbitrary bytes to the reminder agent's file reader, both as the sealed file and as the
// list inside it. A damaged or foreign file must end in DecryptionException or FormatError and
// nothing else; whatever the list reader accepts must survive being written and read back.
#include "core/crypto/decryption_exception.h"
#include "core/crypto/secret_key.h"
#include "core/notifications/reminder_file.h"
#include "data/models/format_error.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool same(const QList<zevrin::PendingNotification> &a, const QList<zevrin::PendingNotification> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].title != b[i].title || a[i].body != b[i].body || a[i].instant != b[i].instant ||
            a[i].payload != b[i].payload)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const zevrin::SecretKey key = zevrin::SecretKey::fromBytes(
        QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        (void)zevrin::ReminderFile::open(bytes, key);
    } catch (const zevrin::DecryptionException &) {
    } catch (const zevrin::FormatError &) {
    }
    try {
        const zevrin::ReminderFile::Content content = zevrin::ReminderFile::parseContent(bytes);
        const zevrin::ReminderFile::Content again =
            zevrin::ReminderFile::parseContent(zevrin::ReminderFile::serialize(content.reminders, content.shownUpTo));
        if (!same(again.reminders, content.reminders) || again.shownUpTo != content.shownUpTo)
            std::abort();
    } catch (const zevrin::FormatError &) {
    }
    return 0;
}
