/*
 * Checks pre-alarms and yearly occurrences around the two clock changes of 2025 in New York. The
 * expected values hold just in that zone, so TZ must be set for the process; the first slot proves
 * it by the winter and summer offsets before the others run.
 */
#include "core/util/event_occurrence.h"

#include <QTest>
#include <QTimeZone>

using namespace zevrin;

namespace {

QDateTime local(int y, int m, int d, int h = 9, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

Q_DECLARE_METATYPE(PreAlarm)

// Runs with TZ=America/New_York: daylight saving starts on 9 March 2025 at 02:00 and ends on
// 2 November 2025 at 02:00.
class TestEventOccurrenceDst : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot first and skips the remaining tests if it fails, so a wrong zone
    // shows here and not as puzzling differences later.
    void initTestCase()
    {
        QCOMPARE(local(2025, 1, 15).offsetFromUtc(), -5 * 3600);
        QCOMPARE(local(2025, 7, 15).offsetFromUtc(), -4 * 3600);
    }

    void preAlarmsAcrossAChange_data()
    {
        QTest::addColumn<PreAlarm>("alarm");
        QTest::addColumn<QDateTime>("occurrence");
        QTest::addColumn<QDateTime>("expected");
        // Days and weeks are elapsed seconds, so the wall clock moves by the hour the change took.
        QTest::addRow("day before the spring change") << PreAlarm::oneDay << local(2025, 3, 9) << local(2025, 3, 8, 8);
        // 09:00 EST on 2 November is 14:00 UTC; 24 hours earlier, 14:00 UTC is 10:00 EDT.
        QTest::addRow("day before the autumn change")
            << PreAlarm::oneDay << local(2025, 11, 2) << local(2025, 11, 1, 10);
        QTest::addRow("day after the change is whole days")
            << PreAlarm::oneDay << local(2025, 3, 10) << local(2025, 3, 9);
        // 09:00 EDT on 12 March is 13:00 UTC, which a week earlier is 08:00 EST.
        QTest::addRow("week across spring") << PreAlarm::oneWeek << local(2025, 3, 12) << local(2025, 3, 5, 8);
        QTest::addRow("week across autumn") << PreAlarm::oneWeek << local(2025, 11, 5) << local(2025, 10, 29, 10);
        // A month is calendar arithmetic: the wall clock stays at 09:00.
        QTest::addRow("month across spring") << PreAlarm::oneMonth << local(2025, 3, 20) << local(2025, 2, 20);
        QTest::addRow("month across autumn") << PreAlarm::oneMonth << local(2025, 11, 20) << local(2025, 10, 20);
    }
    void preAlarmsAcrossAChange()
    {
        QFETCH(PreAlarm, alarm);
        QFETCH(QDateTime, occurrence);
        QFETCH(QDateTime, expected);
        const QDateTime result = PreAlarmDuration::before(alarm, occurrence);
        QCOMPARE(result, expected);
        // QDateTime equality compares instants, so the wall clock time is checked on its own.
        QCOMPARE(result.time(), expected.time());
    }

    void occurrenceOnTheDayOfAChange()
    {
        const EventDate birthday(3, 9, 1990, EventKind::birthday);
        const QDateTime nine = local(2025, 3, 9);
        QCOMPARE(nine.offsetFromUtc(), -4 * 3600);
        QCOMPARE(baseOccurrence(birthday, local(2025, 3, 9, 8, 59)), nine);
        QCOMPARE(baseOccurrence(birthday, nine), local(2026, 3, 9));
        // 12:59 UTC is 08:59 EDT on that day.
        QCOMPARE(baseOccurrence(birthday, QDateTime(QDate(2025, 3, 9), QTime(12, 59), Qt::UTC)), nine);
        // 13:00 UTC is exactly 09:00 EDT, so the occurrence counts as passed.
        QCOMPARE(baseOccurrence(birthday, QDateTime(QDate(2025, 3, 9), QTime(13, 0), Qt::UTC)), local(2026, 3, 9));
    }
};

QTEST_GUILESS_MAIN(TestEventOccurrenceDst)
#include "test_event_occurrence_dst.moc"
