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

// What a vault controller needs of the platform, as fakes: the secret store, the preferences,
// biometrics, a clock set by hand and its unlock throttle, over real files in a temporary data folder.
struct PlatformFakes
{
    TemporaryHome home;
    FakeSecureStore secureStore;
    FakePreferencesStore preferences;
    FakeUserVerifier verifier;
    BiometricService biometric{verifier};
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(10, 0))};
    UnlockThrottle throttle{clock};
    // The file operations of the controllers made from here on; the real ones unless a test
    // gives its own.
    FileSystemOps *files = nullptr;

    [[nodiscard]] VaultController::Services services()
    {
        return VaultController::Services{
            .crypto = CryptoService::instance(),
            .secureStore = secureStore,
            .preferences = preferences,
            .biometric = biometric,
            .clock = clock,
            .files = files != nullptr ? *files : FileSystemOps::real(),
        };
    }
};

// One vault controller over the platform fakes, with recording cloud, automatic backup and
// reminders. Tests add what they need on top.
struct ControllerFixture : PlatformFakes
{
    RecordingCloud cloud;
    RecordingAutoBackup autoBackup;
    RecordingReminders reminders;
    std::unique_ptr<InspectableController> controller = makeController();

    // A further controller over the same fakes and data folder, as a second start of the program.
    [[nodiscard]] std::unique_ptr<InspectableController> makeController()
    {
        auto made = std::make_unique<InspectableController>(services());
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
