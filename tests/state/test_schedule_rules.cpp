/*
 * Checks the rules that turn stored event dates into what a schedule shows: filters, countdowns,
 * calendar pages, lunar labels, the edit form and the lunar date picker. The tests pass "now" or
 * "today" in as an argument, so the expected dates hold on whatever day they run. Tests with many
 * similar cases are split in two: a function ending in _data fills a table, and its partner runs
 * once per row. The lunar calendar kind is the one setting shared between tests, and the test that
 * switches it also sets it back.
 */
#include "core/util/event_occurrence.h"
#include "core/util/lunar_util.h"
#include "state/lunar_date_pick.h"
#include "state/lunar_label_cache.h"
#include "state/schedule_edit_form.h"
#include "state/schedule_rules.h"

#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

// Lets LunarDate be a column type in the picker's data table, since QTest stores table cells by
// their meta type.
Q_DECLARE_METATYPE(zevrin::LunarDate)

namespace {

// Builds an item from the values the rules look at. Id and title are fixed, so two items made here
// cannot be told apart by id.
ScheduleItem item(EventKind kind, QDateTime date, bool repeat = false)
{
    return ScheduleItem{
        .id = u"id"_s, .title = u"t"_s, .date = date, .kind = kind, .isLunar = false, .repeatYearly = repeat};
}

// The event date is set after create, which takes no date here. Title and notes are filled in, so
// a form opened on this memo has no problem other than one caused by its date.
PasswordEntry memoWith(const EventDate &date)
{
    PasswordEntry memo = PasswordEntry::create(u"Mum"_s, u"call her"_s, QString(), Timestamp::now());
    memo.eventDate = date;
    return memo;
}

} // namespace

