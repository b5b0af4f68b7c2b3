/*
 * Drives the logic behind the unlock and set-up screens: what may be submitted, which message
 * appears, and how long the user has to wait. The flow works on a real VaultController, so key
 * file and vault file are really written, while clock, scheduler and platform services are fakes.
 * Flow and controller share one throttle, which holds the failure count. Time moves only when a
 * test advances it, so the countdown can be checked second by second.
 */
#include "controller_fixture.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "core/util/unlock_throttle.h"
#include "state/unlock_flow.h"
#include "state/vault_controller.h"
#include "state_test_support.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;
using namespace Qt::StringLiterals;

namespace {

// Satisfies the set-up rules for a password, so a row that uses it fails only because of its
// confirmation or hint.
const QString kPassword = u"Correct1!"_s;

// A flow over a real controller in a temporary data folder, with time moved by hand.
struct Fixture : PlatformFakes
{
    // The order of these members matters. The scheduler uses the clock from the base class, and
    // the flow refers to the controller and the scheduler. Members are destroyed in reverse, so
    // the flow goes before what it refers to.
    ManualScheduler scheduler{clock};
    VaultController vault{services()};
    UnlockFlow flow{UnlockFlow::Services{.vault = vault, .throttle = throttle, .clock = clock, .scheduler = scheduler}};

    // Gives the controller the same throttle as the flow. With separate ones, failures counted by
    // the controller would not show up in the flow.
    Fixture() { vault.setThrottle(throttle); }

    // bootstrap has to finish before the set-up. Set-up leaves the vault open, so it is locked
    // here to bring the flow to the unlock screen.
    void setUpAndLock()
    {
        wait(vault.bootstrap());
        wait(vault.setupMasterPassword(kPassword, u"hometown"_s));
        vault.lock();
    }
};

} // namespace

class TestUnlockFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row after the first departs from it in one input. An empty confirmation is not ready
    // but also no mismatch, so the user sees no error before typing it.
    void getStartedReadiness_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("mismatch");
        QTest::newRow("all rules hold") << kPassword << kPassword << u"hometown"_s << true << false;
        QTest::newRow("confirmation differs") << kPassword << u"Correct1?"_s << u"hometown"_s << false << true;
        QTest::newRow("confirmation empty") << kPassword << QString() << u"hometown"_s << false << false;
        QTest::newRow("no symbol") << u"Correct12"_s << u"Correct12"_s << u"hometown"_s << false << false;
        QTest::newRow("not only Latin") << u"Correct1!한"_s << u"Correct1!한"_s << u"hometown"_s << false << false;
        // The shortest hint depends on the script: five Latin letters are too few, while four
        // Korean syllables are enough.
        QTest::newRow("English hint of five") << kPassword << kPassword << u"house"_s << false << false;
        QTest::newRow("Korean hint of four") << kPassword << kPassword << u"우리고향"_s << true << false;
        QTest::newRow("hint with a digit") << kPassword << kPassword << u"hometown1"_s << false << false;
    }

    void getStartedReadiness()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, hint);
        QFETCH(bool, ready);
        QFETCH(bool, mismatch);
        Fixture f;
        const UnlockFlow::SetupCheck check = f.flow.checkSetup(password, confirmation, hint);
        QCOMPARE(check.ready, ready);
        QCOMPARE(check.mismatch, mismatch);
    }

    // Four wrong passwords cost nothing but a message; the fifth starts a wait of ten seconds. The
    // reset is offered from the third failure on.
    void wrongPasswordsCountDownAndOfferTheReset()
    {
        Fixture f;
        f.setUpAndLock();
        for (int i = 1; i <= 4; ++i) {
            wait(f.flow.submit(u"wrong"_s));
            QCOMPARE(f.flow.message(), UnlockFlow::Message::incorrectPassword);
            QCOMPARE(f.flow.failureCount(), i);
            QCOMPARE(f.flow.offersReset(), i > 2);
            QVERIFY(f.flow.canSubmit());
        }
        wait(f.flow.submit(u"wrong"_s));
        QCOMPARE(f.flow.secondsLeft(), 10);
        QVERIFY(!f.flow.canSubmit());
        QVERIFY(f.flow.countdownRunning());

        // The spy starts after the fifth failure, so it counts the countdown's ticks and not the
        // signals of the attempts.
        QSignalSpy changed(&f.flow, &UnlockFlow::changed);
        f.scheduler.advance(std::chrono::milliseconds(1000));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.flow.secondsLeft(), 9);
        // After the remaining nine seconds secondsLeft is empty, not 0, and submitting is possible
        // again.
        f.scheduler.advance(std::chrono::milliseconds(9000));
        QCOMPARE(f.flow.secondsLeft(), std::nullopt);
        QVERIFY(!f.flow.countdownRunning());
        QVERIFY(f.flow.canSubmit());

        // A successful unlock clears the failure count, so the next wrong password begins at one.
        wait(f.flow.submit(kPassword));
        QCOMPARE(f.vault.status(), AppStatus::unlocked);
        QCOMPARE(f.throttle.failures(), 0);
    }

    // The five failures go straight into the throttle, so the flow learns of the wait only when
    // submit asks. Three of the ten seconds have passed, leaving seven. The right password is
    // refused and the count stays at five.
    void aWaitFromElsewhereIsHonouredWithoutTrying()
    {
        Fixture f;
        f.setUpAndLock();
        for (int i = 0; i < 5; ++i)
            f.throttle.recordFailure();
        f.clock.advanceMs(3000);
        wait(f.flow.submit(kPassword));
        QCOMPARE(f.vault.status(), AppStatus::locked);
        QCOMPARE(f.flow.message(), UnlockFlow::Message::tooManyAttempts);
        QCOMPARE(f.flow.secondsLeft(), 7);
        QCOMPARE(f.flow.failureCount(), 5);
    }

    // Without the key file no password can be checked. The attempts are therefore not counted:
    // three of them would otherwise be enough to offer the reset.
    void aMissingKeyFileIsSaidAndNotCounted()
    {
        Fixture f;
        f.setUpAndLock();
        QVERIFY(QFile::remove(AppPaths::keyfile()));
        for (int i = 0; i < 3; ++i)
            wait(f.flow.submit(kPassword));
        QCOMPARE(f.flow.message(), UnlockFlow::Message::keyFileMissing);
        QCOMPARE(f.flow.failureCount(), 0);
        QVERIFY(!f.flow.offersReset());
        QVERIFY(f.flow.canSubmit());
    }

    // The file appears after bootstrap, so the set-up itself has to notice it. It must stop before
    // writing a key file, and the flow must not stay busy after the refusal.
    void aSetupOverALeftoverVaultSaysSo()
    {
        Fixture f;
        wait(f.vault.bootstrap());
        QFile leftover(AppPaths::vaultFile());
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write(QByteArray(64, 'x'));
        leftover.close();
        wait(f.flow.setUp(kPassword, u" hometown "_s));
        QCOMPARE(f.flow.message(), UnlockFlow::Message::leftoverVault);
        QVERIFY(!f.flow.isBusy());
        QVERIFY(!QFile::exists(AppPaths::keyfile()));
        QCOMPARE(f.vault.status(), AppStatus::needsSetup);
    }
};

QTEST_GUILESS_MAIN(TestUnlockFlow)
#include "test_unlock_flow.moc"
