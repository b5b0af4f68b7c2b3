#include "core/util/operation_lock.h"

#include <QTest>
#include <QTimer>

#include <QCoroSignal>
#include <QCoroTask>

#include <stdexcept>

using namespace zevrin;

namespace {
// An action that can be held open until the test lets it finish.
struct Gate : QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

QCoro::Task<void> waitFor(Gate &gate)
{
    co_await qCoro(&gate, &Gate::opened);
}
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
        auto a = lock.run<int>([&]() -> QCoro::Task<int> {
            log << QStringLiteral("a start");
            co_await waitFor(first);
            log << QStringLiteral("a end");
            co_return 1;
        });
        auto b = lock.run<int>([&]() -> QCoro::Task<int> {
            log << QStringLiteral("b start");
            co_await waitFor(second);
            log << QStringLiteral("b end");
            co_return 2;
        });
        auto c = lock.run<int>([&]() -> QCoro::Task<int> {
            log << QStringLiteral("c");
            co_return 3;
        });
        QCOMPARE(log, QStringList{QStringLiteral("a start")});
        QCOMPARE(lock.waiting(), 2);
        second.open(); // b is not running yet: opening its gate early must not let it skip the queue
        first.open();
        QCOMPARE(log, (QStringList{QStringLiteral("a start"), QStringLiteral("a end"), QStringLiteral("b start")}));
        QTimer::singleShot(0, &second, &Gate::open);
        QCOMPARE(QCoro::waitFor(b), 2);
        QCOMPARE(QCoro::waitFor(c), 3);
        QCOMPARE(QCoro::waitFor(a), 1);
        QCOMPARE(log.last(), QStringLiteral("c"));
        QVERIFY(!lock.busy());
    }

    void aFailingActionPassesItsErrorAndFreesTheTurn()
    {
        OperationLock lock;
        Gate gate;
        auto failing = lock.run<void>([&]() -> QCoro::Task<void> {
            co_await waitFor(gate);
            throw std::runtime_error("broken");
        });
        bool nextRan = false;
        auto next = lock.run<void>([&]() -> QCoro::Task<void> {
            nextRan = true;
            co_return;
        });
        QVERIFY(!nextRan);
        QTimer::singleShot(0, &gate, &Gate::open);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, QCoro::waitFor(failing));
        QCoro::waitFor(next);
        QVERIFY(nextRan);
        QVERIFY(!lock.busy());
    }

    void anActionThatThrowsAtOnceStillFreesTheTurn()
    {
        OperationLock lock;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, QCoro::waitFor(lock.run<int>([]() -> QCoro::Task<int> {
                                     throw std::logic_error("no");
                                     co_return 0;
                                 })));
        QVERIFY(!lock.busy());
        QCOMPARE(QCoro::waitFor(lock.run<int>([]() -> QCoro::Task<int> { co_return 7; })), 7);
    }
};

QTEST_GUILESS_MAIN(TestOperationLock)
#include "test_operation_lock.moc"
