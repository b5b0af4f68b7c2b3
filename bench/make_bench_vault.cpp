// Writes a data folder holding a realistic vault, for measuring the programs on it from outside:
//   make_bench_vault <folder> <memos>      (master password "a long master password")
//   XDG_DATA_HOME=<folder> zevrin-cli ls <<< 'a long master password'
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
#include <QHash>
#include <QTextStream>

#include <optional>

using namespace zevrin;

using namespace zevrin::bench;

namespace {

// Makes the inherited state() callable from main, which writes the vault file itself and needs the
// controller's key for that. The inherited constructors keep it interchangeable with the plain
// controller.
class WritingController : public VaultController
{
public:
    using VaultController::state;
    using VaultController::VaultController;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool countOk = false;
    // value() gives an empty string when the argument is missing, so the conversion fails and the
    // usage text follows.
    const int memos = arguments.value(2).toInt(&countOk);
    if (arguments.size() != 3 || !countOk || memos < 0) {
        QTextStream(stderr) << "usage: make_bench_vault <folder> <memos>\n";
        return 2;
    }
    // The folder must be in the environment before the paths are reset and the controller starts,
    // so the vault lands there.
    qputenv("XDG_DATA_HOME", arguments.at(1).toUtf8());
    AppPaths::resetForTests();
    MemorySecureStore secureStore;
    NoPreferences preferences;
    NoVerifier verifier;
    BiometricService biometric{verifier};
    WritingController controller(VaultController::Services{
        .crypto = CryptoService::instance(),
        .secureStore = secureStore,
        .preferences = preferences,
        .biometric = biometric,
        .clock = Clock::system(),
    });
    try {
        blockingWait(controller.bootstrap());
        blockingWait(controller.setupMasterPassword(QStringLiteral("a long master password"), QString()));
        const Vault vault = bench::makeRealisticVault(memos, memos / 20, 20250301);
        // Only the set-up above makes a key available, so this save must follow it. With 10,000
        // memos the generator's second argument is 500; below 20 memos it is 0.
        VaultStore(CryptoService::instance(), AppPaths::vaultFile()).save(vault, controller.state().requireKey());
    } catch (const std::exception &error) {
        QTextStream(stderr) << "make_bench_vault: " << error.what() << '\n';
        return 1;
    }
    // Locking comes after the save, because requireKey() needs the open vault. The path alone goes
    // to stdout and errors to stderr, so a script can capture it.
    controller.lock();
    QTextStream(stdout) << AppPaths::vaultFile() << '\n';
    return 0;
}
