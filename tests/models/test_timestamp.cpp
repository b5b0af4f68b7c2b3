/*
 * Checks Timestamp in both directions, from date and microsecond of day to ISO text and back,
 * along with its calendar arithmetic, ordering, conversion from QDateTime and the form of new
 * UUIDs. Expected results for texts with a zone are Berlin wall-clock times, so the process must
 * already run in that zone; no slot here sets it. The slots share no state, and each builds the
 * values it compares.
 */
#include "data/models/timestamp.h"
#include "data/models/timestamp_text.h"
#include "data/models/uuid.h"

#include <QRegularExpression>
#include <QTest>

using namespace zevrin;

namespace {
// Being qint64, it also widens products such as 86'400 * kMicrosPerSecond, which is 86'400'000'000
// and too large for 32 bits.
constexpr qint64 kMicrosPerSecond = 1'000'000;

QString t(const char *text)
{
    return QString::fromUtf8(text);
}

// The fraction is in microseconds, so 123 ms is passed as 123'000. 14:05:09.123 gives 50'709
// seconds and thus 50'709'123'000.
qint64 micros(int hour, int minute, int second, qint64 fraction)
{
    return (qint64(hour) * 3600 + minute * 60 + second) * kMicrosPerSecond + fraction;
}
} // namespace

