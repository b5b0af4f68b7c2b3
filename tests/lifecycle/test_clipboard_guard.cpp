/*
 * Checks that a copied secret leaves the clipboard after 45 seconds unless other text has replaced
 * it, and that scheduled actions run once or, when dropped, not at all. The guard tests use a
 * ManualScheduler over a ManualClock, so advancing the scheduler runs what has fallen due.
 * FakeClipboard stands for the shared clipboard and can be told to throw. The last two tests run
 * QtSingleShotScheduler on the real event loop.
 */
#include "base/qt_single_shot_scheduler.h"
#include "core/util/clipboard_guard.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "ports/clipboard.h"

#include <QTest>

#include <stdexcept>

using namespace zevrin;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Guard and user share one content, but only writes through setSecretText are counted, so a test
// can tell who changed the text.
class FakeClipboard final : public Clipboard
{
public:
    void setSecretText(const QString &text) override
    {
        // Throws before content and counter change: a refused write leaves the earlier text in
        // place.
        if (failWrites)
            throw std::runtime_error("clipboard refused");
        content = text;
        ++secretWrites;
    }
    [[nodiscard]] QString text() const override
    {
        if (failReads)
            throw std::runtime_error("clipboard unreadable");
        return content;
    }
    // What the user does in another program.
    void userCopies(const QString &text) { content = text; }

    QString content;
    int secretWrites = 0;
    bool failReads = false;
    bool failWrites = false;
};

} // namespace

class TestClipboardGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clearsTheCopiedTextAfter45Seconds()
    {
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        ManualScheduler scheduler(clock);
        FakeClipboard clipboard;
        ClipboardGuard guard(clipboard, scheduler);

        guard.copySensitive(u"hunter2"_s);
        QCOMPARE(clipboard.content, u"hunter2"_s);
        // One millisecond short of the 45 s; the next step of 1 ms reaches the limit exactly.
        scheduler.advance(44'999ms);
        QCOMPARE(clipboard.content, u"hunter2"_s);
        scheduler.advance(1ms);
        QCOMPARE(clipboard.content, QString());
        QVERIFY(!guard.hasPendingClear());
    }

    void secondCopyReplacesTheFirstTimer()
    {
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        ManualScheduler scheduler(clock);
        FakeClipboard clipboard;
        ClipboardGuard guard(clipboard, scheduler);

        guard.copySensitive(u"password A"_s);
        scheduler.advance(30s);
        guard.copySensitive(u"password B"_s);
        // One pending action, not two: the second copy has taken the place of the first one's
        // timer.
        QCOMPARE(scheduler.pendingCount(), 1);
        // A's moment (45 s after A) passes without touching B.
        scheduler.advance(15s);
        QCOMPARE(clipboard.content, u"password B"_s);
        // B was copied at 30 s. With the 15 s already passed this makes 44,999 ms since B, so the
        // text must still be there.
        scheduler.advance(29'999ms);
        QCOMPARE(clipboard.content, u"password B"_s);
        scheduler.advance(1ms); // 45 s after B
        QCOMPARE(clipboard.content, QString());
    }

    void keepsWhatTheUserCopiedSince_data()
    {
        QTest::addColumn<QString>("userText");
        QTest::newRow("other text") << u"some notes"_s;
        QTest::newRow("empty") << QString();
        // A single trailing space makes it different text, so the guard's comparison must be exact
        // and must not trim.
        QTest::newRow("the secret with a trailing space") << u"hunter2 "_s;
    }
    void keepsWhatTheUserCopiedSince()
    {
        QFETCH(QString, userText);
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        ManualScheduler scheduler(clock);
        FakeClipboard clipboard;
        ClipboardGuard guard(clipboard, scheduler);

        guard.copySensitive(u"hunter2"_s);
        scheduler.advance(10s);
        clipboard.userCopies(userText);
        scheduler.advance(60s);
        QCOMPARE(clipboard.content, userText);
        // The single write is the copy itself. In the empty row the content alone proves nothing,
        // since clearing would leave the same empty text; a second write would give it away.
        QCOMPARE(clipboard.secretWrites, 1);
    }

    void clipboardErrorsAtClearingAreIgnored_data()
    {
        QTest::addColumn<bool>("failReads");
        QTest::addColumn<bool>("failWrites");
        QTest::newRow("read fails") << true << false;
        QTest::newRow("write fails") << false << true;
    }
    void clipboardErrorsAtClearingAreIgnored()
    {
        QFETCH(bool, failReads);
        QFETCH(bool, failWrites);
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        ManualScheduler scheduler(clock);
        FakeClipboard clipboard;
        ClipboardGuard guard(clipboard, scheduler);

        guard.copySensitive(u"hunter2"_s);
        // Set only after the copy has succeeded, so that the failure meets the clearing and not
        // copySensitive().
        clipboard.failReads = failReads;
        clipboard.failWrites = failWrites;
        scheduler.advance(45s); // must not throw
        // A failed clearing is not kept for another try; the pending state ends with it.
        QVERIFY(!guard.hasPendingClear());

        // The guard still works for the next copy.
        clipboard.failReads = clipboard.failWrites = false;
        guard.copySensitive(u"next"_s);
        scheduler.advance(45s);
        QCOMPARE(clipboard.content, QString());
    }

    void failedCopyReachesTheCallerAndKeepsThePendingClear()
    {
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        ManualScheduler scheduler(clock);
        FakeClipboard clipboard;
        ClipboardGuard guard(clipboard, scheduler);

        guard.copySensitive(u"password A"_s);
        clipboard.failWrites = true;
        // The failed write leaves A on the clipboard, so A's timer must survive too. Had it been
        // dropped before the write, nothing would remove A any more.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, guard.copySensitive(u"password B"_s));
        clipboard.failWrites = false;
        scheduler.advance(45s);
        QCOMPARE(clipboard.content, QString()); // A still goes
    }

    // The event-loop scheduler behind the guard in the program.
    void qtSchedulerRunsOnceAndCancelsOnDrop()
    {
        QtSingleShotScheduler scheduler;
        int runs = 0;
        // The handle has to be kept, because dropping it cancels the action.
        auto handle = scheduler.schedule(0ms, [&] { ++runs; });
        QTRY_COMPARE(runs, 1);

        int cancelledRuns = 0;
        // The handle goes before the event loop has run. The probe is scheduled afterwards with
        // the same delay, so waiting for it gives the dropped action time to show itself.
        scheduler.schedule(0ms, [&] { ++cancelledRuns; }).reset();
        auto probe = scheduler.schedule(0ms, [&] { ++runs; });
        QTRY_COMPARE(runs, 2);
        QCOMPARE(cancelledRuns, 0);
    }

    void qtSchedulerActionMayDropItsOwnHandle()
    {
        QtSingleShotScheduler scheduler;
        std::unique_ptr<SingleShotScheduler::Handle> handle;
        bool ran = false;
        // The action destroys the handle that stands for it while it is still running. It writes
        // to a captured variable after that, so the scheduler must keep the closure alive until
        // the call returns.
        handle = scheduler.schedule(0ms, [&] {
            handle.reset();
            ran = true;
        });
        QTRY_VERIFY(ran);
        QVERIFY(!handle);
    }
};

QTEST_GUILESS_MAIN(TestClipboardGuard)
#include "test_clipboard_guard.moc"
