// Feeds arbitrary bytes to the key-file reader. A damaged "keyfile.json" must end in FormatError
// and nothing else; whatever it accepts must survive being written and read back unchanged.
#include "core/crypto/keyfile.h"
#include "data/models/format_error.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zevrin::Keyfile keyfile;
    try {
        keyfile = zevrin::Keyfile::parse(QByteArrayView(data, static_cast<qsizetype>(size)));
    } catch (const zevrin::FormatError &) {
        return 0;
    }
    const zevrin::Keyfile again = zevrin::Keyfile::parse(keyfile.serialize());
    if (again.salt != keyfile.salt || again.wrappedKey != keyfile.wrappedKey || !(again.kdf == keyfile.kdf) ||
        again.hint.value_or(QString()) != keyfile.hint.value_or(QString()))
        std::abort();
    return 0;
}