// Runs under TZ=America/New_York (see CMakeLists.txt), a zone with daylight-saving changes.
class TestScheduleRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The enums travel as ints and are cast back in the test, which spares them a meta type
    // declaration. The filter is not a plain comparison of kinds: anniversary lets birthdays
    // through as well, while expiry lets through neither of the two birthday-like kinds tested
    // against it.
    void filterKeepsBirthdaysUnderAnniversary_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("kept");
        QTest::addRow("birthday / all") << int(EventKind::birthday) << int(TypeFilter::all) << true;
        QTest::addRow("birthday / anniversary") << int(EventKind::birthday) << int(TypeFilter::anniversary) << true;
        QTest::addRow("anniversary / anniversary")
            << int(EventKind::anniversary) << int(TypeFilter::anniversary) << true;
        QTest::addRow("expiry / anniversary") << int(EventKind::expiry) << int(TypeFilter::anniversary) << false;
        QTest::addRow("birthday / due date") << int(EventKind::birthday) << int(TypeFilter::expiry) << false;
        QTest::addRow("expiry / due date") << int(EventKind::expiry) << int(TypeFilter::expiry) << true;
    }
    void filterKeepsBirthdaysUnderAnniversary()
    {
        QFETCH(int, kind);
        QFETCH(int, filter);
        QFETCH(bool, kept);
        QCOMPARE(passesFilter(static_cast<EventKind>(kind), static_cast<TypeFilter>(filter)), kept);
    }

    // The text depends on the difference between two calendar dates, not on hours. From 23:59 on 1
    // June to 09:00 on 2 June is just over nine hours, yet it reads D-1.
    void countdownCountsCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("occurrence");
        QTest::addColumn<QString>("text");
        const QTime nine(9, 0);
        QTest::addRow("same day") << QDateTime(QDate(2025, 6, 1), QTime(8, 59)) << QDateTime(QDate(2025, 6, 1), nine)
                                  << u"D-DAY"_s;
        QTest::addRow("tomorrow, late evening now")
            << QDateTime(QDate(2025, 6, 1), QTime(23, 59)) << QDateTime(QDate(2025, 6, 2), nine) << u"D-1"_s;
        // 9 March 2025: clocks go forward at 02:00 in New York; the day has 23 hours. Counting
        // elapsed 24-hour periods from midnight would show D-DAY on the 9th for the 10th.
        QTest::addRow("across spring forward")
            << QDateTime(QDate(2025, 3, 9), QTime(0, 0)) << QDateTime(QDate(2025, 3, 10), nine) << u"D-1"_s;
        // Noon on the 5th to 09:00 on the 12th is three hours short of a week, and the clock
        // change takes off one more. Dividing the elapsed time by 24 hours would give 6, while the
        // dates are 7 apart.
        QTest::addRow("a week across spring forward")
            << QDateTime(QDate(2025, 3, 5), QTime(12, 0)) << QDateTime(QDate(2025, 3, 12), nine) << u"D-7"_s;
        // On 2 November 2025 the clocks go back, so that day has 25 hours. From its midnight to
        // 09:00 the next day is 34 hours, still one date apart.
        QTest::addRow("across fall back")
            << QDateTime(QDate(2025, 11, 2), QTime(0, 0)) << QDateTime(QDate(2025, 11, 3), nine) << u"D-1"_s;
        // Midnight is only 15 hours after the occurrence, but the date has already changed, so the
        // difference is -1 and the text is Past.
        QTest::addRow("yesterday") << QDateTime(QDate(2025, 6, 2), QTime(0, 0)) << QDateTime(QDate(2025, 6, 1), nine)
                                   << u"Past"_s;
    }
    void countdownCountsCalendarDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, occurrence);
        QFETCH(QString, text);
        QCOMPARE(countdownText(daysUntil(now, occurrence)), text);
    }

    // An event stands at 09:00 on its day, and baseOccurrence moves on at exactly that time. At
    // 08:59 the next occurrence is still today, zero days away. At 09:00 it is 1 June 2026, and
    // 365 days lie between because no 29 February falls in that span.
    void birthdayShowsDDayUntilNine()
    {
        const EventDate birthday(6, 1, 1990, EventKind::birthday);
        const QDateTime before(QDate(2025, 6, 1), QTime(8, 59));
        QCOMPARE(countdownText(daysUntil(before, baseOccurrence(birthday, before))), u"D-DAY"_s);
        const QDateTime after(QDate(2025, 6, 1), QTime(9, 0));
        const QDateTime next = baseOccurrence(birthday, after);
        QCOMPARE(next, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        QCOMPARE(countdownText(daysUntil(after, next)), u"D-365"_s);
    }

    // A due date that does not repeat has no next occurrence to move to: baseOccurrence returns 1
    // June 2025 even though now is 2 June. The countdown can therefore go negative and read Past,
    // and the year is shown to say which 1 June is meant.
    void oneTimeDueDateShowsYearAndPast()
    {
        const QDateTime now(QDate(2025, 6, 2), QTime(10, 0));
        const EventDate due(6, 1, 2025, EventKind::expiry);
        const ScheduleItem yesterday = item(EventKind::expiry, baseOccurrence(due, now));
        QVERIFY(showsYear(yesterday));
        QCOMPARE(countdownText(daysUntil(now, yesterday.date)), u"Past"_s);
        // A repeating due date and a birthday hide the year, as they come round again.
        QVERIFY(!showsYear(item(EventKind::expiry, now, true)));
        QVERIFY(!showsYear(item(EventKind::birthday, now)));
    }

    // The item carries one computed date, 10 June 2025, and itemsOnDay compares full dates. The
    // same day in the year before or after stays empty, even though the event is yearly and began
    // in 2001.
    void yearlyItemStandsOnItsNextOccurrenceOnly()
    {
        const QDateTime now(QDate(2025, 6, 2), QTime(10, 0));
        const QList<ScheduleItem> items{item(EventKind::anniversary, baseOccurrence(EventDate(6, 10, 2001), now))};
        QCOMPARE(itemsOnDay(items, QDate(2025, 6, 10)).size(), 1);
        QVERIFY(itemsOnDay(items, QDate(2024, 6, 10)).isEmpty());
        QVERIFY(itemsOnDay(items, QDate(2026, 6, 10)).isEmpty());
    }

    void monthPagesStartOnSunday()
    {
        // June 2025 begins on a Sunday and ends on a Monday: five weeks.
        const QList<QDate> june = monthPageDays(QDate(2025, 6, 17));
        // A page is made of whole weeks from Sunday to Saturday. June has 30 days and ends on a
        // Monday, so the fifth week is filled up to Saturday 5 July, which gives 35 days. In Qt's
        // numbering day 6 of the week is Saturday.
        QCOMPARE(june.first(), QDate(2025, 6, 1));
        QCOMPARE(june.size(), 35);
        QCOMPARE(june.last().dayOfWeek(), 6);
        // March 2025 begins on a Saturday: six weeks, from 23 February.
        const QList<QDate> march = monthPageDays(QDate(2025, 3, 1));
        // Six days of February come before Saturday 1 March. 6 + 31 = 37 days do not fit in five
        // weeks, so the page grows to 42.
        QCOMPARE(march.first(), QDate(2025, 2, 23));
        QCOMPARE(march.size(), 42);
        QCOMPARE(weekPageDays(QDate(2025, 6, 18)).first(), QDate(2025, 6, 15));
        // A date outside the calendar's range lands on the nearer end. The upper end is 1 January
        // 2100, not the last day of that year.
        QCOMPARE(clampToCalendar(QDate(1999, 5, 1)), QDate(2000, 1, 1));
        QCOMPARE(clampToCalendar(QDate(2150, 5, 1)), QDate(2100, 1, 1));
        // An invalid date gives an empty page instead of one built around a made-up day.
        QVERIFY(monthPageDays(QDate()).isEmpty());
    }

    // A label depends on the day, the language and the national calendar, so a cache keyed by day
    // alone would hand out a wrong one. The first day of a lunar month shows month and day, with
    // the leap mark in front when the month is a leap one; a later day shows its day number alone.
    void lunarLabelsAreKeptPerLanguage()
    {
        LunarLabelCache cache;
        const QDate leapStart(2025, 7, 25);
        QCOMPARE(cache.label(leapStart, u"en"_s, u"L"_s), u"L6.1"_s);
        // The same day in Korean gets its own mark, not the English label kept before.
        QCOMPARE(cache.label(leapStart, u"ko"_s, u"윤"_s), u"윤6.1"_s);
        // Asking in English again finds the kept label. That is why two entries remain after three
        // questions.
        QCOMPARE(cache.label(leapStart, u"en"_s, u"L"_s), u"L6.1"_s);
        QCOMPARE(cache.size(), 2);
        // And the national calendar too: lunar New Year 2027 is 6 February in China, 7 in Korea.
        QCOMPARE(cache.label(QDate(2027, 2, 7), u"en"_s, u"L"_s), u"2"_s);
        // The same day and language now give a different label: 7 February 2027 is the second day
        // of the Chinese year but the first of the Korean one.
        LunarUtil::setCalendar(LunarCalendarKind::korean);
        QCOMPARE(cache.label(QDate(2027, 2, 7), u"en"_s, u"L"_s), u"1.1"_s);
        // The calendar kind is set for the whole process, so it goes back to Chinese before later
        // tests convert lunar dates.
        LunarUtil::setCalendar(LunarCalendarKind::chinese);
    }

    // A birthday may lie in the past, as its next occurrence is computed. A due date without
    // repetition may not, so the change of kind clears 1 June when today is 2 June. The date is
    // really gone: turning repetition on afterwards does not bring it back, and the form then
    // reports noDate.
    void switchingToOneTimeDropsAPastDate()
    {
        const QDate today(2025, 6, 2);
        ScheduleEditForm form(memoWith(EventDate(6, 1, 2025, EventKind::birthday)), today);
        QVERIFY(form.date().has_value());
        form.setKind(EventKind::expiry);
        QVERIFY(!form.date().has_value());
        form.setRepeatYearly(true); // not restored
        QVERIFY(!form.date().has_value());
        QCOMPARE(form.problem(), ScheduleEditForm::Problem::noDate);
    }

    // Early alarms belong to due dates alone. buildEventDate leaves them out for an anniversary,
    // even though they were ticked while the kind was still expiry.
    void alarmsOnlyForDueDates()
    {
        ScheduleEditForm form(std::nullopt, QDate(2025, 6, 2));
        form.setKind(EventKind::expiry);
        form.setAlarm(PreAlarm::oneWeek, true);
        form.setAlarm(PreAlarm::oneDay, true);
        form.pickDate(QDate(2025, 7, 1));
        QCOMPARE(form.buildEventDate().preAlarms, (QList<PreAlarm>{PreAlarm::oneWeek, PreAlarm::oneDay}));
        form.setKind(EventKind::anniversary);
        QVERIFY(form.buildEventDate().preAlarms.isEmpty());
    }

    // The lunar calendar counts for a due date only while it repeats yearly. The choice of
    // calendar is made once here, and buildEventDate decides from the repeat setting what to
    // store.
    void oneTimeDueDateIsStoredSolar()
    {
        ScheduleEditForm form(std::nullopt, QDate(2025, 6, 2));
        form.setKind(EventKind::expiry);
        form.setRepeatYearly(true);
        form.setCalendar(CalendarType::lunar);
        form.pickDate(QDate(2025, 8, 1));
        QCOMPARE(form.buildEventDate().calendar, CalendarType::lunar);
        form.setRepeatYearly(false);
        QCOMPARE(form.buildEventDate().calendar, CalendarType::solar);
    }

    void storedDateKeptUntilPicked()
    {
        // A lunar 30th of the 2nd month cannot be a solar date; it stays as stored.
        ScheduleEditForm form(memoWith(EventDate(2, 30, 1990, EventKind::birthday, CalendarType::lunar)),
                              QDate(2025, 6, 2));
        form.title = u"Mum"_s;
        form.notes = u"call her"_s;
        // Day 30 in month 2 is not reported as a problem, because the stored numbers are judged by
        // the lunar calendar they belong to.
        QCOMPARE(form.problem(), ScheduleEditForm::Problem::none);
        const EventDate built = form.buildEventDate();
        QCOMPARE(built.month, 2);
        QCOMPARE(built.day, 30);
        QCOMPARE(built.year, 1990);
        // buildMemo gets the entry the form was opened on, so the result is an edit of that memo
        // and not a new one.
        QCOMPARE(form.buildMemo(form.entry(), Timestamp::now()).title, u"Mum"_s);
    }

    // isDirty compares the present content with what was opened; it is not a flag set by the first
    // edit. Undoing a change by hand therefore makes the form clean again.
    void aChangeBackToWhatWasOpenedIsNoChange()
    {
        EventDate stored(6, 20, 2025, EventKind::expiry);
        stored.preAlarms = {PreAlarm::oneWeek, PreAlarm::oneDay};
        ScheduleEditForm form(memoWith(stored), QDate(2025, 6, 2));
        QVERIFY(!form.isDirty());
        form.title += u"!"_s;
        QVERIFY(form.isDirty());
        form.title.chop(1);
        QVERIFY(!form.isDirty());
        // Alarms ticked off and on again in another order are the same alarms.
        form.setAlarm(PreAlarm::oneWeek, false);
        QVERIFY(form.isDirty());
        form.setAlarm(PreAlarm::oneWeek, true);
        QVERIFY(!form.isDirty());
        form.pickDate(QDate(2025, 6, 21));
        QVERIFY(form.isDirty());

        // A form without a stored memo compares with its own empty start, so it is clean until
        // something is entered.
        ScheduleEditForm fresh(std::nullopt, QDate(2025, 6, 2));
        QVERIFY(!fresh.isDirty());
        fresh.notes = u"x"_s;
        QVERIFY(fresh.isDirty());
    }

    // pickDate keeps the day number, and the calendar setting decides how it is read. 31 July is a
    // valid solar date, but a lunar month has at most 30 days, so the same pick is refused under
    // lunar and accepted again under solar.
    void lunarDay31Refused()
    {
        ScheduleEditForm form(std::nullopt, QDate(2025, 6, 2));
        form.title = u"a"_s;
        form.notes = u"b"_s;
        form.setCalendar(CalendarType::lunar);
        form.pickDate(QDate(2025, 7, 31));
        QCOMPARE(form.problem(), ScheduleEditForm::Problem::lunarDayTooLate);
        form.setCalendar(CalendarType::solar);
        QCOMPARE(form.problem(), ScheduleEditForm::Problem::none);
        // A title made of spaces counts as empty.
        form.title = u"  "_s;
        QCOMPARE(form.problem(), ScheduleEditForm::Problem::titleOrNotesEmpty);
    }

    // The lunar picker only ever holds a day its month has: every step below lands on one.
    void lunarPickHoldsOnlyRealDays_data()
    {
        QTest::addColumn<LunarDate>("start");
        QTest::addColumn<QString>("step");
        QTest::addColumn<LunarDate>("expected");
        // Leap is false unless a row says otherwise, so the rows that pass true are the leap month
        // cases.
        const auto lunar = [](int year, int month, int day, bool leap = false) {
            return LunarDate{.year = year, .month = month, .day = day, .isLeap = leap};
        };
        // With the step "none" no method is called after construction, so these rows test the
        // correction the constructor makes to its start value.
        QTest::addRow("leap 30th becomes the 29th of the 29-day leap month")
            << lunar(2025, 6, 30, true) << u"none"_s << lunar(2025, 6, 29, true);
        QTest::addRow("a leap month the year lacks becomes the ordinary month")
            << lunar(2026, 6, 15, true) << u"none"_s << lunar(2026, 6, 15);
        QTest::addRow("day 31 becomes the month's last") << lunar(2025, 6, 31) << u"none"_s << lunar(2025, 6, 30);
        // In 2025 the order of months is 6, leap 6, 7. A step follows that order instead of adding
        // one to the number, and the day is cut when the new month is shorter.
        QTest::addRow("next month after the ordinary 6th is the leap 6th, the 30th cut to 29")
            << lunar(2025, 6, 30) << u"next"_s << lunar(2025, 6, 29, true);
        QTest::addRow("next month after the leap 6th is the 7th")
            << lunar(2025, 6, 10, true) << u"next"_s << lunar(2025, 7, 10);
        QTest::addRow("next month after the 12th is the new year's 1st")
            << lunar(2024, 12, 29) << u"next"_s << lunar(2025, 1, 29);
        // The 12th month of 2024 has 29 days, so the 30th cannot be carried back into it.
        QTest::addRow("previous month before the 1st is last year's 12th")
            << lunar(2025, 1, 30) << u"previous"_s << lunar(2024, 12, 29);
        QTest::addRow("another year keeps the leap month where it has one")
            << lunar(2025, 6, 5, true) << u"year 2025"_s << lunar(2025, 6, 5, true);
        QTest::addRow("another year without the leap month takes the ordinary one")
            << lunar(2025, 6, 5, true) << u"year 2024"_s << lunar(2024, 6, 5);
        // The picker offers the years 1900 to 2100. A year outside moves to the nearer end, while
        // month and day stay.
        QTest::addRow("years before the tables are not offered")
            << lunar(2025, 3, 3) << u"year 1800"_s << lunar(1900, 3, 3);
        QTest::addRow("years after the tables are not offered")
            << lunar(2025, 3, 3) << u"year 3000"_s << lunar(2100, 3, 3);
        // At either end of the range a step leaves the date as it is, instead of running into a
        // year that is not offered.
        QTest::addRow("no month after the last offered one") << lunar(2100, 12, 1) << u"next"_s << lunar(2100, 12, 1);
        QTest::addRow("no month before the first offered one")
            << lunar(1900, 1, 1) << u"previous"_s << lunar(1900, 1, 1);
    }
    void lunarPickHoldsOnlyRealDays()
    {
        QFETCH(LunarDate, start);
        QFETCH(QString, step);
        QFETCH(LunarDate, expected);
        // The day given as today has no influence on these rows, since a start value is present.
        LunarDatePick pick(start, QDate(2026, 1, 1));
        // A year step carries its number in the text: mid(5) skips the five characters of "year "
        // and leaves "2025". The word "none" matches no branch.
        if (step == u"next"_s)
            pick.stepMonth(1);
        else if (step == u"previous"_s)
            pick.stepMonth(-1);
        else if (step.startsWith(u"year "_s))
            pick.setYear(step.mid(5).toInt());
        QCOMPARE(pick.chosen(), expected);
        // A leap month has its own entry in months(), so the number 6 alone does not tell which
        // entry is chosen. Looking it up through monthIndex checks that the index points at the
        // right one of the two.
        QCOMPARE(pick.months().at(pick.monthIndex()).isLeap, expected.isLeap);
        // The month offered ends where the calendar's month ends: the solar day after its last
        // day is the first of a lunar month, and no day past the last is offered.
        const int days = pick.month().days;
        // For the leap 6th month of 2025, day 29 is 22 August, and 23 August begins the 7th month.
        // If the picker took the month for a day shorter or longer, this would not be a first day.
        QCOMPARE(LunarUtil::solarToLunar(pick.solarDateOf(days).addDays(1)).day, 1);
        QVERIFY(!pick.solarDateOf(days + 1).isValid());
    }

    void lunarPickShowsEachDaysSolarDate()
    {
        // Leap 6th month of 2025: its 15th is 8 August, its 1st 25 July.
        LunarDatePick pick(LunarDate{.year = 2025, .month = 6, .day = 15, .isLeap = true}, QDate(2026, 1, 1));
        // Days count from 1, so the 15th lies 14 days after 25 July.
        QCOMPARE(pick.solarDateOf(1), QDate(2025, 7, 25));
        QCOMPARE(pick.solarDateOf(15), QDate(2025, 8, 8));
        // Day 0 and day 30 are outside this 29-day month and give an invalid date, not one from a
        // neighbouring month.
        QVERIFY(!pick.solarDateOf(0).isValid());
        QVERIFY(!pick.solarDateOf(30).isValid());
        // Without a stored day the picker opens on today's lunar day.
        const LunarDatePick fresh(std::nullopt, QDate(2025, 8, 8));
        QCOMPARE(fresh.chosen(), (LunarDate{.year = 2025, .month = 6, .day = 15, .isLeap = true}));
    }

    // Follows a leap month through the form: picked with a flag, stored as a negative number, read
    // back as a flag, and used to find the next occurrence.
    void lunarDateIsStoredWithItsLeapMonth()
    {
        ScheduleEditForm form(std::nullopt, QDate(2025, 6, 2));
        form.setKind(EventKind::birthday);
        form.setCalendar(CalendarType::lunar);
        QVERIFY(form.usesLunar());
        form.pickLunarDate(LunarDate{.year = 2025, .month = 6, .day = 15, .isLeap = true});
        // The leap month is stored as its negative number, as the conversion reads it.
        const EventDate stored = form.buildEventDate();
        QCOMPARE(stored.month, -6);
        QCOMPARE(stored.day, 15);
        QCOMPARE(stored.year, std::optional<int>(2025));
        QCOMPARE(stored.calendar, CalendarType::lunar);
        // Opening the picker again must give back the leap flag. If the sign were lost, it would
        // open on the ordinary 6th month.
        QCOMPARE(form.initialLunarPick(), std::optional<LunarDate>(LunarDate{2025, 6, 15, true}));
        // Its next occurrence is the leap month's day where a year has it, else the ordinary one's.
        QCOMPARE(baseOccurrence(stored, QDateTime(QDate(2025, 6, 2), QTime(8, 0))).date(), QDate(2025, 8, 8));
        // On the solar calendar a leap month means nothing: the ordinary month number is kept.
        form.setCalendar(CalendarType::solar);
        // The calendar change does not convert the date. Month 6 and day 15 are now read as solar,
        // so the form shows 15 June and not 8 August, the solar day of the lunar date.
        QVERIFY(!form.usesLunar());
        QCOMPARE(form.buildEventDate().month, 6);
        QCOMPARE(form.initialPick(), QDate(2025, 6, 15));
    }

    // A stored month is valid from 1 to 12, or from -12 to -1 for a leap month. Zero and 13 with
    // either sign name no month.
    void storedNumbersReadAsALunarDate_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("leap");
        QTest::addRow("ordinary") << 8 << true << false;
        QTest::addRow("leap") << -6 << true << true;
        QTest::addRow("month 0") << 0 << false << false;
        QTest::addRow("month 13") << 13 << false << false;
        QTest::addRow("month -13") << -13 << false << false;
    }
    void storedNumbersReadAsALunarDate()
    {
        QFETCH(int, month);
        QFETCH(bool, valid);
        QFETCH(bool, leap);
        const std::optional<LunarDate> read = LunarDatePick::fromStored(2025, month, 15);
        // Numbers that name no month give an empty result, so a caller has to check before using
        // the date.
        QCOMPARE(read.has_value(), valid);
        if (read) {
            QCOMPARE(read->isLeap, leap);
            // storedMonth is the reverse of fromStored: -6 becomes leap month 6 and goes back to
            // -6.
            QCOMPARE(LunarDatePick::storedMonth(*read), month);
        }
    }
};

// The tests need an event loop application but no windows, hence the main function without a GUI.
QTEST_GUILESS_MAIN(TestScheduleRules)
#include "test_schedule_rules.moc"
