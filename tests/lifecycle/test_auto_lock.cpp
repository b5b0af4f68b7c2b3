/*
 * Checks auto-locking at three levels: the static AutoLock::shouldLock on plain values,
 * AutoLockObserver driven by scripted lifecycle changes, and CombinedAppLifecycle merging two
 * sources into one state. Time comes from a ManualClock or from computed dates, so a day away
 * passes without waiting. In the scripted cases the observer reads the status and the delay
 * through lambdas over local variables, which the script changes between lifecycle steps. What is
 * compared there is how often the observer called its lock callback.
 */
#include "core/util/auto_lock.h"
#include "core/util/clock.h"
#include "ports/app_lifecycle.h"
#include "ports/combined_app_lifecycle.h"
#include "state/auto_lock_observer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// The using-declaration makes setState public here, so a test can push any state by hand.
class FakeLifecycle : public AppLifecycle
{
public:
    using AppLifecycle::setState;
};

// Fixed, so that results do not depend on when the tests run. It is the moment of the pause in
// shouldLock() and the start time of the ManualClock in observer().
const QDateTime kStart(QDate(2025, 3, 1), QTime(9, 0));

} // namespace

class TestAutoLock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shouldLock_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<qint64>("awayMs"); // -1: no pausedAt
        QTest::addColumn<bool>("expected");

        // A delay of -1 means off and 0 means immediately, so even 86,400,000 ms (24 hours) away
        // does not lock here.
        QTest::newRow("off, a day away") << -1 << 86'400'000LL << false;
        QTest::newRow("off, never away") << -1 << -1LL << false;
        QTest::newRow("immediately, never away") << 0 << -1LL << false;
        // Zero time away already satisfies a delay of zero, while the row above, with no pause on
        // record, must not lock.
        QTest::newRow("immediately, no time away") << 0 << 0LL << true;
        QTest::newRow("5 min, never away") << 5 << -1LL << false;
        QTest::newRow("5 min, 4:59") << 5 << 299'000LL << false;
        // One millisecond short of 5 * 60,000 = 300,000 ms. It would fail if the time away were
        // rounded up to seconds; the next row shows that the limit itself locks.
        QTest::newRow("5 min, 4:59.999") << 5 << 299'999LL << false;
        QTest::newRow("5 min, exactly 5:00") << 5 << 300'000LL << true;
        QTest::newRow("5 min, an hour") << 5 << 3'600'000LL << true;
        QTest::newRow("1 min, 59 s") << 1 << 59'000LL << false;
        QTest::newRow("1 min, 60 s") << 1 << 60'000LL << true;
        QTest::newRow("15 min, 14:59") << 15 << 899'000LL << false;
        QTest::newRow("15 min, 15:00") << 15 << 900'000LL << true;
        // Here now lies 60 s before the pause, which makes the time away negative; that must count
        // as too short.
        QTest::newRow("clock set back while away") << 5 << -60'000LL << false;
    }
    void shouldLock()
    {
        QFETCH(int, minutes);
        QFETCH(qint64, awayMs);
        QFETCH(bool, expected);
        std::optional<QDateTime> pausedAt;
        // Only -1 leaves the pause empty. The other negative value, -60,000, is a real pause with
        // a now that is earlier.
        if (awayMs != -1)
            pausedAt = kStart;
        const QDateTime now = kStart.addMSecs(awayMs == -1 ? 0 : awayMs);
        QCOMPARE(AutoLock::shouldLock(minutes, now, pausedAt), expected);
    }

    // A script of lifecycle changes, time steps and outside events, played against the observer.
    // Tokens: pause, resume, inactive, hidden, detached; +N / -N (seconds) or +Nms; delay:N (the
    // user changes the setting); closevault / openvault (the user locks or unlocks by hand).
    void observer_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("script");
        // Calls to the lock callback, not the final status, so that locking twice in one script
        // shows up as 2.
        QTest::addColumn<int>("autoLocks");

        QTest::newRow("5 min: back after 4:59 stays open") << 5 << u"pause +299 resume"_s << 0;
        QTest::newRow("5 min: back after 4:59.999 stays open") << 5 << u"pause +299999ms resume"_s << 0;
        QTest::newRow("5 min: back after exactly 5:00 locks") << 5 << u"pause +300 resume"_s << 1;
        // With a delay above zero the decision falls on the return, so an hour away without a
        // resume gives no lock.
        QTest::newRow("5 min: nothing happens while away") << 5 << u"pause +3600"_s << 0;
        QTest::newRow("immediately: locks on going away") << 0 << u"pause"_s << 1;
        // The pause has already locked, and the resume finds the status locked and must leave it
        // alone.
        QTest::newRow("immediately: locks once, not again on return") << 0 << u"pause +1 resume"_s << 1;
        QTest::newRow("off: a day away never locks") << -1 << u"pause +86400 resume"_s << 0;
        QTest::newRow("return without a background period") << 0 << u"resume inactive resume"_s << 0;
        // The first pause stays the reference through inactive and hidden: 400 s since then is
        // over the 300 s limit.
        QTest::newRow("5 min: inactive and hidden change nothing") << 5 << u"pause +400 inactive hidden resume"_s << 1;
        QTest::newRow("5 min: inactive alone is not the background") << 5 << u"inactive +400 resume"_s << 0;
        QTest::newRow("5 min: detached changes nothing") << 5 << u"pause +100 detached resume"_s << 0;
        // The second resume comes 400 s after the pause and would lock if the first one had not
        // cleared it.
        QTest::newRow("5 min: each return forgets the pause") << 5 << u"pause +200 resume +200 resume"_s << 0;
        QTest::newRow("5 min: the periods do not add up") << 5 << u"pause +200 resume pause +200 resume"_s << 0;
        QTest::newRow("ignored while locked") << 0 << u"closevault pause +400 resume"_s << 0;
        QTest::newRow("a pause seen while locked does not count after unlocking")
            << 5 << u"closevault pause +400 openvault resume"_s << 0;
        // The pause was recorded while unlocked. The resume during the manual lock has to drop it,
        // or the last resume would find 400 s and lock a vault just opened.
        QTest::newRow("a pause from before a manual lock does not count after unlocking")
            << 5 << u"pause +400 closevault resume openvault inactive resume"_s << 0;
        QTest::newRow("immediately: after the lock and an unlock a focus change keeps it open")
            << 0 << u"pause resume openvault inactive resume"_s << 1;
        QTest::newRow("delay read on return: switched off while away") << 5 << u"pause delay:-1 +400 resume"_s << 0;
        // The pause must be recorded even while the delay is off, because only the value read on
        // return decides: 300 s against 5 minutes is just enough.
        QTest::newRow("delay read on return: switched on while away") << -1 << u"pause delay:5 +300 resume"_s << 1;
        QTest::newRow("delay read on going away: immediately applies to the next period")
            << 5 << u"delay:0 pause"_s << 1;
    }
    void observer()
    {
        QFETCH(int, delay);
        QFETCH(QString, script);
        QFETCH(int, autoLocks);

        ManualClock clock(kStart);
        FakeLifecycle lifecycle;
        AppStatus status = AppStatus::unlocked;
        int locks = 0;
        // The lambdas hold references to the locals above, which are declared first and so outlive
        // the observer. The lock callback also changes the status, since the observer's later
        // steps depend on reading locked.
        AutoLockObserver observer(
            AutoLockObserver::Target{[&] { return status; },
                                     [&] {
                                         ++locks;
                                         status = AppStatus::locked;
                                     }},
            [&] { return delay; }, clock, lifecycle);

        const auto tokens = script.split(u' ', Qt::SkipEmptyParts);
        for (const QString &token : tokens) {
            // The order of the last branches matters: "+299999ms" also starts with a plus, and
            // toLongLong() would turn it into 0 because of the suffix, so the ms test comes first.
            // An unknown token fails the row instead of being passed over.
            if (token == u"pause")
                lifecycle.setState(AppLifecycleState::paused);
            else if (token == u"resume")
                lifecycle.setState(AppLifecycleState::resumed);
            else if (token == u"inactive")
                lifecycle.setState(AppLifecycleState::inactive);
            else if (token == u"hidden")
                lifecycle.setState(AppLifecycleState::hidden);
            else if (token == u"detached")
                lifecycle.setState(AppLifecycleState::detached);
            else if (token == u"closevault")
                status = AppStatus::locked;
            else if (token == u"openvault")
                status = AppStatus::unlocked;
            else if (token.startsWith(u"delay:"))
                delay = token.mid(6).toInt();
            else if (token.endsWith(u"ms"))
                clock.advanceMs(token.chopped(2).toLongLong());
            else if (token.startsWith(u'+') || token.startsWith(u'-'))
                clock.advanceSecs(token.toLongLong());
            else
                QFAIL(qPrintable(u"unknown token "_s + token));
        }
        QCOMPARE(locks, autoLocks);
    }

    void combinedIsAwayWhileAnySourceIsAway()
    {
        FakeLifecycle window;
        // Held by pointer so that the test can destroy this source while the combined lifecycle is
        // still in use.
        auto session = std::make_unique<FakeLifecycle>();
        CombinedAppLifecycle combined;
        combined.addSource(&window);
        combined.addSource(session.get());
        QSignalSpy spy(&combined, &AppLifecycle::stateChanged);

        session->setState(AppLifecycleState::paused); // the screen locks over the open window
        QCOMPARE(combined.state(), AppLifecycleState::paused);
        window.setState(AppLifecycleState::paused); // and the window is minimised meanwhile
        // The window is back, but the session is still paused, so the combined state must not
        // move.
        window.setState(AppLifecycleState::resumed);
        QCOMPARE(combined.state(), AppLifecycleState::paused);
        session->setState(AppLifecycleState::resumed);
        QCOMPARE(combined.state(), AppLifecycleState::resumed);
        // One period away, reported once on each edge: the observer must not see a second pause.
        QCOMPARE(spy.count(), 2);

        // The session is resumed at this point, yet the combined state follows the window:
        // inactive outranks resumed, and paused outranks both.
        window.setState(AppLifecycleState::inactive);
        QCOMPARE(combined.state(), AppLifecycleState::inactive);
        session->setState(AppLifecycleState::paused);
        QCOMPARE(combined.state(), AppLifecycleState::paused);
        session.reset(); // a source that goes away no longer holds the application back
        QCOMPARE(combined.state(), AppLifecycleState::inactive);
    }
};

QTEST_GUILESS_MAIN(TestAutoLock)
#include "test_auto_lock.moc"
