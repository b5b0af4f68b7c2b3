// Unlocking and saving a 10,000-memo vault through the vault controller, as the unlock screen and
// the memo editor do it, against the key derivation alone.
//   bench_vault_controller --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// The programs clear freed memory (mallopt M_PERTURB); MALLOC_PERTURB_=165 in the environment
// measures the same allocator setting.
// CPU time is the time the calling (interface) thread itself spends; derivation, decryption,
// parsing and the file write run on worker threads while it waits.
#include "base/blocking_wait.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/storage/vault_store.h"
#include "core/util/clock.h"
#include "ports/preferences_store.h"
#include "ports/secure_store.h"
#include "ports/user_verifier.h"
#include "state/vault_controller.h"
#include "support/bench_stores.h"
#include "support/realistic_vault.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <exception>
#include <optional>

using namespace zevrin;

using namespace zevrin::bench;

namespace {

const QString kPassword = QStringLiteral("a long master password");

// Runs a task on a local event loop (the worker results arrive through it) and rethrows its error.
template <typename T> T run(QCoro::Task<T> &&task)
{
    return blockingWait(std::move(task));
}

// The controller with its shared state in reach, to write the starting vault under its key.
class BenchController : public VaultController
{
public:
    using VaultController::state;
    using VaultController::VaultController;
};

// A data folder holding the key file and a 10,000-memo vault, and a controller on it.
struct Installation
{
    QTemporaryDir home;
    MemorySecureStore secureStore;
    NoPreferences preferences;
    NoVerifier verifier;
    BiometricService biometric{verifier};
    std::unique_ptr<BenchController> controller;
    Vault vault;

    explicit Installation(int memos)
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        AppPaths::resetForTests();
        controller = std::make_unique<BenchController>(VaultController::Services{
            .crypto = CryptoService::instance(),
            .secureStore = secureStore,
            .preferences = preferences,
            .biometric = biometric,
            .clock = Clock::system(),
        });
        run(controller->bootstrap());
        run(controller->setupMasterPassword(kPassword, QString()));
        vault = bench::makeRealisticVault(memos, memos / 20, 20250301);
        VaultStore(CryptoService::instance(), AppPaths::vaultFile()).save(vault, controller->state().requireKey());
        controller->lock();
    }
};

void BM_DerivationAlone(benchmark::State &state)
{
    const CryptoService &crypto = CryptoService::instance();
    const QByteArray salt = crypto.newSalt();
    for (auto _ : state)
        benchmark::DoNotOptimize(crypto.deriveKeyBlocking(KdfParams{}, kPassword, salt));
}
BENCHMARK(BM_DerivationAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same derivation the way the controller runs it: on a worker, awaited on the event loop.
void BM_DerivationOnWorker(benchmark::State &state)
{
    const CryptoService &crypto = CryptoService::instance();
    const QByteArray salt = crypto.newSalt();
    for (auto _ : state)
        benchmark::DoNotOptimize(run(crypto.deriveKey(KdfParams{}, kPassword, salt)));
}
BENCHMARK(BM_DerivationOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnlockWithPassword(benchmark::State &state)
{
    Installation installation(int(state.range(0)));
    VaultController &controller = *installation.controller;
    for (auto _ : state) {
        if (!run(controller.unlockWithPassword(kPassword)).opened())
            state.SkipWithError("unlock failed");
        state.PauseTiming();
        controller.lock();
        // The closed vault's memory goes with the deferred deletions of the finished waits; in the
        // program the event loop runs them at once, so they belong to locking, not to the next unlock.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnlockWithPassword)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAfterOneEdit(benchmark::State &state)
{
    Installation installation(int(state.range(0)));
    VaultController &controller = *installation.controller;
    run(controller.unlockWithPassword(kPassword));
    PasswordEntry memo = controller.vault().passwords.at(controller.vault().passwords.size() / 2);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PasswordEntryChanges changes;
        changes.note = QStringLiteral("edited %1").arg(++round);
        memo = memo.copyWith(changes, Timestamp::now());
        state.ResumeTiming();
        run(controller.upsertPassword(memo));
    }
}
BENCHMARK(BM_SaveAfterOneEdit)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
