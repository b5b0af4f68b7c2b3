// What a user waits for in the crypto layer: one password derivation at the default cost (every
// unlock, password change and backup), and sealing / opening a whole file in memory.
#include "core/crypto/crypto_service.h"

#include <benchmark/benchmark.h>

using zevrin::CryptoService;
using zevrin::KdfParams;

namespace {

void BM_DeriveKeyDefaultParams(benchmark::State &state)
{
    const auto &crypto = CryptoService::instance();
    const QByteArray salt("somesaltsomesalt");
    const QString password = QStringLiteral("password");
    for (auto _ : state)
        benchmark::DoNotOptimize(crypto.deriveKeyBlocking(KdfParams{}, password, salt));
}
BENCHMARK(BM_DeriveKeyDefaultParams)->Unit(benchmark::kMillisecond);

void BM_Encrypt(benchmark::State &state)
{
    const auto &crypto = CryptoService::instance();
    const auto key = crypto.newDataKey();
    const QByteArray plaintext(state.range(0), '\x5a');
    for (auto _ : state)
        benchmark::DoNotOptimize(crypto.encrypt(plaintext, key));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Encrypt)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

void BM_Decrypt(benchmark::State &state)
{
    const auto &crypto = CryptoService::instance();
    const auto key = crypto.newDataKey();
    const QByteArray envelope = crypto.encrypt(QByteArray(state.range(0), '\x5a'), key);
    for (auto _ : state)
        benchmark::DoNotOptimize(crypto.decrypt(envelope, key));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Decrypt)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
