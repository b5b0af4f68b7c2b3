/*
 * Checks that an operation lock runs coroutine actions one at a time, in the order they were
 * handed in, and passes the turn on even when an action throws. A hand-opened gate holds an action
 * in the middle, so the tests can look at the queue while others wait. Everything happens on one
 * thread: opening a gate runs the held action, and any action it lets in, before the call returns.
 */
#include "base/operation_lock.h"

#include <QTest>

#include "support/wait.h"

#include <QCoroTask>

#include <coroutine>
#include <stdexcept>

using namespace zevrin;
using zevrin::testing::wait;

namespace {
// Holds an action at `co_await gate.wait()` until the test opens it; opening resumes the action
// at once. (The awaiter only points at the gate: compilers may copy awaiters into the frame.)
struct Gate
{
    bool isOpen = false;
    // Room for one waiter: a second wait on a closed gate would overwrite the first handle, and
    // that action would stay suspended.
    std::coroutine_handle<> waiter;

    struct Awaiter
    {
        Gate *gate;
        // A gate that is already open does not suspend the action at all.
        [[nodiscard]] bool await_ready() const noexcept { return gate->isOpen; }
        void await_suspend(std::coroutine_handle<> handle) const noexcept { gate->waiter = handle; }
        void await_resume() const noexcept {}
    };
    [[nodiscard]] Awaiter wait() { return Awaiter{this}; }

    void open()
    {
        isOpen = true;
        // The handle is cleared before resuming, so a second open() cannot resume the same
        // suspension again.
        if (const auto handle = std::exchange(waiter, nullptr))
            handle.resume();
    }
};
} // namespace

class TestOperationLock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void actionsRunOneAtATimeInCallOrder()
    {
        OperationLock lock;
        Gate first;
        Gate second;
        QStringList log;
        // The first action gets its turn inside run() and goes as far as its gate, so "a start" is
        // logged before b is handed in.
        auto a = lock.run<int>([&]() -> QCoro::Task<int> {
            log << QStringLiteral("a start");
            co_await first.wait();
            log << QStringLiteral("a end");
            co_return 1;
        });
        auto b = lock.run<int>([&]() -> QCoro::Task<int> {
            log << QStringLiteral("b start");
            co_await second.wait();
            log << QStringLiteral("b end");
            co_return 2;
        });
        auto c = lock.run<int>([&]() -> QCoro::Task<int> {
            log << QStringLiteral("c");
            co_return 3;
        });
        QCOMPARE(log, QStringList{QStringLiteral("a start")});
        // b and c; the action holding the turn is not counted.
        QCOMPARE(lock.waiting(), 2);
        // An action counts as started when its turn comes, not when it is handed in.
        QCOMPARE(lock.started(), 1u);
        first.open();
        QCOMPARE(log, (QStringList{QStringLiteral("a start"), QStringLiteral("a end"), QStringLiteral("b start")}));
        QCOMPARE(lock.started(), 2u);
        // b finishes, and c, which has no gate, runs from start to end within this call.
        second.open();
        QCOMPARE(lock.started(), 3u);
        QCOMPARE(log, (QStringList{QStringLiteral("a start"), QStringLiteral("a end"), QStringLiteral("b start"),
                                   QStringLiteral("b end"), QStringLiteral("c")}));
        QCOMPARE(wait(std::move(a)), 1);
        QCOMPARE(wait(std::move(b)), 2);
        QCOMPARE(wait(std::move(c)), 3);
        QVERIFY(!lock.busy());
    }

    void aFailingActionPassesItsErrorAndFreesTheTurn()
    {
        OperationLock lock;
        Gate gate;
        auto failing = lock.run<void>([&]() -> QCoro::Task<void> {
            co_await gate.wait();
            throw std::runtime_error("broken");
        });
        bool nextRan = false;
        auto next = lock.run<void>([&]() -> QCoro::Task<void> {
            nextRan = true;
            co_return;
        });
        QVERIFY(!nextRan);
        // The exception stays in the failing task, so open() returns normally and the next action
        // has already run.
        gate.open();
        QVERIFY(nextRan);
        // The error comes out here, where the task is awaited.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, wait(std::move(failing)));
        wait(std::move(next));
        QVERIFY(!lock.busy());
    }

    void anActionThatThrowsAtOnceStillFreesTheTurn()
    {
        OperationLock lock;
        // Throws before any suspension. The unreachable co_return keeps the lambda a coroutine, so
        // the error travels in the task and not straight out of the call.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, wait(lock.run<int>([]() -> QCoro::Task<int> {
                                     throw std::logic_error("no");
                                     co_return 0;
                                 })));
        QVERIFY(!lock.busy());
        QCOMPARE(wait(lock.run<int>([]() -> QCoro::Task<int> { co_return 7; })), 7);
    }
};

QTEST_GUILESS_MAIN(TestOperationLock)
#include "test_operation_lock.moc"
