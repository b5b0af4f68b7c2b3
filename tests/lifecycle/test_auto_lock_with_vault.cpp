/*
 * Runs the auto-lock with a real VaultController and PrefsController in place of callbacks. The
 * vault is set up and thereby unlocked, the application goes away for a time set on a ManualClock,
 * and the vault's status after the return shows whether it was closed. The stores and the user
 * verifier are fakes, and AppPaths points to a temporary folder during each test.
 */
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/util/clock.h"
#include "ports/app_lifecycle.h"
#include "ports/user_verifier.h"
#include "state/auto_lock_observer.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;

namespace {

class FakeLifecycle : public AppLifecycle
{
public:
    using AppLifecycle::setState;
};

// Both coroutines answer no without suspending, so nothing waits for a user.
class NoUserVerifier final : public UserVerifier
{
public:
    QCoro::Task<bool> isAvailable() override { co_return false; }
    QCoro::Task<bool> verify(QString) override { co_return false; }
};

} // namespace

// The observer as the application root wires it: the real vault controller, and the delay from
// the preferences holder.
class TestAutoLockWithVault : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_data.isValid());
        // Has to happen before the vault controller is created and bootstrapped, so that paths
        // taken from AppPaths lie in the temporary folder.
        AppPaths::setRootOverride(m_data.path());
    }
    void cleanup() { AppPaths::setRootOverride({}); }

    void closesTheOpenVaultAfterTheSetDelay()
    {
        FakeSecureStore secureStore;
        FakePreferencesStore preferences;
        NoUserVerifier verifier;
        BiometricService biometric(verifier);
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        VaultController vault(
            VaultController::Services{CryptoService::instance(), secureStore, preferences, biometric, clock});
        PrefsController prefs(preferences);
        FakeLifecycle lifecycle;
        // The delay is fetched through the lambda each time it is needed, so the later
        // setAutoLockMinutes(1) works without a new observer.
        AutoLockObserver observer(
            vault, [&prefs] { return prefs.autoLockMinutes(); }, clock, lifecycle);

        wait(vault.bootstrap());
        wait(vault.setupMasterPassword(QStringLiteral("Good#Pass1"), QStringLiteral("river")));
        QCOMPARE(vault.status(), AppStatus::unlocked);

        lifecycle.setState(AppLifecycleState::paused);
        clock.advanceSecs(4 * 60);
        lifecycle.setState(AppLifecycleState::resumed);
        QCOMPARE(vault.status(), AppStatus::unlocked); // the default delay is 5 minutes

        prefs.setAutoLockMinutes(1);
        lifecycle.setState(AppLifecycleState::paused);
        // Exactly the new delay of 1 minute; the limit is inclusive, so this locks.
        clock.advanceSecs(60);
        lifecycle.setState(AppLifecycleState::resumed);
        QCOMPARE(vault.status(), AppStatus::locked);
        QVERIFY(!vault.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestAutoLockWithVault)
#include "test_auto_lock_with_vault.moc"
