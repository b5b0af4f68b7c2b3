/*
 * Checks how long unlocking is held back after wrong attempts. UnlockBackoff turns a failure count
 * into a delay, and UnlockThrottle keeps the count and the end of the wait, measured on the clock
 * it is given. The tests pass a ManualClock that stands at kStart until they advance it, so waits
 * compare exactly and nothing sleeps. The last slot uses the shared instance instead and resets it
 * before and after.
 */
#include "core/util/unlock_backoff.h"
#include "core/util/unlock_throttle.h"

#include <QTest>

#include <chrono>
#include <limits>
#include <optional>

using namespace zevrin;
using namespace std::chrono_literals;

namespace {
const QDateTime kStart(QDate(2025, 3, 1), QTime(9, 0));
using OptionalDelay = std::optional<std::chrono::milliseconds>;
} // namespace

class TestUnlockThrottle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void delaySchedule_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<qint64>("delayMs"); // -1: no delay

        QTest::newRow("0") << 0 << qint64(-1);
        QTest::newRow("1") << 1 << qint64(-1);
        QTest::newRow("4") << 4 << qint64(-1);
        // The fifth failure is the first to cost time: 10 s, doubled by each further one to 160 s
        // at the ninth. The tenth would give 320 s and is cut to the cap of 300 s.
        QTest::newRow("5") << 5 << qint64(10'000);
        QTest::newRow("6") << 6 << qint64(20'000);
        QTest::newRow("7") << 7 << qint64(40'000);
        QTest::newRow("8") << 8 << qint64(80'000);
        QTest::newRow("9") << 9 << qint64(160'000);
        QTest::newRow("10") << 10 << qint64(300'000);
        QTest::newRow("11") << 11 << qint64(300'000);
        QTest::newRow("15") << 15 << qint64(300'000);
        QTest::newRow("100") << 100 << qint64(300'000);
        // Doubling this many times would overflow, so the cap has to hold without computing the
        // uncapped delay.
        QTest::newRow("int max") << std::numeric_limits<int>::max() << qint64(300'000);
    }
    void delaySchedule()
    {
        QFETCH(int, failures);
        QFETCH(qint64, delayMs);
        // No delay is an empty optional, not zero milliseconds, so the negative marker in the
        // table is translated first.
        const OptionalDelay expected =
            delayMs < 0 ? OptionalDelay() : OptionalDelay(std::chrono::milliseconds(delayMs));
        QCOMPARE(UnlockBackoff::delayFor(failures), expected);
    }

    void waitFollowsEachFailure()
    {
        ManualClock clock(kStart);
        UnlockThrottle throttle(clock);
        for (int n = 1; n <= 14; ++n) {
            // The clock stands still, so from the sixth failure on each one arrives during a
            // running wait; it is counted all the same.
            throttle.recordFailure();
            QCOMPARE(throttle.failures(), n);
            const auto delay = UnlockBackoff::delayFor(n);
            QCOMPARE(throttle.remaining(), delay);
            if (delay)
                QCOMPARE(*throttle.lockedUntil(), kStart.addMSecs(delay->count()));
            else
                QVERIFY(!throttle.lockedUntil());
        }
        // Past the tenth failure every further one waits exactly the cap.
        QCOMPARE(throttle.remaining(), OptionalDelay(300s));
    }

    void laterFailureReplacesRunningWait()
    {
        ManualClock clock(kStart);
        UnlockThrottle throttle(clock);
        for (int i = 0; i < 5; ++i)
            throttle.recordFailure();
        clock.advanceSecs(3);
        throttle.recordFailure(); // the sixth, while 7 s of the first wait are still left
        // The new wait runs from the moment of the sixth failure: 3 s + 20 s = 23 s after the
        // start. Adding it to the end of the old wait would give 30 s.
        QCOMPARE(*throttle.lockedUntil(), kStart.addSecs(3 + 20));
        QCOMPARE(throttle.remaining(), OptionalDelay(20s));
    }

    void remainingCountsDown_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<qint64>("remainingMs"); // -1: none
        QTest::addColumn<int>("retryAfter");     // -1: none

        // The retry value is the remaining whole seconds, rounded down, plus one: 10,000 ms gives
        // 11, 2,500 ms gives 3 and 1 ms gives 1. A caller that waits this long comes back after
        // the end of the wait, not on it.
        QTest::newRow("just locked") << qint64(0) << qint64(10'000) << 11;
        QTest::newRow("2.5 s left") << qint64(7'500) << qint64(2'500) << 3;
        QTest::newRow("1 ms left") << qint64(9'999) << qint64(1) << 1;
        QTest::newRow("exactly 1 s left") << qint64(9'000) << qint64(1'000) << 2;
        // The wait is over at its very end: with 0 ms left both values are empty rather than 0 and
        // 1.
        QTest::newRow("exactly 0 left") << qint64(10'000) << qint64(-1) << -1;
        QTest::newRow("passed") << qint64(60'000) << qint64(-1) << -1;
    }
    void remainingCountsDown()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(qint64, remainingMs);
        QFETCH(int, retryAfter);

        ManualClock clock(kStart);
        UnlockThrottle throttle(clock);
        for (int i = 0; i < 5; ++i)
            throttle.recordFailure();
        clock.advanceMs(elapsedMs);

        QCOMPARE(throttle.remaining(),
                 remainingMs < 0 ? OptionalDelay() : OptionalDelay(std::chrono::milliseconds(remainingMs)));
        QCOMPARE(throttle.retryAfterSeconds(), retryAfter < 0 ? std::optional<int>() : std::optional<int>(retryAfter));
    }

    void noWaitBeforeAnyFailure()
    {
        ManualClock clock(kStart);
        UnlockThrottle throttle(clock);
        QCOMPARE(throttle.failures(), 0);
        QVERIFY(!throttle.remaining());
        QVERIFY(!throttle.retryAfterSeconds());
    }

    void resetAfterSevenFailuresStartsOver()
    {
        ManualClock clock(kStart);
        UnlockThrottle throttle(clock);
        for (int i = 0; i < 7; ++i)
            throttle.recordFailure();
        QCOMPARE(throttle.remaining(), OptionalDelay(40s));

        throttle.reset();
        QCOMPARE(throttle.failures(), 0);
        QVERIFY(!throttle.lockedUntil());
        QVERIFY(!throttle.remaining());

        // Reset drops the count as well as the running wait. Had the seven failures been kept,
        // this one would be the eighth and cost 80 s.
        throttle.recordFailure();
        QCOMPARE(throttle.failures(), 1);
        QVERIFY(!throttle.remaining());
    }

    void usersOfOneInstanceShareTheCount()
    {
        // The unlock screen and the browser login hold the same throttle: four failures on one
        // and a fifth on the other start the wait that both then see.
        ManualClock clock(kStart);
        UnlockThrottle throttle(clock);
        UnlockThrottle &unlockScreen = throttle;
        UnlockThrottle &browserLogin = throttle;
        for (int i = 0; i < 4; ++i)
            unlockScreen.recordFailure();
        QVERIFY(!browserLogin.remaining());
        browserLogin.recordFailure();
        QCOMPARE(unlockScreen.remaining(), OptionalDelay(10s));
        QCOMPARE(browserLogin.retryAfterSeconds(), std::optional<int>(11));
    }

    void sharedIsOneInstance()
    {
        UnlockThrottle &a = UnlockThrottle::shared();
        UnlockThrottle &b = UnlockThrottle::shared();
        QCOMPARE(&a, &b);
        // The shared instance keeps its state between uses in the process, so the count of five
        // below holds only from a fresh start.
        a.reset();
        for (int i = 0; i < 5; ++i)
            a.recordFailure();
        QCOMPARE(b.failures(), 5);
        // No ManualClock is passed to this instance, so the test asks whether there is a wait and
        // not how long it is.
        QVERIFY(b.remaining().has_value());
        a.reset();
        QVERIFY(!b.remaining());
    }
};

QTEST_GUILESS_MAIN(TestUnlockThrottle)
#include "test_unlock_throttle.moc"
