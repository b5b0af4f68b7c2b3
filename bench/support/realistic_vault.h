#pragma once

#include "data/models/vault.h"

namespace zevrin::bench {

// A vault that looks like a real user's: memos for web sites with login ids and passwords, notes of a
// few lines in English and Korean with hashtags, some event dates, categories, a few attachments and
// some change history; archive entries with scanned documents. The same seed gives the same vault
// on every machine (ids and timestamps included), so figures from different runs compare.
[[nodiscard]] Vault makeRealisticVault(int memoCount, int archiveCount, unsigned seed);

} // namespace zevrin::bench
