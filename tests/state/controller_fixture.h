#pragma once

#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "state_test_support.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/inspectable_controller.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>

namespace zevrin::testing {

// One vault controller over fakes of the platform (secret store, preferences, biometrics, a clock
// set by hand, recording cloud, automatic backup and reminders) and real files in its own temporary
// data folder. Tests add what they need on top.
struct ControllerFixture
{
    TemporaryHome home;
    FakeSecureStore secureStore;
    FakePreferencesStore preferences;
    FakeUserVerifier verifier;
    BiometricService biometric{verifier};
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(10, 0))};
    RecordingCloud cloud;
    RecordingAutoBackup autoBackup;
    RecordingReminders reminders;
    UnlockThrottle throttle{clock};
    std::unique_ptr<InspectableController> controller = makeController();

    // A further controller over the same fakes and data folder, as a second start of the program.
    [[nodiscard]] std::unique_ptr<InspectableController> makeController()
    {
        auto made = std::make_unique<InspectableController>(VaultController::Services{
            .crypto = CryptoService::instance(),
            .secureStore = secureStore,
            .preferences = preferences,
            .biometric = biometric,
            .clock = clock,
        });
        made->setCloud(&cloud);
        made->setAutoBackup(&autoBackup);
        made->setReminders(&reminders);
        made->setThrottle(throttle);
        return made;
    }

    [[nodiscard]] InspectableController &vc() { return *controller; }

    // An attachment file stored under the open vault's key; its id.
    [[nodiscard]] QString storeAttachment(const QByteArray &bytes)
    {
        return vc().attachmentStore().save(bytes, vc().requireKey());
    }
};

} // namespace zevrin::testing
