#pragma once

#include "data/models/vault.h"

namespace zevrin::test {

// A small vault that uses every field and the awkward corners of text: Korean, Japanese and
// Vietnamese, emoji outside the BMP, every control character, quotes and backslashes, empty texts,
// empty and missing values, extreme numbers, microsecond timestamps.
// With `loneSurrogates` some texts also hold unpaired UTF-16 surrogates (they have no UTF-8 form,
// so such a vault does not read back equal).
[[nodiscard]] Vault makeRichVault(bool loneSurrogates = false);

} // namespace zevrin::test
