/*
 * Checks three pieces of date logic against hand-written tables: the moment an event falls due
 * (09:00 local time in every row), the moment a pre-alarm goes off before an occurrence, and the
 * rolling over of impossible year, month and day triples. Each slot ending in _data fills the
 * rows, and Qt Test runs the slot of the same name once per row, so column names and types must
 * match what that slot fetches.
 */
#include "core/util/clock.h"
#include "core/util/event_occurrence.h"

#include <QTest>

using namespace zevrin;

namespace {

// The default time is 09:00, the hour baseOccurrence is expected to give, so an expected value
// that names just a date means that moment in the process's own zone.
QDateTime local(int y, int m, int d, int h = 9, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// The stored year 1990 lies far from the years the rows expect: a yearly event takes its year from
// now.
EventDate yearly(int month, int day, CalendarType calendar = CalendarType::solar)
{
    return EventDate(month, day, 1990, EventKind::birthday, calendar);
}

// The final false makes the event happen once; the rows that pass true there expect a yearly date.
EventDate dueOnce(int month, int day, std::optional<int> year, CalendarType calendar = CalendarType::solar)
{
    return EventDate(month, day, year, EventKind::expiry, calendar, false);
}

} // namespace

Q_DECLARE_METATYPE(EventDate)
Q_DECLARE_METATYPE(PreAlarm)

// Runs in a zone without daylight saving; the zone changes are covered by the _dst variant.
class TestEventOccurrence : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void baseOccurrence_data()
    {
        QTest::addColumn<EventDate>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("expected");
        QTest::addRow("birthday today before 09:00") << yearly(5, 8) << local(2025, 5, 8, 8, 59) << local(2025, 5, 8);
        // One millisecond before 09:00 still gives today, while the next row, at 09:00 exactly,
        // moves on a year: the result must lie strictly after now.
        QTest::addRow("birthday today at 08:59:59.999")
            << yearly(5, 8) << local(2025, 5, 8, 8, 59, 59).addMSecs(999) << local(2025, 5, 8);
        QTest::addRow("birthday today at 09:00") << yearly(5, 8) << local(2025, 5, 8) << local(2026, 5, 8);
        QTest::addRow("birthday passed") << yearly(5, 8) << local(2025, 11, 1) << local(2026, 5, 8);
        QTest::addRow("29 February in a common year") << yearly(2, 29) << local(2025, 2, 10) << local(2025, 3, 1);
        QTest::addRow("29 February in a leap year") << yearly(2, 29) << local(2024, 2, 10) << local(2024, 2, 29);
        // 2025 and 2026 both lack 29 February, so once 1 March 2025 at 09:00 has passed the next
        // result is 1 March 2026.
        QTest::addRow("29 February after 1 March 09:00") << yearly(2, 29) << local(2025, 3, 1, 10) << local(2026, 3, 1);
        QTest::addRow("29 February late in the year before a leap year")
            << yearly(2, 29) << local(2027, 12, 31) << local(2028, 2, 29);
        QTest::addRow("31 April") << yearly(4, 31) << local(2025, 1, 1) << local(2025, 5, 1);
        QTest::addRow("anniversary recurs") << EventDate(12, 24, 2010) << local(2025, 12, 25) << local(2026, 12, 24);
        QTest::addRow("yearly due date") << EventDate(6, 30, 2020, EventKind::expiry, CalendarType::solar, true)
                                         << local(2025, 7, 1) << local(2026, 6, 30);
        QTest::addRow("one-time due date keeps its year")
            << dueOnce(3, 10, 2027) << local(2025, 6, 1) << local(2027, 3, 10);
        QTest::addRow("one-time due date in the past")
            << dueOnce(3, 10, 2024) << local(2025, 6, 1) << local(2024, 3, 10);
        QTest::addRow("one-time without year: this year, even passed")
            << dueOnce(3, 10, std::nullopt) << local(2025, 6, 1) << local(2025, 3, 10);
        // Lunar 1-1 of 2026 would be 17 February; the expected 1 January shows that the calendar
        // is ignored for a one-time date.
        QTest::addRow("one-time is read as solar whatever the calendar")
            << dueOnce(1, 1, 2026, CalendarType::lunar) << local(2025, 6, 1) << local(2026, 1, 1);
        QTest::addRow("one-time 31 April") << dueOnce(4, 31, 2025) << local(2025, 6, 1) << local(2025, 5, 1);
        QTest::addRow("lunar new year ahead")
            << yearly(1, 1, CalendarType::lunar) << local(2025, 1, 2) << local(2025, 1, 29);
        QTest::addRow("lunar date passed this lunar year")
            << yearly(8, 15, CalendarType::lunar) << local(2024, 9, 18) << local(2025, 10, 6);
        QTest::addRow("yearly lunar due date") << EventDate(1, 1, 2020, EventKind::expiry, CalendarType::lunar, true)
                                               << local(2025, 3, 1) << local(2026, 2, 17);
        // A lunar date the year lacks is taken as the nearest day it has, never as a failure.
        QTest::addRow("lunar 30th of a 29-day month")
            << yearly(2, 30, CalendarType::lunar) << local(2025, 1, 1) << local(2025, 3, 28);
        QTest::addRow("lunar 31st from a solar date picker")
            << yearly(6, 31, CalendarType::lunar) << local(2025, 1, 1) << local(2025, 7, 24);
        // A negative month means the leap month of that number. 2024 has no leap 6th month, so the
        // ordinary one, starting on 6 July, is used.
        QTest::addRow("lunar leap month the year lacks")
            << yearly(-6, 1, CalendarType::lunar) << local(2024, 1, 1) << local(2024, 7, 6);
        QTest::addRow("lunar leap month the year has")
            << yearly(-6, 1, CalendarType::lunar) << local(2025, 7, 1) << local(2025, 7, 25);
    }
    void baseOccurrence()
    {
        QFETCH(EventDate, date);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, expected);
        // The qualified name is needed because this slot has the same name and would hide the
        // function. The second check gives the same moment through a clock and must agree.
        QCOMPARE(zevrin::baseOccurrence(date, now), expected);
        QCOMPARE(zevrin::baseOccurrence(date, ManualClock(now)), expected);
    }

    void nowInAnotherZoneIsReadAsLocal()
    {
        // 23:30 UTC on 7 May is already 8 May 08:30 in Seoul.
        const QDateTime now(QDate(2025, 5, 7), QTime(23, 30), Qt::UTC);
        // At 08:30 the occurrence is still half an hour ahead. In a zone 9.5 hours or more ahead
        // of UTC, 09:00 would already have come and this expectation would not hold.
        QCOMPARE(zevrin::baseOccurrence(yearly(5, 8), now), local(2025, 5, 8));
    }

    void preAlarms_data()
    {
        QTest::addColumn<PreAlarm>("alarm");
        QTest::addColumn<QDateTime>("occurrence");
        QTest::addColumn<QDateTime>("expected");
        QTest::addRow("day") << PreAlarm::oneDay << local(2025, 3, 1) << local(2025, 2, 28);
        QTest::addRow("day into last year") << PreAlarm::oneDay << local(2025, 1, 1) << local(2024, 12, 31);
        QTest::addRow("week") << PreAlarm::oneWeek << local(2025, 3, 10) << local(2025, 3, 3);
        QTest::addRow("week into last year") << PreAlarm::oneWeek << local(2025, 1, 3) << local(2024, 12, 27);
        // One month before 31 March is 31 February, which rolls over by the length of February: 31
        // - 28 gives 3 March in 2025, and 31 - 29 gives 2 March in 2024.
        QTest::addRow("month, 31 March, common year") << PreAlarm::oneMonth << local(2025, 3, 31) << local(2025, 3, 3);
        QTest::addRow("month, 31 March, leap year") << PreAlarm::oneMonth << local(2024, 3, 31) << local(2024, 3, 2);
        QTest::addRow("month into last year") << PreAlarm::oneMonth << local(2025, 1, 10) << local(2024, 12, 10);
        QTest::addRow("month, 15 January") << PreAlarm::oneMonth << local(2025, 1, 15) << local(2024, 12, 15);
        // A month back keeps hours and minutes but clears seconds and milliseconds, so
        // 09:30:45.120 becomes 09:30:00.
        QTest::addRow("month drops seconds")
            << PreAlarm::oneMonth << local(2025, 5, 20, 9, 30, 45).addMSecs(120) << local(2025, 4, 20, 9, 30);
        QTest::addRow("day keeps seconds")
            << PreAlarm::oneDay << local(2025, 5, 20, 9, 30, 45) << local(2025, 5, 19, 9, 30, 45);
    }
    void preAlarms()
    {
        QFETCH(PreAlarm, alarm);
        QFETCH(QDateTime, occurrence);
        QTEST(PreAlarmDuration::before(alarm, occurrence), "expected");
    }

    // Out-of-range parts carry over instead of giving an invalid date: month 0 of 2025 is December
    // 2024, day 0 of March is the last day of February, and 31 February is 28 days plus 3, so 3
    // March.
    void normalisation_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("date");
        QTest::addRow("29 February, common year") << 2025 << 2 << 29 << QDate(2025, 3, 1);
        QTest::addRow("31 April") << 2025 << 4 << 31 << QDate(2025, 5, 1);
        QTest::addRow("month 0") << 2025 << 0 << 10 << QDate(2024, 12, 10);
        QTest::addRow("31 February") << 2025 << 2 << 31 << QDate(2025, 3, 3);
        QTest::addRow("month 13") << 2025 << 13 << 1 << QDate(2026, 1, 1);
        QTest::addRow("day 0") << 2025 << 3 << 0 << QDate(2025, 2, 28);
    }
    void normalisation()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QTEST(normalisedDate(year, month, day), "date");
    }
};

// The main function made here needs no display. The .moc include below it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEventOccurrence)
#include "test_event_occurrence.moc"
