// Filtering and sorting the memo list as the user types into its search field: every keystroke
// runs applyEntryQuery over the whole vault (there is no index).
#include "core/util/entry_query.h"

#include "support/realistic_vault.h"

#include <benchmark/benchmark.h>

using namespace zevrin;

namespace {

const Vault &vault()
{
    static const Vault filled = bench::makeRealisticVault(10'000, 0, 20250301);
    return filled;
}

const QList<PasswordEntry> &memos()
{
    return vault().passwords;
}

// The memo list's search field, typed one character at a time.
const QStringList &keystrokes()
{
    static const QStringList list{QStringLiteral("r"),         QStringLiteral("re"),        QStringLiteral("rec"),
                                  QStringLiteral("reco"),      QStringLiteral("recov"),     QStringLiteral("recovery"),
                                  QStringLiteral("recovery "), QStringLiteral("recovery c")};
    return list;
}

void runQuery(benchmark::State &state, const QString &query, EntrySort sort,
              const std::optional<QString> &category = std::nullopt)
{
    const QList<PasswordEntry> &items = memos();
    const EntryAccessors<PasswordEntry> accessors = memoAccessors();
    qsizetype kept = 0;
    for (auto _ : state) {
        const QList<PasswordEntry> result = applyEntryQuery(items, query, sort, accessors, category);
        kept = result.size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
}

void BM_Keystroke(benchmark::State &state)
{
    runQuery(state, keystrokes().at(state.range(0)), EntrySort::updatedDesc);
}
BENCHMARK(BM_Keystroke)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_KoreanQuery(benchmark::State &state)
{
    runQuery(state, QStringLiteral("비밀번호"), EntrySort::updatedDesc);
}
BENCHMARK(BM_KoreanQuery)->Unit(benchmark::kMillisecond);

void BM_TagQuery(benchmark::State &state)
{
    runQuery(state, QStringLiteral("#work"), EntrySort::updatedDesc);
}
BENCHMARK(BM_TagQuery)->Unit(benchmark::kMillisecond);

void BM_CategoryFilter(benchmark::State &state)
{
    runQuery(state, QStringLiteral("re"), EntrySort::updatedDesc, vault().categories.at(0).id);
}
BENCHMARK(BM_CategoryFilter)->Unit(benchmark::kMillisecond);

// An empty query keeps every memo, so the sort works on all 10,000.
void BM_Sort(benchmark::State &state)
{
    runQuery(state, QString(), static_cast<EntrySort>(state.range(0)));
}
BENCHMARK(BM_Sort)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