// Qt Test runs a slot ending in _data first, then calls the slot of the same name once for each
// row it added.
class TestTimestamp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Three fraction digits are written when the microseconds are a multiple of 1000, otherwise
    // six. The fraction is never dropped, not even at midnight.
    void writesMillisecondsAndMicrosecondsOnlyWhenPresent_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<qint64>("microsecondOfDay");
        QTest::addColumn<QString>("text");
        QTest::newRow("milliseconds") << QDate(2025, 3, 1) << micros(14, 5, 9, 123'000)
                                      << QStringLiteral("2025-03-01T14:05:09.123");
        QTest::newRow("microseconds") << QDate(2025, 3, 1) << micros(14, 5, 9, 123'456)
                                      << QStringLiteral("2025-03-01T14:05:09.123456");
        QTest::newRow("one microsecond") << QDate(2025, 3, 1) << micros(14, 5, 9, 1)
                                         << QStringLiteral("2025-03-01T14:05:09.000001");
        // The cast matters: a plain 0 is an int and would not match the qint64 column type.
        QTest::newRow("midnight") << QDate(2025, 3, 1) << qint64(0) << QStringLiteral("2025-03-01T00:00:00.000");
        QTest::newRow("first year") << QDate(1, 1, 1) << qint64(0) << QStringLiteral("0001-01-01T00:00:00.000");
        QTest::newRow("last instant") << QDate(9999, 12, 31) << micros(23, 59, 59, 999'999)
                                      << QStringLiteral("9999-12-31T23:59:59.999999");
    }
    void writesMillisecondsAndMicrosecondsOnlyWhenPresent()
    {
        QFETCH(QDate, date);
        QFETCH(qint64, microsecondOfDay);
        QFETCH(QString, text);
        const Timestamp timestamp = Timestamp::fromLocal(date, microsecondOfDay);
        QCOMPARE(timestamp.toIsoString(), text);
        // Reading the text back catches digits lost on either side. The expected value is wrapped
        // because QCOMPARE wants both sides to have the same type.
        QCOMPARE(Timestamp::parseIso(text), std::optional<Timestamp>(timestamp));
    }

    // The writer's own calendar arithmetic against QDate's: every day of the years most vaults
    // hold, and every 97th day of all storable years (leap days, century years, the ends).
    void civilDatesAgreeWithQDate()
    {
        // Returns a bool instead of verifying in place, because the QVERIFY macros return from the
        // function they stand in and would leave only the lambda.
        const auto check = [](qint64 julianDay) {
            const QDate expected = QDate::fromJulianDay(julianDay);
            const CivilDate got = civilDateOf(julianDay);
            if (got.year != expected.year() || got.month != expected.month() || got.day != expected.day())
                return false;
            return true;
        };
        const qint64 first = QDate(1, 1, 1).toJulianDay();
        const qint64 last = QDate(9999, 12, 31).toJulianDay();
        // This range holds 1900 and 2100, which have no leap day, and 2000, which has one.
        for (qint64 day = QDate(1899, 1, 1).toJulianDay(); day <= QDate(2101, 12, 31).toJulianDay(); ++day)
            QVERIFY2(check(day), qPrintable(QDate::fromJulianDay(day).toString(Qt::ISODate)));
        // The span is 3'652'058 days, and 97 * 37'650 is 3'652'050, so the last day visited lies 8
        // days before the end. That is why the last day is checked separately below.
        for (qint64 day = first; day <= last; day += 97)
            QVERIFY2(check(day), qPrintable(QDate::fromJulianDay(day).toString(Qt::ISODate)));
        QVERIFY(check(first));
        QVERIFY(check(last));
        QVERIFY(check(QDate(2000, 2, 29).toJulianDay()));
        QVERIFY(check(QDate(1900, 3, 1).toJulianDay()));
    }

    void unsetTimestampHasNoText()
    {
        QVERIFY(!Timestamp().isValid());
        QVERIFY(Timestamp().toIsoString().isEmpty());
        // 86'400'000'000 is the first microsecond past the day; 86'399'999'999 is still accepted.
        QVERIFY(!Timestamp::fromLocal(QDate(2025, 3, 1), 86'400 * kMicrosPerSecond).isValid());
        QVERIFY(!Timestamp::fromLocal(QDate(), 0).isValid());
    }

    void parsesIsoDateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // Local zone of this test: Europe/Berlin (+01:00 in winter, +02:00 in summer).
        QTest::newRow("stored form") << t("2025-03-01T14:05:09.123") << t("2025-03-01T14:05:09.123");
        QTest::newRow("stored micro form") << t("2025-03-01T14:05:09.123456") << t("2025-03-01T14:05:09.123456");
        QTest::newRow("no fraction") << t("2025-03-01T14:05:09") << t("2025-03-01T14:05:09.000");
        QTest::newRow("no seconds") << t("2025-03-01T14:05") << t("2025-03-01T14:05:00.000");
        QTest::newRow("hours only") << t("2025-03-01T14") << t("2025-03-01T14:00:00.000");
        QTest::newRow("date only") << t("2025-03-01") << t("2025-03-01T00:00:00.000");
        // Fraction digits count from the left: .5 is 500 ms, not 5.
        QTest::newRow("space separator") << t("2025-03-01 14:05:09.5") << t("2025-03-01T14:05:09.500");
        QTest::newRow("comma fraction") << t("2025-03-01T14:05:09,25") << t("2025-03-01T14:05:09.250");
        // Digits past the sixth are cut; rounding would give .123457.
        QTest::newRow("nanoseconds cut") << t("2025-03-01T14:05:09.123456789") << t("2025-03-01T14:05:09.123456");
        QTest::newRow("basic notation") << t("20250301T140509.1") << t("2025-03-01T14:05:09.100");
        QTest::newRow("utc winter") << t("2025-03-01T14:05:09.123Z") << t("2025-03-01T15:05:09.123");
        QTest::newRow("utc summer") << t("2025-07-01T12:00:00z") << t("2025-07-01T14:00:00.000");
        QTest::newRow("offset keeps micros")
            << t("2025-03-01T14:05:09.123456+09:00") << t("2025-03-01T06:05:09.123456");
        // 23:30 at -05:00 is 04:30 UTC on the next day, which is 05:30 in Berlin. The date has to
        // move along with the time.
        QTest::newRow("offset crosses midnight") << t("2025-03-01T23:30:00-05:00") << t("2025-03-02T05:30:00.000");
        QTest::newRow("basic offset") << t("2025-03-01T12:00:00+0530") << t("2025-03-01T07:30:00.000");
        QTest::newRow("hour offset") << t("2025-03-01T12:00:00-03") << t("2025-03-01T16:00:00.000");
        QTest::newRow("leap day") << t("2024-02-29T00:00:00.000") << t("2024-02-29T00:00:00.000");
        // Wall-clock texts are kept as written, even where the local clock skips or repeats an hour.
        QTest::newRow("daylight gap") << t("2025-03-30T02:30:00.000") << t("2025-03-30T02:30:00.000");
        // The stored text has no offset, so it does not tell which of the two 02:30s is meant.
        QTest::newRow("daylight overlap") << t("2025-10-26T02:30:00.000001") << t("2025-10-26T02:30:00.000001");
    }
    void parsesIsoDateTimes()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        const std::optional<Timestamp> timestamp = Timestamp::parseIso(text);
        // Must come before the dereference: on failure it leaves the slot, so an empty optional is
        // not read.
        QVERIFY(timestamp.has_value());
        QCOMPARE(timestamp->toIsoString(), stored);
    }

    void refusesMalformedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << t("");
        QTest::newRow("words") << t("yesterday");
        QTest::newRow("month 13") << t("2025-13-01T00:00:00");
        QTest::newRow("no leap day") << t("2025-02-29T00:00:00");
        QTest::newRow("hour 24") << t("2025-03-01T24:00:00");
        QTest::newRow("minute 60") << t("2025-03-01T14:60:00");
        QTest::newRow("leap second") << t("2025-03-01T14:05:60");
        QTest::newRow("empty fraction") << t("2025-03-01T14:05:09.");
        QTest::newRow("bad separator") << t("2025-03-01X14:05");
        QTest::newRow("two-digit year") << t("25-03-01T14:05:09");
        QTest::newRow("single digits") << t("2025-3-1T1:2:3");
        QTest::newRow("year zero") << t("0000-01-01T00:00:00");
        QTest::newRow("one-digit offset") << t("2025-03-01T14:05:09+9");
        QTest::newRow("offset hour 24") << t("2025-03-01T14:05:09+24:00");
        QTest::newRow("text after zone") << t("2025-03-01T14:05:09+09:00x");
        QTest::newRow("trailing space") << t("2025-03-01T14:05:09.123 ");
        QTest::newRow("leading space") << t(" 2025-03-01T14:05:09.123");
        // Full-width digits count as digits for QChar::isDigit, so the parser has to accept ASCII
        // digits only.
        QTest::newRow("wide digits") << QStringLiteral("２０２５-03-01T14:05:09");
        // Each field is in range by itself. Only the shift to local time, 05:30 on 1 January
        // 10000, passes the last storable year.
        QTest::newRow("past year 9999 in local time") << t("9999-12-31T23:30:00-05:00");
        QTest::newRow("dangling T") << t("2025-03-01T");
    }
    void refusesMalformedTexts()
    {
        QFETCH(QString, text);
        // A refused text gives an empty optional, not an invalid Timestamp inside one.
        QCOMPARE(Timestamp::parseIso(text), std::nullopt);
    }

    void convertsDateTimesToLocalTime()
    {
        const QDateTime utc(QDate(2025, 7, 1), QTime(12, 0, 0, 250), Qt::UTC);
        // QDateTime holds only milliseconds, so the remaining 7 microseconds are passed
        // separately: 250 ms and 7 µs become .250007. Going back drops them again, which is why
        // the result equals the original time.
        const Timestamp timestamp = Timestamp::fromDateTime(utc, 7);
        QCOMPARE(timestamp.toIsoString(), QStringLiteral("2025-07-01T14:00:00.250007"));
        QCOMPARE(timestamp.toDateTime(), utc.toLocalTime());
    }

    void nowIsLocalWallClock()
    {
        const Timestamp now = Timestamp::now();
        QVERIFY(now.isValid());
        // A clock that forgot the zone would be an hour or more away.
        QVERIFY(qAbs(now.toDateTime().secsTo(QDateTime::currentDateTime())) < 600);
    }

    void ordersChronologically()
    {
        // The first two differ by a single microsecond, so comparing milliseconds would call them
        // equal. The third has a smaller microsecond of day than both, so the date must be
        // compared first.
        const Timestamp earlier = *Timestamp::parseIso(u"2025-03-01T14:05:09.123456");
        const Timestamp later = *Timestamp::parseIso(u"2025-03-01T14:05:09.123457");
        const Timestamp nextDay = *Timestamp::parseIso(u"2025-03-02T00:00:00");
        QVERIFY(earlier < later);
        QVERIFY(later < nextDay);
    }

    void newUuidIsLowerCaseVersion4()
    {
        // The third group starts with the version digit 4 and the fourth with 8, 9, a or b, the
        // variant bits. The anchors refuse the braces that QUuid::toString adds by default.
        static const QRegularExpression form(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        const QString first = newUuid();
        QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
        QVERIFY(first != newUuid());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTimestamp)
#include "test_timestamp.moc"
