/*
 * Sets a manual clock to a fixed time, checks that it reads exactly that, then advances it 90
 * seconds and compares again.
 */
#include "core/util/clock.h"

#include <QTest>

using namespace zevrin;

class TestClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void manualClockMovesOnlyWhenTold()
    {
        const QDateTime start(QDate(2025, 3, 1), QTime(9, 0));
        ManualClock clock(start);
        QCOMPARE(clock.now(), start);
        clock.advanceSecs(90);
        QCOMPARE(clock.now(), start.addSecs(90));
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "test_clock.moc"
