// The Schedule section on a vault of 10,000 memos that all carry an event date, a fifth of them
// lunar: a first reminder sync (every memo scheduled) and the month view's inputs (the occurrences,
// the filter, the events per day and the 42 lunar labels of a page, uncached and cached).
//   bench_schedule --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"
#include "core/notifications/notification_service.h"
#include "core/notifications/reminder_file.h"
#include "core/util/clock.h"
#include "core/util/event_occurrence.h"
#include "core/util/lunar_util.h"
#include "ports/local_time_zone.h"
#include "ports/notification_facility.h"
#include "state/lunar_label_cache.h"
#include "state/schedule_rules.h"

#include <QCoreApplication>
#include <QHash>

#include <QCoroTask>

#include <benchmark/benchmark.h>

using namespace zevrin;

namespace {

class CountingFacility final : public NotificationFacility
{
public:
    QCoro::Task<void> initialize(NotificationAppInfo) override { co_return; }
    QCoro::Task<void> schedule(int, QString, QString, QDateTime, QString) override
    {
        ++scheduled;
        co_return;
    }
    QCoro::Task<void> cancel(int) override { co_return; }
    QCoro::Task<void> cancelAll() override { co_return; }
    int scheduled = 0;
};

QList<PasswordEntry> datedMemos(int count)
{
    QList<PasswordEntry> memos;
    memos.reserve(count);
    for (int i = 0; i < count; ++i) {
        PasswordEntry memo =
            PasswordEntry::create(QStringLiteral("Event %1").arg(i), QStringLiteral("note"), {}, Timestamp::now());
        const int month = 1 + i % 12;
        const int day = 1 + (i * 7) % 28;
        if (i % 5 == 0)
            memo.eventDate = EventDate(month, day, 1980, EventKind::birthday, CalendarType::lunar);
        else if (i % 5 == 1)
            memo.eventDate = EventDate(month, day, 2026, EventKind::expiry, CalendarType::solar, false,
                                       {PreAlarm::oneWeek, PreAlarm::oneDay});
        else
            memo.eventDate = EventDate(month, day, 2001, EventKind::anniversary);
        memos.append(memo);
    }
    return memos;
}

const QList<PasswordEntry> &tenThousand()
{
    static const QList<PasswordEntry> memos = datedMemos(10'000);
    return memos;
}

const ManualClock &clock()
{
    static const ManualClock fixed(QDateTime(QDate(2025, 6, 2), QTime(10, 0)));
    return fixed;
}

void BM_ReminderSync10k(benchmark::State &state)
{
    for (auto _ : state) {
        CountingFacility facility;
        NotificationService service(facility, clock(), QStringLiteral("Asia/Seoul"));
        QCoro::waitFor(service.init());
        QCoro::waitFor(service.syncAll(tenThousand()));
        benchmark::DoNotOptimize(facility.scheduled);
    }
}
BENCHMARK(BM_ReminderSync10k)->Unit(benchmark::kMillisecond);

// What every sync adds for the reminder agent: the scheduled reminders of the 10,000 memos (one per
// memo and two advance reminders per due date: about 14,000) written as the sealed reminder file.
void BM_ReminderFileSeal10k(benchmark::State &state)
{
    QList<PendingNotification> reminders;
    const QDateTime at(QDate(2026, 1, 1), QTime(9, 0));
    for (int i = 0; i < 14'000; ++i)
        reminders.append({i, QStringLiteral("Event %1").arg(i), QStringLiteral("note"), at.addSecs(i * 3600LL),
                          QStringLiteral("5f0e0c2a-6b1d-4c1e-9a7e-%1").arg(i, 12, 10, QLatin1Char('0'))});
    const SecretKey key = CryptoService::instance().newDataKey();
    for (auto _ : state) {
        const QByteArray sealed = ReminderFile::seal(reminders, key);
        benchmark::DoNotOptimize(sealed.size());
    }
    state.counters["bytes"] = static_cast<double>(ReminderFile::seal(reminders, key).size());
}
BENCHMARK(BM_ReminderFileSeal10k)->Unit(benchmark::kMillisecond);

QList<ScheduleItem> scheduleItemsOf(const QList<PasswordEntry> &memos, const QDateTime &now)
{
    QList<ScheduleItem> items;
    items.reserve(memos.size());
    for (const PasswordEntry &memo : memos) {
        const EventDate &date = *memo.eventDate;
        items.append(ScheduleItem{memo.id, memo.title, baseOccurrence(date, now), date.kind,
                                  date.calendar == CalendarType::lunar, date.repeatYearly});
    }
    return items;
}

void monthView(LunarLabelCache &cache)
{
    const QDateTime now = clock().now();
    const QList<ScheduleItem> items = filterItems(scheduleItemsOf(tenThousand(), now), TypeFilter::all);
    QHash<QDate, int> counts;
    for (const ScheduleItem &item : items)
        ++counts[item.date.date()];
    QStringList labels;
    for (const QDate day : monthPageDays(now.date()))
        labels << cache.label(day, QStringLiteral("en"), QStringLiteral("L"));
    benchmark::DoNotOptimize(counts.size());
    benchmark::DoNotOptimize(labels.size());
}

void BM_MonthViewBuild10k(benchmark::State &state)
{
    for (auto _ : state) {
        LunarLabelCache cache; // a screen opened afresh
        monthView(cache);
    }
}
BENCHMARK(BM_MonthViewBuild10k)->Unit(benchmark::kMillisecond);

void BM_MonthViewRebuild10k(benchmark::State &state)
{
    LunarLabelCache cache; // the screen rebuilding after a change
    for (auto _ : state)
        monthView(cache);
}
BENCHMARK(BM_MonthViewRebuild10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // As the program does at start-up (TZ in the environment is kept).
    zevrin::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
