// The vault document reader on arbitrary bytes: it either refuses them with FormatError or gives a
// vault that writes and reads back to the same records, and the byte writer agrees with the tree.
// Reading the bytes where they lie (zevrin::vaultFromJsonBuffer) gives the same vault or the same error.
#include "data/models/format_error.h"
#include "data/models/vault.h"
#include "data/models/vault_buffer_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using zevrin::Vault;
    const QByteArrayView bytes(data, qsizetype(size));
    // The same document through the tree parser and the same record rules.
    // (That parser stops at a NUL byte as if the input ended there; no JSON text holds one.)
    std::optional<Vault> viaTree;
    try {
        if (!bytes.contains('\0'))
            viaTree = Vault::fromJson(nlohmann::ordered_json::parse(bytes.begin(), bytes.end()));
    } catch (const nlohmann::ordered_json::exception &) {
    } catch (const zevrin::FormatError &) {
    }
    // The same bytes read where they lie, as a decrypted document is (room after the text).
    QByteArray roomy;
    roomy.reserve(bytes.size() + 64);
    roomy.append(bytes);
    std::optional<Vault> inPlace;
    std::string inPlaceError;
    try {
        inPlace = zevrin::vaultFromJsonBuffer(roomy);
    } catch (const zevrin::FormatError &error) {
        inPlaceError = error.what();
    }
    Vault vault;
    try {
        vault = Vault::fromJsonBytes(bytes);
    } catch (const zevrin::FormatError &error) {
        if (viaTree) {
            std::fprintf(stderr, "only the tree reader accepts this: %s\n", error.what());
            std::abort();
        }
        if (inPlace || inPlaceError != error.what()) {
            std::fprintf(stderr, "reading in place disagrees: %s\n", error.what());
            std::abort();
        }
        return 0;
    }
    if (!inPlace || !(*inPlace == vault)) {
        std::fprintf(stderr, "reading in place disagrees\n");
        std::abort();
    }
    if (!viaTree || !(*viaTree == vault)) {
        std::fprintf(stderr, "the readers disagree\n");
        std::abort();
    }
    const QByteArray written = vault.toJsonBytes();
    if (written != QByteArray::fromStdString(vault.toJson().dump()))
        std::abort();
    // A base word that is not to be stored is the one value that is dropped on purpose.
    Vault expected = vault;
    if (expected.passwordRule && !expected.passwordRule->storeBase)
        expected.passwordRule->base.clear();
    const Vault reread = Vault::fromJsonBytes(written);
    if (!(reread == expected) || reread.toJsonBytes() != written)
        std::abort();
    // The tree reader applies the same rules to the same document.
    if (!(Vault::fromJson(vault.toJson()) == expected))
        std::abort();
    return 0;
}
