#include "core/util/lunar_tables.h"
#include "core/util/lunar_util.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <QFile>
#include <QMap>
#include <QTest>

#include <memory>

using namespace zevrin;

// The lunar tables against a second, independent source for every day they cover. The check data
// (tests/data/lunar, made by tools/lunar-table/generate.js) holds that source's answer for each
// solar day as runs of consecutive days.
namespace {

struct CheckRun
{
    QDate start;
    LunarDate lunar;
    bool silent = false; // the source has no answer from here on
};

QList<CheckRun> readRuns(const QString &name)
{
    QFile file(QStringLiteral(ZEVRIN_TEST_DATA_DIR "/lunar/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(file.fileName()));
    QList<CheckRun> runs;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ');
        CheckRun run;
        run.start = QDate::fromString(fields.at(0), Qt::ISODate);
        if (fields.size() == 2 && fields.at(1) == u"-") {
            run.silent = true;
        } else {
            QString month = fields.at(2);
            run.lunar.isLeap = month.startsWith(u'L');
            if (run.lunar.isLeap)
                month.remove(0, 1);
            run.lunar = {fields.at(1).toInt(), month.toInt(), fields.at(3).toInt(), run.lunar.isLeap};
        }
        runs.append(run);
    }
    return runs;
}

QString monthKey(const LunarDate &date)
{
    return QStringLiteral("%1-%2%3").arg(date.year).arg(date.isLeap ? QStringLiteral("L") : QString()).arg(date.month);
}

using MonthCounts = QMap<QString, int>;

} // namespace

Q_DECLARE_METATYPE(LunarCalendarKind)

class TestLunarTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyDayAgainstTheCheckSource_data()
    {
        QTest::addColumn<LunarCalendarKind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<MonthCounts>("expectedDifferences");
        // Chinese: the table follows lunar-javascript; the check is the solarlunar table. Where they
        // part, a third source (date-chinese, an astronomical computation) sides with the table.
        QTest::addRow("Chinese") << LunarCalendarKind::chinese << QStringLiteral("chinese-check.txt")
                                 << MonthCounts{{QStringLiteral("1933-L5"), 1},
                                                {QStringLiteral("1933-6"), 29},
                                                {QStringLiteral("2097-7"), 30}};
        // Korean: the Korea Astronomy and Space Science Institute's calendar against date-chinese's
        // computation in Korea's zone. Before 1912 the institute's calendar is the one the court
        // published, not a computation for Seoul's mean time; in 1965 and 2033 the computation
        // places the leap month by its simplified rule (the "2033 problem") where the published
        // calendar has none or the eleventh; in 2096 the new moon of 12 January 2097 lies within
        // minutes of midnight in Seoul and the two computations put it on either side.
        QTest::addRow("Korean") << LunarCalendarKind::korean << QStringLiteral("korean-check.txt")
                                << MonthCounts{{QStringLiteral("1903-12"), 30}, {QStringLiteral("1904-10"), 30},
                                               {QStringLiteral("1905-4"), 30},  {QStringLiteral("1908-4"), 30},
                                               {QStringLiteral("1911-11"), 30}, {QStringLiteral("1965-9"), 29},
                                               {QStringLiteral("1965-10"), 30}, {QStringLiteral("2033-8"), 29},
                                               {QStringLiteral("2033-9"), 30},  {QStringLiteral("2033-10"), 30},
                                               {QStringLiteral("2033-11"), 30}, {QStringLiteral("2096-12"), 30}};
        // Vietnamese: Ho Ngoc Duc's computation (amlich) against date-chinese's in Vietnam's zone:
        // the 2033 leap month again, and new moons within minutes of midnight in Hanoi in 2052,
        // 2072 and 2077.
        QTest::addRow("Vietnamese") << LunarCalendarKind::vietnamese << QStringLiteral("vietnamese-check.txt")
                                    << MonthCounts{{QStringLiteral("2033-9"), 30},  {QStringLiteral("2033-10"), 30},
                                                   {QStringLiteral("2033-11"), 30}, {QStringLiteral("2052-12"), 29},
                                                   {QStringLiteral("2072-10"), 1},  {QStringLiteral("2072-11"), 29},
                                                   {QStringLiteral("2077-9"), 1},   {QStringLiteral("2077-10"), 29}};
    }
    void everyDayAgainstTheCheckSource()
    {
        QFETCH(LunarCalendarKind, kind);
        QFETCH(QString, file);
        QFETCH(MonthCounts, expectedDifferences);

        const QList<CheckRun> runs = readRuns(file);
        QVERIFY(runs.size() > 2000);
        const QDate last = QDate(lunar_tables::kLastYear + 1, 1, 1).addDays(-1);
        MonthCounts differences;
        qsizetype run = 0;
        qint64 checkedDays = 0;
        for (QDate date = runs.first().start; date <= last; date = date.addDays(1)) {
            while (run + 1 < runs.size() && runs.at(run + 1).start <= date)
                ++run;
            const LunarDate table = LunarUtil::solarToLunar(kind, date);
            // Lunar to solar takes the table's own answer back to the same day.
            const QDate back =
                LunarUtil::lunarToSolar(kind, table.isLeap ? -table.month : table.month, table.day, table.year);
            if (back != date)
                QFAIL(qPrintable(date.toString(Qt::ISODate) + QStringLiteral(" came back as ") +
                                 back.toString(Qt::ISODate)));
            if (runs.at(run).silent)
                continue;
            LunarDate check = runs.at(run).lunar;
            check.day += static_cast<int>(runs.at(run).start.daysTo(date));
            ++checkedDays;
            if (check != table)
                ++differences[monthKey(table)];
        }
        QVERIFY(checkedDays > 73'000);
        QCOMPARE(differences, expectedDifferences);
    }

    void tablesChainWithoutGaps_data()
    {
        QTest::addColumn<LunarCalendarKind>("kind");
        QTest::addRow("Chinese") << LunarCalendarKind::chinese;
        QTest::addRow("Korean") << LunarCalendarKind::korean;
        QTest::addRow("Vietnamese") << LunarCalendarKind::vietnamese;
    }
    void tablesChainWithoutGaps()
    {
        // Every year's stored first day is the day after the previous year's last month ends, and
        // the years just outside the tables (computed by ICU) join on without a gap or overlap.
        QFETCH(LunarCalendarKind, kind);
        for (int year = lunar_tables::kFirstYear - 1; year <= lunar_tables::kLastYear; ++year) {
            const QDate newYear = LunarUtil::lunarToSolar(kind, 1, 1, year);
            const LunarDate eve =
                LunarUtil::solarToLunar(kind, LunarUtil::lunarToSolar(kind, 1, 1, year + 1).addDays(-1));
            QCOMPARE(eve.year, year);
            QCOMPARE(eve.month, 12);
            QVERIFY2(!eve.isLeap || year == 2033, qPrintable(QString::number(year)));
            QVERIFY(newYear.isValid());
        }
    }

    void icuDiffersOnlyWhereKnown()
    {
        // ICU's Chinese calendar is an astronomical approximation; the table keeps the published
        // calendar where ICU puts a new moon near midnight in Beijing on the wrong side of it. The
        // months where they part are listed here, so that a change of either shows.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> icu(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("@calendar=chinese"), status));
        QVERIFY(U_SUCCESS(status) && icu);
        MonthCounts differences;
        for (QDate date(1901, 2, 19); date < QDate(2100, 1, 1); date = date.addDays(1)) {
            icu->setTime((static_cast<double>(date.toJulianDay() - 2'440'588) + 0.5) * 86'400'000.0, status);
            const int month = icu->get(UCAL_MONTH, status) + 1;
            const int day = icu->get(UCAL_DATE, status);
            const bool leap = icu->get(UCAL_IS_LEAP_MONTH, status) != 0;
            QVERIFY(U_SUCCESS(status));
            const LunarDate table = LunarUtil::solarToLunar(LunarCalendarKind::chinese, date);
            if (table.month != month || table.day != day || table.isLeap != leap)
                ++differences[monthKey(table)];
        }
        int days = 0;
        for (const int count : std::as_const(differences))
            days += count;
        qInfo() << "ICU differs on" << days << "days in" << differences.size() << "months:" << differences;
        // The months differ with ICU's version; New Year 2027 (6 February, ICU: the 7th) and 2030
        // (3 February, ICU: the 2nd) are the ones the published dates above rely on.
        QVERIFY(differences.contains(QStringLiteral("2027-1")));
        QVERIFY(differences.contains(QStringLiteral("2030-1")));
    }
};

QTEST_GUILESS_MAIN(TestLunarTables)
#include "test_lunar_tables.moc"
