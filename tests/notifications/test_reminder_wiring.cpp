// The vault controller keeps the reminders in step: opening, every memo change and factory reset
// re-synchronise through the real reminder service.
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/notifications/notification_service.h"
#include "core/util/clock.h"
#include "state/vault_controller.h"

#include "../state/controller_fixture.h"
#include "../state/state_test_support.h"
#include "recording_facility.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;

namespace {
const QString kPassword = QStringLiteral("correct horse");
}

class TestReminderWiring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void vaultChangesReachTheNotificationFacility()
    {
        // Locals are destroyed in reverse order, so the controller goes before the reminder
        // service it points to, and that goes before the facility and clock it was given.
        PlatformFakes fakes;
        RecordingFacility facility;
        NotificationService reminders(facility, fakes.clock);
        VaultController vc(fakes.services());
        // Must precede bootstrap(), which is expected to initialise the attached service.
        vc.setReminders(&reminders);

        wait(vc.bootstrap());
        QVERIFY(reminders.isInitialised());
        wait(vc.setupMasterPassword(kPassword, {}));

        PasswordEntry memo =
            PasswordEntry::create(QStringLiteral("Mum"), QStringLiteral("flowers"), {}, Timestamp::now());
        memo.eventDate = EventDate(5, 8, std::nullopt, EventKind::birthday);
        wait(vc.upsertPassword(memo));
        auto scheduled = facility.ofKind(QStringLiteral("schedule"));
        QCOMPARE(scheduled.size(), 1);
        // The memo's date has no year, so the expected 2025 comes from the fixture's clock, not
        // from Timestamp::now().
        QCOMPARE(scheduled.first().instant, QDateTime(QDate(2025, 5, 8), QTime(9, 0)));

        // Lock and open again: the first sync of the run already happened, so nothing changes.
        vc.lock();
        // Emptied so that the next check sees only what the unlock causes.
        facility.calls.clear();
        QVERIFY(wait(vc.unlockWithPassword(kPassword)).opened());
        QVERIFY(facility.ofKind(QStringLiteral("schedule")).isEmpty());

        wait(vc.deletePassword(memo.id));
        // One reminder was scheduled, yet every slot of the memo is cancelled. The log was last
        // emptied before the unlock, so a cancel made there would also break this count.
        QCOMPARE(facility.ofKind(QStringLiteral("cancel")).size(), NotificationService::kSlotsPerMemo);
        QVERIFY(reminders.signatures().isEmpty());

        wait(vc.upsertPassword(memo.copyWith({.title = QStringLiteral("Mum again")}, Timestamp::now())));
        // Drops the calls of the upsert above, leaving the cancels of the reset alone to be
        // counted.
        facility.calls.clear();
        wait(vc.factoryReset());
        QCOMPARE(facility.ofKind(QStringLiteral("cancel")).size(), NotificationService::kSlotsPerMemo);
        QCOMPARE(vc.status(), AppStatus::needsSetup);
    }
};

QTEST_GUILESS_MAIN(TestReminderWiring)
#include "test_reminder_wiring.moc"
