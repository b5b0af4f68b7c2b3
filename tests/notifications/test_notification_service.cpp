/*
 * Checks how the notification service turns memos with event dates into scheduled reminders. The
 * tests pin the clock, await syncAll and read the calls collected by the recording facility. The
 * service keeps a signature for each memo it has scheduled, and a later sync acts only on the
 * differences, which is why several tests sync, clear the record and sync again. A memo owns four
 * notification ids: slot 0 for the day itself, and slots 1, 2 and 3 for a month, a week and a day
 * before.
 */
#include "core/notifications/notification_service.h"
#include "core/util/clock.h"

#include "support/wait.h"

#include <QCoroTask>
#include <QTest>

#include <stdexcept>

#include "notification_test_support.h"
#include "recording_facility.h"

using namespace zevrin;
using zevrin::testing::Call;
using zevrin::testing::memo;
using zevrin::testing::RecordingFacility;

namespace {

// Local time, since no zone is given, and already past nine o'clock, so a reminder for this same
// day would be over. The expected dates below are worked out from this moment.
const QDateTime kNow(QDate(2025, 6, 10), QTime(12, 0));

// Reminders go off at nine in the morning local time, so an expected instant is fully given by its
// day.
QDateTime at9(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 0));
}

} // namespace

class TestNotificationService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstSyncCancelsAllAndSchedulesBirthday()
    {
        // A new service remembers no earlier sync, so it can't tell what is already scheduled and
        // clears it all with a single cancelAll. The facility must hear init before any other
        // call.
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        const QList<PasswordEntry> memos{
            memo(QStringLiteral("a"), QStringLiteral("plain"), std::nullopt),
            memo(QStringLiteral("b"), QStringLiteral("Mum"), EventDate(3, 14, 1960, EventKind::birthday))};
        zevrin::testing::wait(service.syncAll(memos));

        QCOMPARE(facility.calls.first().op, QStringLiteral("init"));
        QCOMPARE(facility.calls.first().title, QStringLiteral("Zevrin"));
        QCOMPARE(facility.ofKind(QStringLiteral("cancelAll")).size(), 1);
        const auto scheduled = facility.ofKind(QStringLiteral("schedule"));
        QCOMPARE(scheduled.size(), 1);
        QCOMPARE(scheduled.first().id, NotificationService::id(QStringLiteral("b"), 0));
        // 14 March 2025 lies behind the clock, so the birthday moves to 2026. The birth year 1960
        // has no effect on the result.
        QCOMPARE(scheduled.first().instant, at9(2026, 3, 14));
        QCOMPARE(scheduled.first().title, QStringLiteral("Mum"));
        // The memo without an event date gets no signature, just as it got no reminder.
        QCOMPARE(service.signatures().keys(), QStringList{QStringLiteral("b")});
    }

    void resyncReschedulesOnlyWhatTheSignatureCovers_data()
    {
        // The number selects the edit made in the switch of the test body, so rows and cases must
        // be kept in step.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("reschedules");
        // The site and the password have no part in the signature, so editing either must not
        // touch the facility.
        QTest::newRow("site") << 0 << false;
        QTest::newRow("password") << 1 << false;
        QTest::newRow("title") << 2 << true;
        QTest::newRow("note") << 3 << true;
        QTest::newRow("day") << 4 << true;
        QTest::newRow("kind") << 5 << true;
        QTest::newRow("calendar") << 6 << true;
        QTest::newRow("repeat") << 7 << true;
        QTest::newRow("reminders") << 8 << true;
    }
    void resyncReschedulesOnlyWhatTheSignatureCovers()
    {
        QFETCH(int, change);
        QFETCH(bool, reschedules);
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        // 1 September is still ahead of the clock, so there is something to schedule again after
        // an edit.
        PasswordEntry m = memo(QStringLiteral("m"), QStringLiteral("Card"),
                               EventDate(9, 1, std::nullopt, EventKind::expiry, CalendarType::solar, true));
        zevrin::testing::wait(service.syncAll({m}));
        facility.calls.clear();

        // A reference into the memo, so the edits below reach the second sync.
        EventDate &date = *m.eventDate;
        switch (change) {
        case 0:
            m.url = QStringLiteral("https://example.com");
            break;
        case 1:
            m.password = QStringLiteral("other");
            break;
        case 2:
            m.title = QStringLiteral("Card 2");
            break;
        case 3:
            m.note = QStringLiteral("changed");
            break;
        case 4:
            date.day = 2;
            break;
        case 5:
            date.kind = EventKind::anniversary;
            date.repeatYearly = false;
            break;
        case 6:
            date.calendar = CalendarType::lunar;
            break;
        case 7:
            date.repeatYearly = false;
            break;
        case 8:
            date.preAlarms = {PreAlarm::oneDay};
            break;
        }
        zevrin::testing::wait(service.syncAll({m}));

        if (!reschedules) {
            // The whole list is checked, not just schedule calls: a second sync must not repeat
            // init either.
            QVERIFY(facility.calls.isEmpty());
            return;
        }
        const auto cancels = facility.ofKind(QStringLiteral("cancel"));
        QCOMPARE(cancels.size(), 4);
        // The cancels are expected in slot order, which lets the list index serve as the slot
        // number.
        for (int slot = 0; slot < 4; ++slot)
            QCOMPARE(cancels.at(slot).id, NotificationService::id(QStringLiteral("m"), slot));
        QVERIFY(!facility.ofKind(QStringLiteral("schedule")).isEmpty());
        // An edit to one memo must leave the reminders of others alone, so the sweeping cancelAll
        // has no place here.
        QVERIFY(facility.ofKind(QStringLiteral("cancelAll")).isEmpty());
    }

    void detachedOrDeletedMemoIsCancelled_data()
    {
        QTest::addColumn<bool>("deleteMemo");
        QTest::newRow("event date removed") << false;
        QTest::newRow("memo deleted") << true;
    }
    void detachedOrDeletedMemoIsCancelled()
    {
        QFETCH(bool, deleteMemo);
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        const PasswordEntry keep = memo(QStringLiteral("k"), QStringLiteral("Keep"), EventDate(12, 24, std::nullopt));
        PasswordEntry gone = memo(QStringLiteral("g"), QStringLiteral("Gone"), EventDate(7, 1, std::nullopt));
        zevrin::testing::wait(service.syncAll({keep, gone}));
        facility.calls.clear();

        QList<PasswordEntry> next{keep};
        // The memo is either missing from the next list or present without its date. The facility
        // should see the same cancels both ways.
        if (!deleteMemo) {
            gone.eventDate.reset();
            next.append(gone);
        }
        zevrin::testing::wait(service.syncAll(next));

        const auto cancels = facility.ofKind(QStringLiteral("cancel"));
        // All four slots are cancelled although this memo had only its own day scheduled; the
        // service doesn't track which slots were filled.
        QCOMPARE(cancels.size(), 4);
        QCOMPARE(cancels.first().id, NotificationService::id(QStringLiteral("g"), 0));
        // The other memo is unchanged, so it is not scheduled a second time.
        QVERIFY(facility.ofKind(QStringLiteral("schedule")).isEmpty());
        QCOMPARE(service.signatures().keys(), QStringList{QStringLiteral("k")});
    }

    void advanceRemindersThatPassed_data()
    {
        QTest::addColumn<bool>("yearly");
        QTest::newRow("one-time: month and week dropped") << false;
        QTest::newRow("yearly solar: month and week moved a year on") << true;
    }
    void advanceRemindersThatPassed()
    {
        QFETCH(bool, yearly);
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        // Due three days ahead, with all three advance reminders.
        const EventDate date(6, 13, yearly ? std::nullopt : std::optional<int>(2025), EventKind::expiry,
                             CalendarType::solar, yearly, {PreAlarm::oneMonth, PreAlarm::oneWeek, PreAlarm::oneDay});
        zevrin::testing::wait(service.syncAll({memo(QStringLiteral("due"), QStringLiteral("Passport"), date)}));

        // Calls are matched to slots by id, so the checks don't depend on the order in which they
        // were made.
        QHash<int, QDateTime> bySlot;
        for (const Call &c : facility.ofKind(QStringLiteral("schedule"))) {
            for (int slot = 0; slot < 4; ++slot)
                if (c.id == NotificationService::id(QStringLiteral("due"), slot))
                    bySlot.insert(slot, c.instant);
        }
        QCOMPARE(bySlot.value(0), at9(2025, 6, 13));
        QCOMPARE(bySlot.value(3), at9(2025, 6, 12));
        // A month before 13 June is 13 May and a week before is 6 June, both behind the clock at
        // 10 June. For a yearly event only these two move to 2026, while the day itself and the
        // day before stay in 2025.
        if (yearly) {
            QCOMPARE(bySlot.size(), 4);
            QCOMPARE(bySlot.value(1), at9(2026, 5, 13));
            QCOMPARE(bySlot.value(2), at9(2026, 6, 6));
        } else {
            // A one-time event has no next year to move to, so just slots 0 and 3 are left.
            QCOMPARE(bySlot.size(), 2);
        }
    }

    // An advance reminder says when the day comes; the day's own reminder keeps the plain title.
    void advanceRemindersSayWhen()
    {
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        // Joins its arguments into the title, so the recorded call shows which day count and date
        // were passed. It must be set before the sync, which is when titles are built.
        service.setAdvanceTitle([](const QString &title, int days, QDate day) {
            return QStringLiteral("%1|%2|%3").arg(title).arg(days).arg(day.toString(Qt::ISODate));
        });
        const EventDate date(6, 13, std::nullopt, EventKind::expiry, CalendarType::solar, true,
                             {PreAlarm::oneMonth, PreAlarm::oneWeek, PreAlarm::oneDay});
        zevrin::testing::wait(service.syncAll({memo(QStringLiteral("due"), QStringLiteral("Passport"), date)}));
        QHash<int, QString> bySlot;
        for (const Call &c : facility.ofKind(QStringLiteral("schedule"))) {
            for (int slot = 0; slot < 4; ++slot)
                if (c.id == NotificationService::id(QStringLiteral("due"), slot))
                    bySlot.insert(slot, c.title);
        }
        QCOMPARE(bySlot.value(0), QStringLiteral("Passport"));
        QCOMPARE(bySlot.value(3), QStringLiteral("Passport|1|2025-06-13"));
        // Passed this year: next year's, counted to next year's day.
        QCOMPARE(bySlot.value(2), QStringLiteral("Passport|7|2026-06-13"));
        // From 13 May to 13 June is 31 days: the count is taken from the calendar and is not a
        // fixed 30.
        QCOMPARE(bySlot.value(1), QStringLiteral("Passport|31|2026-06-13"));
    }

    void lunarBirthdayIsOneShotAtNextOccurrence()
    {
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        // Lunar 8/15 (Chuseok) falls on 2025-10-06.
        const EventDate date(8, 15, std::nullopt, EventKind::birthday, CalendarType::lunar);
        zevrin::testing::wait(service.syncAll({memo(QStringLiteral("l"), QStringLiteral("Grandpa"), date)}));
        const auto scheduled = facility.ofKind(QStringLiteral("schedule"));
        // A lunar day falls on a different solar date each year, so only the next occurrence is
        // scheduled, already converted.
        QCOMPARE(scheduled.size(), 1);
        QCOMPARE(scheduled.first().instant, at9(2025, 10, 6));
    }

    void failingFacilityStopsAndLaterSyncRetries()
    {
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        const QList<PasswordEntry> memos{
            memo(QStringLiteral("1"), QStringLiteral("One"), EventDate(7, 1, std::nullopt)),
            memo(QStringLiteral("2"), QStringLiteral("Two"), EventDate(8, 1, std::nullopt))};
        // Lets one schedule call through and refuses the next. Each memo needs a single call here,
        // so the first memo succeeds and the second meets the failure.
        facility.failScheduleAfter = 1;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, zevrin::testing::wait(service.syncAll(memos)));
        // A signature is stored only after the memo's reminders were accepted. The second memo has
        // none, and that is what makes a later sync try it again.
        QCOMPARE(service.signatures().keys(), QStringList{QStringLiteral("1")});

        facility.calls.clear();
        // The countdown stands at 0 by now and would go on refusing calls without this.
        facility.failScheduleAfter = -1;
        zevrin::testing::wait(service.syncAll(memos));
        const auto scheduled = facility.ofKind(QStringLiteral("schedule"));
        // The first memo still matches its signature, so only the second is scheduled.
        QCOMPARE(scheduled.size(), 1);
        QCOMPARE(scheduled.first().id, NotificationService::id(QStringLiteral("2"), 0));
        QCOMPARE(service.signatures().keys(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    void signatureAndIds()
    {
        const PasswordEntry m = memo(QStringLiteral("x"), QStringLiteral("T"),
                                     EventDate(2, 29, std::nullopt, EventKind::expiry, CalendarType::solar, true,
                                               {PreAlarm::oneWeek, PreAlarm::oneDay}));
        // The parts are title, note, month/day/year with null for a missing year, kind, calendar,
        // yearly repeat and the advance reminders.
        QCOMPARE(*NotificationService::signatureOf(m),
                 QStringLiteral("T|note of T|2/29/null|expiry|solar|true|oneWeek,oneDay"));
        QVERIFY(!NotificationService::signatureOf(memo(QStringLiteral("y"), QStringLiteral("T"), std::nullopt)));

        const QString id = QStringLiteral("5f0c7a52-2f0e-4c55-9b1a-0a3c5d1e9f00");
        const int base = NotificationService::id(id, 0);
        QVERIFY(base >= 0);
        // A base that is a multiple of 8 leaves room for the slots: base 40 would use 40 to 43, so
        // memos with different bases can't collide.
        QCOMPARE(base % 8, 0);
        for (int slot = 1; slot < 4; ++slot)
            QCOMPARE(NotificationService::id(id, slot), base + slot);
    }

    void concurrentSyncsRunOneAfterAnother()
    {
        RecordingFacility facility;
        ManualClock clock(kNow);
        NotificationService service(facility, clock);
        const PasswordEntry a = memo(QStringLiteral("a"), QStringLiteral("A"), EventDate(7, 1, std::nullopt));
        // Both syncs are started before either is awaited. The second has an empty list and must
        // remove what the first added; if they overlapped, the signature of memo a could be stored
        // too late to be seen and would remain.
        auto first = service.syncAll({a});
        auto second = service.syncAll({});
        zevrin::testing::wait(std::move(first));
        zevrin::testing::wait(std::move(second));
        QVERIFY(service.signatures().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNotificationService)
#include "test_notification_service.moc"
