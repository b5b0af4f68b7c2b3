// Restores a backup into the vault of a data folder and parks after the n-th durable step of the
// restore, so the crash test can kill it exactly there.
//   restore_crash_child DATA_DIR BACKUP MASTER_PASSWORD BACKUP_PASSWORD STOP_AT
#include "base/blocking_wait.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/util/clock.h"
#include "state/state_test_support.h"
#include "state/vault_backup.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/inspectable_controller.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace zevrin;
using namespace zevrin::testing;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 2;
    AppPaths::setRootOverride(args[1]);
    const int stopAt = args[5].toInt();

    FakeSecureStore secureStore;
    FakePreferencesStore preferences;
    FakeUserVerifier verifier;
    BiometricService biometric(verifier);
    testing::InspectableController controller(VaultController::Services{
        .crypto = CryptoService::instance(),
        .secureStore = secureStore,
        .preferences = preferences,
        .biometric = biometric,
        .clock = Clock::system(),
    });
    blockingWait(controller.bootstrap());
    if (!blockingWait(controller.unlockWithPassword(args[3])).opened())
        return 3;

    std::atomic<int> steps = 0;
    VaultBackup::setProgressObserverForTests([&steps, stopAt](const QString &step) {
        std::printf("step %s\n", qPrintable(step));
        if (++steps == stopAt) {
            std::printf("parked\n");
            std::fflush(stdout);
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        }
        std::fflush(stdout);
    });
    blockingWait(controller.restoreBackupFile(args[2], args[4]));
    std::printf("done %d\n", steps.load());
    std::fflush(stdout);
    return 0;
}
