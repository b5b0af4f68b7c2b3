#include "ports/local_time_zone.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cstdlib>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestLocalTimeZone : public QObject
{
    Q_OBJECT

    static QString localTimeOf(qint64 secondsSinceEpoch)
    {
        return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toString(Qt::ISODate);
    }

private Q_SLOTS:
    // Pinning changes where the zone is read from, never which zone it is: names and local times
    // (summer and winter) stay as they were.
    void keepsTheSessionZone()
    {
        ::unsetenv("TZ");
        ::tzset();
        const QByteArray zoneBefore = QTimeZone::systemTimeZoneId();
        const QString summerBefore = localTimeOf(1750000000); // June 2025
        const QString winterBefore = localTimeOf(1765000000); // December 2025

        pinLocalTimeZone();

        QCOMPARE(qgetenv("TZ"), ":/etc/localtime"_ba);
        QCOMPARE(QTimeZone::systemTimeZoneId(), zoneBefore);
        QCOMPARE(localTimeOf(1750000000), summerBefore);
        QCOMPARE(localTimeOf(1765000000), winterBefore);
    }

    void keepsAZoneTheUserChose()
    {
        ::setenv("TZ", "Asia/Seoul", 1);
        ::tzset();
        pinLocalTimeZone();
        QCOMPARE(qgetenv("TZ"), "Asia/Seoul"_ba);
        QCOMPARE(localTimeOf(1750000000), u"2025-06-16T00:06:40"_s);
    }
};

QTEST_GUILESS_MAIN(TestLocalTimeZone)
#include "test_local_time_zone.moc"
