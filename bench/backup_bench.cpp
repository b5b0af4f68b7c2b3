// A backup of the realistic 10,000-memo vault with 200 MB of attachments, written to a file and
// restored from it, and the import of a 10,000-row CSV file (parse and save).
//   bench_backup --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// "peak_MiB" is the process's peak resident memory during the step (VmHWM, reset before it).
#include "base/blocking_wait.h"
#include "core/backup/backup_service.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/importer/csv_memo_importer.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/storage/vault_store.h"
#include "core/util/clock.h"
#include "ports/preferences_store.h"
#include "ports/secure_store.h"
#include "ports/user_verifier.h"
#include "state/vault_controller.h"
#include "support/bench_stores.h"
#include "support/realistic_vault.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

using namespace zevrin;

using namespace zevrin::bench;

namespace {

constexpr qint64 kAttachmentBytes = 200LL * 1000 * 1000;

const QString kPassword = QStringLiteral("a long master password");

// Runs a task on a local event loop (the worker results arrive through it) and rethrows its error.
template <typename T> T run(QCoro::Task<T> &&task)
{
    return blockingWait(std::move(task));
}

// The controller with its shared state in reach, to write the starting files under its key.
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
        // 200 MB of attachments spread over the attachment ids the vault refers to.
        const QStringList ids = BackupService::gatheringOrder(vault);
        const qint64 each = kAttachmentBytes / qMax<qsizetype>(1, ids.size());
        QByteArray bytes(each, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 2654435761u >> 13);
        for (const QString &id : ids)
            controller->state().attachmentStore().writeEncrypted(id, bytes, controller->state().requireKey());
        attachmentCount = int(ids.size());
        VaultStore(CryptoService::instance(), AppPaths::vaultFile()).save(vault, controller->state().requireKey());
        // The controller still holds the empty vault of its set-up: open the one just written.
        controller->lock();
        if (!run(controller->unlockWithPassword(kPassword)).opened() ||
            controller->vault().passwords.size() != vault.passwords.size())
            qFatal("The benchmark vault did not open");
    }
    int attachmentCount = 0;
};

// Resets the peak resident size of this process (Linux) so the next reading covers one step.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

double peakMiB()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void BM_ExportToFile(benchmark::State &state)
{
    Installation installation(10'000);
    VaultController &controller = *installation.controller;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("b.zevrin"));
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        run(controller.exportBackupTo(kPassword, path));
        peak = std::max(peak, peakMiB());
    }
    if (QFileInfo(path).size() < kAttachmentBytes)
        state.SkipWithError("attachments missing from the backup");
    state.counters["peak_MiB"] = peak;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["attachments"] = installation.attachmentCount;
}
BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The backup of the vault restored into that vault; with `nothingStored`, where none of its
// attachments is stored yet (a vault whose files were lost, or a set-up on a new computer), so
// every attachment is written, flushed and renamed.
void restoreFromFile(benchmark::State &state, bool nothingStored)
{
    Installation installation(10'000);
    VaultController &controller = *installation.controller;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("b.zevrin"));
    run(controller.exportBackupTo(kPassword, path));
    double peak = 0;
    for (auto _ : state) {
        if (nothingStored) {
            state.PauseTiming();
            QDir folder(AppPaths::attachmentsDir());
            for (const QString &name : folder.entryList(QDir::Files))
                folder.remove(name);
            state.ResumeTiming();
        }
        resetPeak();
        run(controller.restoreBackupFile(path, kPassword));
        peak = std::max(peak, peakMiB());
    }
    if (controller.vault().passwords.size() != installation.vault.passwords.size())
        state.SkipWithError("memos lost in the restore");
    else if (nothingStored &&
             QDir(AppPaths::attachmentsDir()).entryList(QDir::Files).size() != installation.attachmentCount)
        state.SkipWithError("attachments lost in the restore");
    state.counters["peak_MiB"] = peak;
}

void BM_RestoreFromFile(benchmark::State &state)
{
    restoreFromFile(state, false);
}
BENCHMARK(BM_RestoreFromFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RestoreFromFileNothingStored(benchmark::State &state)
{
    restoreFromFile(state, true);
}
BENCHMARK(BM_RestoreFromFileNothingStored)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

QByteArray csvRows(int rows)
{
    QByteArray csv = QStringLiteral("제목,내용,비밀번호,날짜(월/일),연도,생일/반복/만기,양력/음력\n").toUtf8();
    for (int i = 0; i < rows; ++i) {
        csv += QStringLiteral("사이트 %1,\"메모 %1, 두 줄\n#태그\",pw%1!,%2/%3,%4,%5,%6\n")
                   .arg(i)
                   .arg(i % 12 + 1)
                   .arg(i % 28 + 1)
                   .arg(1950 + i % 70)
                   .arg(i % 3 == 0 ? QStringLiteral("birthday") : QStringLiteral("anniversary"))
                   .arg(i % 2 ? QStringLiteral("solar") : QStringLiteral("lunar"))
                   .toUtf8();
    }
    return csv;
}

// Parse and save, as the import does after the confirmation: the vault already holds 10,000 memos.
void BM_ImportCsv(benchmark::State &state)
{
    Installation installation(10'000);
    VaultController &controller = *installation.controller;
    const QByteArray csv = csvRows(int(state.range(0)));
    for (auto _ : state) {
        const ImportReport report = CsvMemoImporter::parse(csv, Timestamp::now());
        if (report.memos.size() != state.range(0))
            state.SkipWithError("rows lost");
        run(controller.importPasswords(report.memos));
    }
}
BENCHMARK(BM_ImportCsv)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
