/*
 * Checks conversion between solar and lunar dates, the list of months in a lunar year, the search
 * for the next yearly occurrence and the short labels for calendar cells, mostly against fixed
 * published dates. Calls that take a lunar date mark a leap month by a negative month number,
 * while results carry a positive number and a leap flag, so the tests translate between the two
 * forms. The plain operations refuse a date the year lacks with LunarDateError; those ending in
 * OrNearest replace it. Operations without a calendar kind use a shared setting, which these tests
 * expect to be Chinese.
 */
#include "core/util/lunar_date_error.h"
#include "core/util/lunar_util.h"

#include <QTest>

using namespace zevrin;

// Needed so that the calendar kind can be stored in a test column and fetched again.
Q_DECLARE_METATYPE(LunarCalendarKind)

// Solar dates are checked against published calendars, never against ICU's own Gregorian output.
class TestLunarUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newYearBothWays_data()
    {
        // The first day of each lunar year 1950-2100 (Chinese New Year) as the published calendar
        // has it.
        QTest::addColumn<int>("lunarYear");
        QTest::addColumn<QDate>("solar");
        // A lunar year has 12 or 13 months of 29 or 30 days, which gives a quick check on any row:
        // 1950 to 1951 is 354 days, while 1952, with a leap month, runs 384 days to the next New
        // Year. The dates stay between 21 January and 20 February.
        QTest::addRow("1950") << 1950 << QDate(1950, 2, 17);
        QTest::addRow("1951") << 1951 << QDate(1951, 2, 6);
        QTest::addRow("1952") << 1952 << QDate(1952, 1, 27);
        QTest::addRow("1953") << 1953 << QDate(1953, 2, 14);
        QTest::addRow("1954") << 1954 << QDate(1954, 2, 3);
        QTest::addRow("1955") << 1955 << QDate(1955, 1, 24);
        QTest::addRow("1956") << 1956 << QDate(1956, 2, 12);
        QTest::addRow("1957") << 1957 << QDate(1957, 1, 31);
        QTest::addRow("1958") << 1958 << QDate(1958, 2, 18);
        QTest::addRow("1959") << 1959 << QDate(1959, 2, 8);
        QTest::addRow("1960") << 1960 << QDate(1960, 1, 28);
        QTest::addRow("1961") << 1961 << QDate(1961, 2, 15);
        QTest::addRow("1962") << 1962 << QDate(1962, 2, 5);
        QTest::addRow("1963") << 1963 << QDate(1963, 1, 25);
        QTest::addRow("1964") << 1964 << QDate(1964, 2, 13);
        QTest::addRow("1965") << 1965 << QDate(1965, 2, 2);
        QTest::addRow("1966") << 1966 << QDate(1966, 1, 21);
        QTest::addRow("1967") << 1967 << QDate(1967, 2, 9);
        QTest::addRow("1968") << 1968 << QDate(1968, 1, 30);
        QTest::addRow("1969") << 1969 << QDate(1969, 2, 17);
        QTest::addRow("1970") << 1970 << QDate(1970, 2, 6);
        QTest::addRow("1971") << 1971 << QDate(1971, 1, 27);
        QTest::addRow("1972") << 1972 << QDate(1972, 2, 15);
        QTest::addRow("1973") << 1973 << QDate(1973, 2, 3);
        QTest::addRow("1974") << 1974 << QDate(1974, 1, 23);
        QTest::addRow("1975") << 1975 << QDate(1975, 2, 11);
        QTest::addRow("1976") << 1976 << QDate(1976, 1, 31);
        QTest::addRow("1977") << 1977 << QDate(1977, 2, 18);
        QTest::addRow("1978") << 1978 << QDate(1978, 2, 7);
        QTest::addRow("1979") << 1979 << QDate(1979, 1, 28);
        QTest::addRow("1980") << 1980 << QDate(1980, 2, 16);
        QTest::addRow("1981") << 1981 << QDate(1981, 2, 5);
        QTest::addRow("1982") << 1982 << QDate(1982, 1, 25);
        QTest::addRow("1983") << 1983 << QDate(1983, 2, 13);
        QTest::addRow("1984") << 1984 << QDate(1984, 2, 2);
        QTest::addRow("1985") << 1985 << QDate(1985, 2, 20);
        QTest::addRow("1986") << 1986 << QDate(1986, 2, 9);
        QTest::addRow("1987") << 1987 << QDate(1987, 1, 29);
        QTest::addRow("1988") << 1988 << QDate(1988, 2, 17);
        QTest::addRow("1989") << 1989 << QDate(1989, 2, 6);
        QTest::addRow("1990") << 1990 << QDate(1990, 1, 27);
        QTest::addRow("1991") << 1991 << QDate(1991, 2, 15);
        QTest::addRow("1992") << 1992 << QDate(1992, 2, 4);
        QTest::addRow("1993") << 1993 << QDate(1993, 1, 23);
        QTest::addRow("1994") << 1994 << QDate(1994, 2, 10);
        QTest::addRow("1995") << 1995 << QDate(1995, 1, 31);
        QTest::addRow("1996") << 1996 << QDate(1996, 2, 19);
        QTest::addRow("1997") << 1997 << QDate(1997, 2, 7);
        QTest::addRow("1998") << 1998 << QDate(1998, 1, 28);
        QTest::addRow("1999") << 1999 << QDate(1999, 2, 16);

        QTest::addRow("2000") << 2000 << QDate(2000, 2, 5);
        QTest::addRow("2001") << 2001 << QDate(2001, 1, 24);
        QTest::addRow("2002") << 2002 << QDate(2002, 2, 12);
        QTest::addRow("2003") << 2003 << QDate(2003, 2, 1);
        QTest::addRow("2004") << 2004 << QDate(2004, 1, 22);
        QTest::addRow("2005") << 2005 << QDate(2005, 2, 9);
        QTest::addRow("2006") << 2006 << QDate(2006, 1, 29);
        QTest::addRow("2007") << 2007 << QDate(2007, 2, 18);
        QTest::addRow("2008") << 2008 << QDate(2008, 2, 7);
        QTest::addRow("2009") << 2009 << QDate(2009, 1, 26);
        QTest::addRow("2010") << 2010 << QDate(2010, 2, 14);
        QTest::addRow("2011") << 2011 << QDate(2011, 2, 3);
        QTest::addRow("2012") << 2012 << QDate(2012, 1, 23);
        QTest::addRow("2013") << 2013 << QDate(2013, 2, 10);
        QTest::addRow("2014") << 2014 << QDate(2014, 1, 31);
        QTest::addRow("2015") << 2015 << QDate(2015, 2, 19);
        QTest::addRow("2016") << 2016 << QDate(2016, 2, 8);
        QTest::addRow("2017") << 2017 << QDate(2017, 1, 28);
        QTest::addRow("2018") << 2018 << QDate(2018, 2, 16);
        QTest::addRow("2019") << 2019 << QDate(2019, 2, 5);
        QTest::addRow("2020") << 2020 << QDate(2020, 1, 25);
        QTest::addRow("2021") << 2021 << QDate(2021, 2, 12);
        QTest::addRow("2022") << 2022 << QDate(2022, 2, 1);
        QTest::addRow("2023") << 2023 << QDate(2023, 1, 22);
        QTest::addRow("2024") << 2024 << QDate(2024, 2, 10);
        QTest::addRow("2025") << 2025 << QDate(2025, 1, 29);
        QTest::addRow("2026") << 2026 << QDate(2026, 2, 17);
        // This is the Chinese date. The Korean calendar starts the same year a day later, so the
        // row depends on the calendar setting being Chinese when the test runs.
        QTest::addRow("2027") << 2027 << QDate(2027, 2, 6);
        QTest::addRow("2028") << 2028 << QDate(2028, 1, 26);
        QTest::addRow("2029") << 2029 << QDate(2029, 2, 13);
        QTest::addRow("2030") << 2030 << QDate(2030, 2, 3);
        QTest::addRow("2031") << 2031 << QDate(2031, 1, 23);
        QTest::addRow("2032") << 2032 << QDate(2032, 2, 11);
        // From this date to the next row's is 384 days, because the year has a leap month after
        // its 11th.
        QTest::addRow("2033") << 2033 << QDate(2033, 1, 31);
        QTest::addRow("2034") << 2034 << QDate(2034, 2, 19);
        QTest::addRow("2035") << 2035 << QDate(2035, 2, 8);
        QTest::addRow("2036") << 2036 << QDate(2036, 1, 28);
        QTest::addRow("2037") << 2037 << QDate(2037, 2, 15);
        QTest::addRow("2038") << 2038 << QDate(2038, 2, 4);
        QTest::addRow("2039") << 2039 << QDate(2039, 1, 24);
        QTest::addRow("2040") << 2040 << QDate(2040, 2, 12);
        QTest::addRow("2041") << 2041 << QDate(2041, 2, 1);
        QTest::addRow("2042") << 2042 << QDate(2042, 1, 22);
        QTest::addRow("2043") << 2043 << QDate(2043, 2, 10);
        QTest::addRow("2044") << 2044 << QDate(2044, 1, 30);
        QTest::addRow("2045") << 2045 << QDate(2045, 2, 17);
        QTest::addRow("2046") << 2046 << QDate(2046, 2, 6);
        QTest::addRow("2047") << 2047 << QDate(2047, 1, 26);
        QTest::addRow("2048") << 2048 << QDate(2048, 2, 14);
        QTest::addRow("2049") << 2049 << QDate(2049, 2, 2);
        QTest::addRow("2050") << 2050 << QDate(2050, 1, 23);
        QTest::addRow("2051") << 2051 << QDate(2051, 2, 11);
        QTest::addRow("2052") << 2052 << QDate(2052, 2, 1);
        QTest::addRow("2053") << 2053 << QDate(2053, 2, 19);
        QTest::addRow("2054") << 2054 << QDate(2054, 2, 8);
        QTest::addRow("2055") << 2055 << QDate(2055, 1, 28);
        QTest::addRow("2056") << 2056 << QDate(2056, 2, 15);
        QTest::addRow("2057") << 2057 << QDate(2057, 2, 4);
        QTest::addRow("2058") << 2058 << QDate(2058, 1, 24);
        QTest::addRow("2059") << 2059 << QDate(2059, 2, 12);
        QTest::addRow("2060") << 2060 << QDate(2060, 2, 2);
        QTest::addRow("2061") << 2061 << QDate(2061, 1, 21);
        QTest::addRow("2062") << 2062 << QDate(2062, 2, 9);
        QTest::addRow("2063") << 2063 << QDate(2063, 1, 29);
        QTest::addRow("2064") << 2064 << QDate(2064, 2, 17);
        QTest::addRow("2065") << 2065 << QDate(2065, 2, 5);
        QTest::addRow("2066") << 2066 << QDate(2066, 1, 26);
        QTest::addRow("2067") << 2067 << QDate(2067, 2, 14);
        QTest::addRow("2068") << 2068 << QDate(2068, 2, 3);
        QTest::addRow("2069") << 2069 << QDate(2069, 1, 23);
        QTest::addRow("2070") << 2070 << QDate(2070, 2, 11);
        QTest::addRow("2071") << 2071 << QDate(2071, 1, 31);
        QTest::addRow("2072") << 2072 << QDate(2072, 2, 19);
        QTest::addRow("2073") << 2073 << QDate(2073, 2, 7);
        QTest::addRow("2074") << 2074 << QDate(2074, 1, 27);
        QTest::addRow("2075") << 2075 << QDate(2075, 2, 15);
        QTest::addRow("2076") << 2076 << QDate(2076, 2, 5);
        QTest::addRow("2077") << 2077 << QDate(2077, 1, 24);
        QTest::addRow("2078") << 2078 << QDate(2078, 2, 12);
        QTest::addRow("2079") << 2079 << QDate(2079, 2, 2);
        QTest::addRow("2080") << 2080 << QDate(2080, 1, 22);
        QTest::addRow("2081") << 2081 << QDate(2081, 2, 9);
        QTest::addRow("2082") << 2082 << QDate(2082, 1, 29);
        QTest::addRow("2083") << 2083 << QDate(2083, 2, 17);
        QTest::addRow("2084") << 2084 << QDate(2084, 2, 6);
        QTest::addRow("2085") << 2085 << QDate(2085, 1, 26);
        QTest::addRow("2086") << 2086 << QDate(2086, 2, 14);
        QTest::addRow("2087") << 2087 << QDate(2087, 2, 3);
        QTest::addRow("2088") << 2088 << QDate(2088, 1, 24);
        QTest::addRow("2089") << 2089 << QDate(2089, 2, 10);
        QTest::addRow("2090") << 2090 << QDate(2090, 1, 30);
        QTest::addRow("2091") << 2091 << QDate(2091, 2, 18);
        QTest::addRow("2092") << 2092 << QDate(2092, 2, 7);
        QTest::addRow("2093") << 2093 << QDate(2093, 1, 27);
        QTest::addRow("2094") << 2094 << QDate(2094, 2, 15);
        QTest::addRow("2095") << 2095 << QDate(2095, 2, 5);
        QTest::addRow("2096") << 2096 << QDate(2096, 1, 25);
        QTest::addRow("2097") << 2097 << QDate(2097, 2, 12);
        QTest::addRow("2098") << 2098 << QDate(2098, 2, 1);
        QTest::addRow("2099") << 2099 << QDate(2099, 1, 21);
        QTest::addRow("2100") << 2100 << QDate(2100, 2, 9);
    }
    // Each New Year's Day is converted in both directions, then the day before it is used to check
    // the join with the previous lunar year.
    void newYearBothWays()
    {
        QFETCH(int, lunarYear);
        QFETCH(QDate, solar);
        // 2027 and 2030 are the years where ICU's computation is a day off (its new moon of
        // 2027-02-06 23:56 and 2030-02-03 00:07 Beijing time lands on the other side of midnight).
        QCOMPARE(LunarUtil::lunarToSolar(1, 1, lunarYear), solar);
        // The braces are wrapped in parentheses because the preprocessor would otherwise split the
        // macro's arguments at the commas inside them.
        QCOMPARE(LunarUtil::solarToLunar(solar), (LunarDate{lunarYear, 1, 1, false}));

        // The day before belongs to the last month of the previous lunar year.
        const LunarDate eve = LunarUtil::solarToLunar(solar.addDays(-1));
        QCOMPARE(eve.year, lunarYear - 1);
        QCOMPARE(eve.month, 12);
        // The rows do not give the length of the last month, so either valid length is accepted
        // here. The next check feeds the day found back in and must land on the same solar day,
        // which also shows that the year ends with an ordinary 12th month.
        QVERIFY(eve.day == 29 || eve.day == 30);
        QCOMPARE(LunarUtil::lunarToSolar(12, eve.day, lunarYear - 1), solar.addDays(-1));
    }

    // The month column holds the positive number, and the test negates it where a leap month has
    // to be asked for. For 2001 the ordinary 4th month ends on 22 May and the leap 4th month
    // starts on 23 May.
    void leapMonths_data()
    {
        QTest::addColumn<int>("lunarYear");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("leapStart");
        QTest::addRow("2001 leap 4") << 2001 << 4 << QDate(2001, 5, 23);
        QTest::addRow("2004 leap 2") << 2004 << 2 << QDate(2004, 3, 21);
        QTest::addRow("2006 leap 7") << 2006 << 7 << QDate(2006, 8, 24);
        QTest::addRow("2009 leap 5") << 2009 << 5 << QDate(2009, 6, 23);
        QTest::addRow("2012 leap 4") << 2012 << 4 << QDate(2012, 5, 21);
        QTest::addRow("2014 leap 9") << 2014 << 9 << QDate(2014, 10, 24);
        QTest::addRow("2017 leap 6") << 2017 << 6 << QDate(2017, 7, 23);
        QTest::addRow("2020 leap 4") << 2020 << 4 << QDate(2020, 5, 23);
        QTest::addRow("2023 leap 2") << 2023 << 2 << QDate(2023, 3, 22);
        QTest::addRow("2025 leap 6") << 2025 << 6 << QDate(2025, 7, 25);
        // The "2033 problem": the leap month is the eleventh, not the seventh.
        QTest::addRow("2033 leap 11") << 2033 << 11 << QDate(2033, 12, 22);
    }
    void leapMonths()
    {
        QFETCH(int, lunarYear);
        QFETCH(int, month);
        QFETCH(QDate, leapStart);
        // The minus sign picks the leap month. Without it the call would ask for the ordinary
        // month of the same number, which starts 29 or 30 days earlier.
        QCOMPARE(LunarUtil::lunarToSolar(-month, 1, lunarYear), leapStart);
        // On the way back the month number is positive and the last field, true, is what tells it
        // from the ordinary month.
        QCOMPARE(LunarUtil::solarToLunar(leapStart), (LunarDate{lunarYear, month, 1, true}));
        // The ordinary month of the same number comes first and ends the day before.
        const LunarDate before = LunarUtil::solarToLunar(leapStart.addDays(-1));
        QCOMPARE(before.month, month);
        QVERIFY(!before.isLeap);
        QVERIFY(before.day == 29 || before.day == 30);
    }

    void monthsOfAYear_data()
    {
        // Whole years: how many months, which month the leap month follows (0: none), and the
        // first days of this lunar year and the next as the published calendar has them, so the
        // months must begin on New Year's Day and end on New Year's Eve.
        QTest::addColumn<int>("lunarYear");
        QTest::addColumn<int>("count");
        // The leap month's number doubles as its position in the zero-based list: in 2025 the
        // months 1 to 6 fill positions 0 to 5, so the leap 6th month stands at position 6.
        QTest::addColumn<int>("leapAfter");
        QTest::addColumn<QDate>("newYear");
        QTest::addColumn<QDate>("nextNewYear");
        // A year without a leap month: 10 February 2024 to 29 January 2025 is 354 days, shared
        // among 12 months. The three rows below it span 384 days and 13 months each.
        QTest::addRow("2024, no leap month") << 2024 << 12 << 0 << QDate(2024, 2, 10) << QDate(2025, 1, 29);
        QTest::addRow("2025, leap 6th") << 2025 << 13 << 6 << QDate(2025, 1, 29) << QDate(2026, 2, 17);
        QTest::addRow("2023, leap 2nd") << 2023 << 13 << 2 << QDate(2023, 1, 22) << QDate(2024, 2, 10);
        QTest::addRow("2033, leap 11th") << 2033 << 13 << 11 << QDate(2033, 1, 31) << QDate(2034, 2, 19);
    }
    void monthsOfAYear()
    {
        QFETCH(int, lunarYear);
        QFETCH(int, count);
        QFETCH(int, leapAfter);
        QFETCH(QDate, newYear);
        QFETCH(QDate, nextNewYear);
        const QList<LunarMonth> months = LunarUtil::monthsOf(lunarYear);
        // The size is checked before the loop and before last() is used further down, so an empty
        // list stops the test here.
        QCOMPARE(months.size(), count);
        qint64 total = 0;
        for (int i = 0; i < months.size(); ++i) {
            const LunarMonth &month = months.at(i);
            QVERIFY(month.days == 29 || month.days == 30);
            // In order: 1, 2, ... with the leap month right after the month of its number.
            const bool leapHere = leapAfter != 0 && i == leapAfter;
            QCOMPARE(month.isLeap, leapHere);
            // From the leap month on, numbers lag one behind the usual position plus one. With
            // leapAfter 6, position 5 is month 6, position 6 is leap month 6 and position 7 is
            // month 7. In a year without a leap month each position holds its own number plus one.
            QCOMPARE(month.month, leapAfter != 0 && i >= leapAfter ? i : i + 1);
            total += month.days;
        }
        // Each month being 29 or 30 days long does not prove the lengths right; their sum must
        // also fill the span between the two published New Year's Days, for example 384 days for
        // 2025.
        QCOMPARE(total, newYear.daysTo(nextNewYear));
        QCOMPARE(LunarUtil::lunarToSolar(1, 1, lunarYear), newYear);
        // The length of the list's last entry serves as the last day of the 12th month, which ties
        // the month list to the conversion: together they must reach New Year's Eve.
        QCOMPARE(LunarUtil::lunarToSolar(12, months.last().days, lunarYear), nextNewYear.addDays(-1));
    }

    void monthLengths_data()
    {
        // Single months whose first day and length are known from the published calendar.
        QTest::addColumn<int>("lunarYear");
        // Position in the list from monthsOf, counted from 0. It is the month number less one up
        // to the leap month; from there on it equals the number, so the 7th month of 2025 is at
        // index 7.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("first");
        QTest::addRow("2025 1st: 30 days from New Year") << 2025 << 0 << 1 << false << 30 << QDate(2025, 1, 29);
        QTest::addRow("2025 2nd: 29 days") << 2025 << 1 << 2 << false << 29 << QDate(2025, 2, 28);
        // The three rows from here chain together: 30 days from 25 June reach 25 July, where the
        // leap month starts, and 29 days from there reach 23 August, the first day of the 7th
        // month.
        QTest::addRow("2025 ordinary 6th: 30 days") << 2025 << 5 << 6 << false << 30 << QDate(2025, 6, 25);
        QTest::addRow("2025 leap 6th: 29 days") << 2025 << 6 << 6 << true << 29 << QDate(2025, 7, 25);
        QTest::addRow("2025 7th after the leap month") << 2025 << 7 << 7 << false << 30 << QDate(2025, 8, 23);
        QTest::addRow("2023 leap 2nd: 29 days") << 2023 << 2 << 2 << true << 29 << QDate(2023, 3, 22);
        // This month runs from 31 December 2024 to 28 January 2025, so most of the last lunar
        // month lies in the next solar year.
        QTest::addRow("2024 12th ends the year: 29 days") << 2024 << 11 << 12 << false << 29 << QDate(2024, 12, 31);
    }
    void monthLengths()
    {
        QFETCH(int, lunarYear);
        QFETCH(int, index);
        QFETCH(int, month);
        QFETCH(bool, leap);
        QFETCH(int, days);
        QFETCH(QDate, first);
        QCOMPARE(LunarUtil::monthsOf(lunarYear).at(index), (LunarMonth{.month = month, .isLeap = leap, .days = days}));
        // monthsOf describes a leap month by a flag, but the conversion expects a negative number,
        // so the sign is set here.
        const int stored = leap ? -month : month;
        QCOMPARE(LunarUtil::lunarToSolar(stored, 1, lunarYear), first);
        // The first day counts as day 1, so the last day lies days - 1 after it: the leap 2nd
        // month of 2023 starts on 22 March and its 29th day is 19 April.
        QCOMPARE(LunarUtil::lunarToSolar(stored, days, lunarYear), first.addDays(days - 1));
        // The day after the month's last is not offered: the conversion refuses it.
        QVERIFY_THROWS_EXCEPTION(LunarDateError, (void)LunarUtil::lunarToSolar(stored, days + 1, lunarYear));
    }

    // A year that cannot be computed must raise the error and not return an empty list. The
    // largest int is included because a year that high has no following year an int can hold.
    void monthsOfAYearNoSourceCovers()
    {
        QVERIFY_THROWS_EXCEPTION(LunarDateError, (void)LunarUtil::monthsOf(0));
        QVERIFY_THROWS_EXCEPTION(LunarDateError, (void)LunarUtil::monthsOf(std::numeric_limits<int>::max()));
    }

    // Days whose lunar date is known, chosen around the places where a mistake shows: the end of a
    // lunar year, the start and end of the ordinary 6th month of 2025, and the middle of the leap
    // month after it.
    void knownDays_data()
    {
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("leap");
        // A day in January can belong to the previous lunar year: this is the eve of New Year
        // 2025, so the expected year is 2024.
        QTest::addRow("2025-01-28 is the 29th of the 12th month of 2024")
            << QDate(2025, 1, 28) << 2024 << 12 << 29 << false;
        QTest::addRow("2025-06-25 starts the ordinary 6th month") << QDate(2025, 6, 25) << 2025 << 6 << 1 << false;
        QTest::addRow("2025-07-24 ends it on the 30th") << QDate(2025, 7, 24) << 2025 << 6 << 30 << false;
        // The leap month starts on 25 July, so 8 August, 14 days later, is its 15th. Its number is
        // 6, as in the two rows above, and the flag alone tells them apart.
        QTest::addRow("2025-08-08 is leap 6-15") << QDate(2025, 8, 8) << 2025 << 6 << 15 << true;
        QTest::addRow("2025-02-28 starts the 2nd month") << QDate(2025, 2, 28) << 2025 << 2 << 1 << false;
        QTest::addRow("2025-03-29 starts the 3rd month") << QDate(2025, 3, 29) << 2025 << 3 << 1 << false;
        QTest::addRow("mid-autumn 2024") << QDate(2024, 9, 17) << 2024 << 8 << 15 << false;
    }
    void knownDays()
    {
        QFETCH(QDate, solar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, leap);
        QCOMPARE(LunarUtil::solarToLunar(solar), (LunarDate{year, month, day, leap}));
        // The same row is used backwards, with the leap flag turned into the minus sign that the
        // conversion expects.
        QCOMPARE(LunarUtil::lunarToSolar(leap ? -month : month, day, year), solar);
    }

    // The span starts on 1 January 2000, which still belongs to lunar 1999, so it takes in a part
    // of that year too. An error that both directions shared would cancel out in a round trip, and
    // the fixed dates in the other tests cover that case.
    void everyDayRoundTrips()
    {
        // Solar -> lunar -> solar is the identity over the calendar's span; any zone mix-up or
        // off-by-one at a month boundary would break it somewhere.
        for (QDate date(2000, 1, 1); date <= QDate(2100, 12, 31); date = date.addDays(1)) {
            const LunarDate lunar = LunarUtil::solarToLunar(date);
            const QDate back =
                LunarUtil::lunarToSolar(lunar.isLeap ? -lunar.month : lunar.month, lunar.day, lunar.year);
            // The comparison is written by hand so that the message can name the solar day that
            // failed; QFAIL also leaves the test at the first such day.
            if (back != date)
                QFAIL(qPrintable(date.toString(Qt::ISODate) + QStringLiteral(" came back as ") +
                                 back.toString(Qt::ISODate)));
        }
    }

    // Dates that do not exist in the given lunar year, together with values out of range for any
    // year. The strict conversion must refuse them all and must not adjust a day or a month
    // quietly.
    void refusesDatesTheYearLacks_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("year");
        // 2025 does have a leap month, but after the 6th month, so a matching number is required
        // and not just a leap month somewhere in the year.
        QTest::addRow("leap 5 in 2025 (its leap month is the 6th)") << -5 << 1 << 2025;
        QTest::addRow("leap month in a year without one") << -6 << 1 << 2026;
        QTest::addRow("30th of a 29-day month") << 2 << 30 << 2025;
        QTest::addRow("31st") << 1 << 31 << 2025;
        QTest::addRow("day 0") << 1 << 0 << 2025;
        QTest::addRow("negative day") << 1 << -3 << 2025;
        QTest::addRow("month 0") << 0 << 1 << 2025;
        QTest::addRow("month 13") << 13 << 1 << 2025;
        // The lowest int has no positive counterpart, so turning its sign round would overflow. It
        // must be refused by its range before it is treated as a leap month.
        QTest::addRow("lowest int month") << std::numeric_limits<int>::min() << 1 << 2025;
        QTest::addRow("year far outside") << 1 << 1 << std::numeric_limits<int>::max();
    }
    void refusesDatesTheYearLacks()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, year);
        // The check passes just when LunarDateError, or a type derived from it, is thrown;
        // returning an invalid QDate would fail. The cast to void marks the result as deliberately
        // unused.
        QVERIFY_THROWS_EXCEPTION(LunarDateError, (void)LunarUtil::lunarToSolar(month, day, year));
    }

    // The counterpart of the table above: several of the same impossible dates, now with the solar
    // day that takes their place. A day is brought into the range from 1 to the month's last day,
    // and a leap month the year lacks becomes the ordinary month of that number.
    void nearestDateStandsInForAMissingOne_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        QTest::addRow("existing date unchanged") << 1 << 1 << 2025 << QDate(2025, 1, 29);
        // The 2nd month of 2025 starts on 28 February and has 29 days, so the 30th becomes the
        // 29th, which is 28 March.
        QTest::addRow("30 in a 29-day month -> 29") << 2 << 30 << 2025 << QDate(2025, 3, 28);
        QTest::addRow("31 -> last day (30)") << 6 << 31 << 2025 << QDate(2025, 7, 24);
        // The expected day comes from the strict conversion while the rows are being built, so
        // this row checks that the two conversions agree and not a published date.
        QTest::addRow("missing leap 5 -> ordinary 5") << -5 << 1 << 2025 << LunarUtil::lunarToSolar(5, 1, 2025);
        QTest::addRow("existing leap month kept") << -6 << 15 << 2025 << QDate(2025, 8, 8);
        // The leap month exists in 2023, so it is kept and just the day is reduced. Falling back
        // to the ordinary 2nd month would give a day in March instead of 19 April.
        QTest::addRow("leap 30 in a 29-day leap month -> leap 29") << -2 << 30 << 2023 << QDate(2023, 4, 19);
        QTest::addRow("day 0 -> first") << 1 << 0 << 2025 << QDate(2025, 1, 29);
    }
    void nearestDateStandsInForAMissingOne()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        QCOMPARE(LunarUtil::lunarToSolarOrNearest(month, day, year), expected);
    }

    // The result is 09:00 on the solar day of the lunar date. The first two rows fix the limit: at
    // 08:59 the same day still counts, at 09:00 the search moves to the next lunar year and finds
    // 17 February 2026.
    void nextOccurrence_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("expected");
        const QTime nine(9, 0);
        QTest::addRow("new year, before 09:00 on the day")
            << 1 << 1 << QDateTime(QDate(2025, 1, 29), QTime(8, 59)) << QDateTime(QDate(2025, 1, 29), nine);
        QTest::addRow("new year, at 09:00 on the day: next lunar year")
            << 1 << 1 << QDateTime(QDate(2025, 1, 29), nine) << QDateTime(QDate(2026, 2, 17), nine);
        QTest::addRow("passed this lunar year")
            << 1 << 1 << QDateTime(QDate(2025, 3, 1), QTime(12, 0)) << QDateTime(QDate(2026, 2, 17), nine);
        // The leap 6th month of 2025 starts on 25 July, so its first day is still ahead on 1 July
        // and no later year has to be tried.
        QTest::addRow("leap month of this year")
            << -6 << 1 << QDateTime(QDate(2025, 7, 1), QTime(0, 0)) << QDateTime(QDate(2025, 7, 25), nine);
    }
    void nextOccurrence()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, expected);
        // These rows use dates that exist in the lunar years the search reaches, so the strict
        // search and the nearest-date search must give the same moment.
        QCOMPARE(LunarUtil::nextLunarOccurrence(month, day, now), expected);
        QCOMPARE(LunarUtil::nextLunarOccurrenceOrNearest(month, day, now), expected);
    }

    void searchSkipsThePreviousLunarYear()
    {
        // Lunar 2024-12-15 falls on 14 January 2025, but the search starts with lunar 2025.
        const QDateTime now(QDate(2025, 1, 5), QTime(12, 0));
        // Confirms the setup: the date of the previous lunar year is still nine days ahead of now,
        // so the search below does pass over an occurrence to come.
        QCOMPARE(LunarUtil::lunarToSolar(12, 15, 2024), QDate(2025, 1, 14));
        // The expected value is the 15th of the 12th month of lunar 2025, which falls in early
        // 2026. Starting the search one lunar year earlier would change this result.
        QCOMPARE(LunarUtil::nextLunarOccurrence(12, 15, now),
                 QDateTime(LunarUtil::lunarToSolar(12, 15, 2025), QTime(9, 0)));
    }

    void searchTakesTheNearestDateInAYearThatLacksIt()
    {
        // 2024 has no leap 6th month: its ordinary 6th month (from 6 July 2024) stands in.
        const QDateTime now(QDate(2024, 1, 1), QTime(0, 0));
        // Lunar 2025 does have a leap 6th month, but the search does not wait for it: the
        // replacement day in 2024 is taken because it is the first one after now.
        QCOMPARE(LunarUtil::nextLunarOccurrenceOrNearest(-6, 1, now), QDateTime(QDate(2024, 7, 6), QTime(9, 0)));
        // The 2nd month of 2025 has 29 days: its 30th is taken as the 29th.
        QCOMPARE(LunarUtil::nextLunarOccurrenceOrNearest(2, 30, QDateTime(QDate(2025, 1, 1), QTime(0, 0))),
                 QDateTime(QDate(2025, 3, 28), QTime(9, 0)));
    }

    void strictSearchRefusesAMissingDate()
    {
        // 2025 has no leap 5th month, and the strict search gives up at the first year that lacks it.
        QVERIFY_THROWS_EXCEPTION(
            LunarDateError, (void)LunarUtil::nextLunarOccurrence(-5, 1, QDateTime(QDate(2025, 1, 1), QTime(0, 0))));
        // The same holds for a missing day: the 2nd month of 2025 has 29 days, and the strict
        // search neither goes on to a year with a 30th nor takes the 29th.
        QVERIFY_THROWS_EXCEPTION(
            LunarDateError, (void)LunarUtil::nextLunarOccurrence(2, 30, QDateTime(QDate(2025, 1, 1), QTime(0, 0))));
    }

    void nationalCalendarsKeepTheirOwnDays_data()
    {
        QTest::addColumn<LunarCalendarKind>("kind");
        QTest::addColumn<QDate>("newYear2027");
        // The new moon of 6 February 2027 falls at 23:56 in Beijing, 00:56 on the 7th in Seoul.
        QTest::addRow("Chinese") << LunarCalendarKind::chinese << QDate(2027, 2, 6);
        QTest::addRow("Korean") << LunarCalendarKind::korean << QDate(2027, 2, 7);
        // Vietnam's clock is an hour behind Beijing's, so the same new moon falls at 22:56 in
        // Hanoi and the year starts on 6 February there too.
        QTest::addRow("Vietnamese") << LunarCalendarKind::vietnamese << QDate(2027, 2, 6);
    }
    void nationalCalendarsKeepTheirOwnDays()
    {
        QFETCH(LunarCalendarKind, kind);
        QFETCH(QDate, newYear2027);
        // Passing the kind must work whatever calendar is currently set; this runs before
        // setCalendar for that reason.
        QCOMPARE(LunarUtil::lunarToSolar(kind, 1, 1, 2027), newYear2027);
        // The chosen calendar is the one the operations without a kind use.
        LunarUtil::setCalendar(kind);
        QCOMPARE(LunarUtil::lunarToSolar(1, 1, 2027), newYear2027);
        QCOMPARE(LunarUtil::solarToLunar(newYear2027), (LunarDate{2027, 1, 1, false}));
        // The setting outlives this slot, and the tests that follow call the operations without a
        // kind and expect Chinese dates, so it has to be put back.
        LunarUtil::setCalendar(LunarCalendarKind::chinese);
    }

    void yearsOutsideTheTableComeFromIcu()
    {
        // Lunar 1899 and 2101 lie outside the table; they join the table's years without a gap.
        QCOMPARE(LunarUtil::solarToLunar(QDate(1900, 1, 30)).year, 1899);
        // The first day of the table's first lunar year; the day before it, checked above, must
        // already be answered by ICU as lunar 1899.
        QCOMPARE(LunarUtil::solarToLunar(QDate(1900, 1, 31)), (LunarDate{1900, 1, 1, false}));
        // No date for this New Year is written down here. The test asks for it and then checks
        // that the day before still belongs to lunar 2100, so the two sources meet without a gap.
        const QDate newYear2101 = LunarUtil::lunarToSolar(1, 1, 2101);
        QCOMPARE(LunarUtil::solarToLunar(newYear2101.addDays(-1)).year, 2100);
        // 1 June lies well after any lunar New Year, so the lunar year must have the same number
        // as the solar one.
        QCOMPARE(LunarUtil::solarToLunar(QDate(2150, 6, 1)).year, 2150);
        QCOMPARE(LunarUtil::lunarToSolar(LunarCalendarKind::korean, 1, 1, 2150),
                 LunarUtil::lunarToSolar(LunarCalendarKind::korean, 1, 1, 2150)); // cached
    }

    // A cell shows the day number alone, except on the first of a month, where it shows month and
    // day, such as 6.1. On the first of a leap month the prefix comes in front, which gives L6.1.
    void cellLabels_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("label");
        // The prefix is passed in for an ordinary month as well, and the expected label shows that
        // it is left out there.
        QTest::addRow("first of an ordinary month")
            << QDate(2025, 6, 25) << QStringLiteral("L") << QStringLiteral("6.1");
        QTest::addRow("first of a leap month") << QDate(2025, 7, 25) << QStringLiteral("L") << QStringLiteral("L6.1");
        QTest::addRow("leap 4th month of 2020") << QDate(2020, 5, 23) << QStringLiteral("L") << QStringLiteral("L4.1");
        // The prefix is the caller's text and goes into the label unchanged: the same day gives
        // L4.1 in the row above and the Korean form here.
        QTest::addRow("Korean prefix") << QDate(2020, 5, 23) << QStringLiteral("윤") << QStringLiteral("윤4.1");
        QTest::addRow("fifteenth") << QDate(2025, 7, 9) << QStringLiteral("L") << QStringLiteral("15");
        QTest::addRow("new year") << QDate(2025, 1, 29) << QStringLiteral("L") << QStringLiteral("1.1");
        // 24 July 2025 is the last day of the ordinary 6th month, the day before the leap month
        // begins, so it still shows a plain 30.
        QTest::addRow("30th") << QDate(2025, 7, 24) << QStringLiteral("L") << QStringLiteral("30");
    }
    void cellLabels()
    {
        QFETCH(QDate, date);
        QFETCH(QString, prefix);
        QFETCH(QString, label);
        QCOMPARE(LunarUtil::lunarCellLabel(date, prefix), label);
    }
};

// Generates a main function that runs without a display. The .moc file has to be included after
// the class, since the Q_OBJECT class lives in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestLunarUtil)
#include "test_lunar_util.moc"
