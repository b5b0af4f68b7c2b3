// The password check over a realistic vault of 10,000 memos: what the user waits for between
// opening "Password check" and seeing its counts (the view adds only the list it fills).
#include "core/password/password_check.h"
#include "support/realistic_vault.h"

#include <benchmark/benchmark.h>

using namespace zevrin;

namespace {

void BM_PasswordCheck(benchmark::State &state)
{
    const Vault vault = bench::makeRealisticVault(int(state.range(0)), 0, 30);
    const Timestamp now = Timestamp::fromLocal(QDate(2026, 1, 1), 0);
    int found = 0;
    for (auto _ : state) {
        const PasswordCheckReport report = PasswordCheck::run(vault.passwords, now);
        found = int(report.rows.size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["memos"] = double(vault.passwords.size());
    state.counters["rows"] = found;
}
BENCHMARK(BM_PasswordCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
