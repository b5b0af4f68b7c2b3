#include "state/app_startup.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "core/backup/backup_leftovers.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/util/unlock_throttle.h"
#include "state/auto_backup_controller.h"
#include "state/cloud_controller.h"
#include "state/locale_controller.h"
#include "state/pasquet_service.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QDateTime>

#include <exception>

namespace zevrin {

struct AppStartup::Private
{
    explicit Private(Platform p) : platform(p), biometric(p.userVerifier) {}

    Platform platform;
    BiometricService biometric;
    std::unique_ptr<VaultController> vault;
    std::unique_ptr<CloudController> cloud;
    std::unique_ptr<AutoBackupController> autoBackup;
    std::unique_ptr<PasquetService> pasquet;
    std::unique_ptr<PrefsController> prefs;
    std::unique_ptr<LocaleController> locale;
};

AppStartup::AppStartup(Platform platform, QObject *parent) : QObject(parent), d(std::make_unique<Private>(platform))
{
    Platform &p = d->platform;
    d->vault = std::make_unique<VaultController>(VaultController::Services{
        .crypto = CryptoService::instance(),
        .secureStore = p.secureStore,
        .preferences = p.preferences,
        .biometric = d->biometric,
        .clock = p.clock,
    });
    d->cloud = p.cloudProvider ? std::make_unique<CloudController>(p.preferences, p.secureStore, *p.cloudProvider,
                                                                   nullptr, nullptr, &p.clock)
                               : std::make_unique<CloudController>(p.preferences, p.secureStore);
    d->autoBackup = std::make_unique<AutoBackupController>(p.preferences, p.secureStore, p.clock);
    d->vault->setCloud(d->cloud.get());
    d->vault->setAutoBackup(d->autoBackup.get());
    d->vault->setReminders(p.reminders);
    // The window and the browser count failed unlocks in one throttle: the one given, or else the
    // process's own, for both alike.
    if (p.throttle)
        d->vault->setThrottle(*p.throttle);
    d->pasquet = std::make_unique<PasquetService>(PasquetService::Services{
        .vault = *d->vault,
        .crypto = CryptoService::instance(),
        .secureStore = p.secureStore,
        .preferences = p.preferences,
        .throttle = p.throttle ? *p.throttle : UnlockThrottle::shared(),
        .clock = p.clock,
    });
}

AppStartup::~AppStartup()
{
    // The browser access reaches into the vault controller; it goes first. The vault controller
    // holds pointers to the other two; it goes next.
    d->pasquet.reset();
    d->vault.reset();
}

QCoro::Task<void> AppStartup::start()
{
    // The preferences first: the national lunar calendar must be set before any lunar date is
    // worked out.
    (void)prefs();
    // The automatic backup must know whether it is on before the vault can be opened.
    try {
        co_await d->autoBackup->load();
    } catch (const std::exception &error) {
        // An unreadable store leaves automatic backup off for this run; the vault still starts.
        qCWarning(lcStartup, "The automatic backup settings could not be loaded: %s", error.what());
    }
    startDetached(bootstrapVault(), lcStartup(), "The start-up checks");
    startDetached(d->cloud->load(), lcStartup(), "Loading the cloud backup settings");
    startDetached(d->pasquet->autoStartIfEnabled(), lcStartup(), "Starting browser access");
}

QCoro::Task<void> AppStartup::bootstrapVault()
{
    auto checking = d->vault->bootstrap();
    co_await std::move(checking);
    // Nothing of this run can be writing a backup or restoring yet, and another process that
    // restores holds the data folder's lock, which this program holds now: what is there of the
    // program's own naming was left by a crash.
    if (!d->vault->errorText().isEmpty())
        co_return;
    QString attachments;
    try {
        attachments = AppPaths::root() + QStringLiteral("/attachments");
    } catch (const std::exception &error) {
        qCWarning(lcStartup, "The data folder could not be found for cleaning: %s", error.what());
        co_return;
    }
    const int staged = BackupLeftovers::removeStagedAttachments(attachments);
    const int partial = BackupLeftovers::cleanAfterCrash(
        d->platform.preferences, d->autoBackup->folder().value_or(QString()), QDateTime::currentDateTime());
    if (staged + partial > 0)
        qCInfo(lcStartup, "Removed %d file(s) left by an interrupted backup or restore", staged + partial);
}

VaultController &AppStartup::vault() const
{
    return *d->vault;
}

CloudController &AppStartup::cloud() const
{
    return *d->cloud;
}

AutoBackupController &AppStartup::autoBackup() const
{
    return *d->autoBackup;
}

PrefsController &AppStartup::prefs()
{
    if (!d->prefs) {
        d->prefs = std::make_unique<PrefsController>(d->platform.preferences);
        connect(d->prefs.get(), &PrefsController::lunarCalendarKindChanged, this, [this] {
            startDetached(d->vault->rescheduleReminders(), lcReminders(), "Rescheduling the reminders");
        });
        try {
            d->prefs->load();
        } catch (const std::exception &error) {
            // The starting values stay; the screens work with them.
            qCWarning(lcStartup, "The preferences could not be loaded: %s", error.what());
        }
    }
    return *d->prefs;
}

PasquetService &AppStartup::pasquet() const
{
    return *d->pasquet;
}

LocaleController &AppStartup::locale()
{
    if (!d->locale) {
        d->locale = std::make_unique<LocaleController>(d->platform.preferences);
        try {
            d->locale->load();
        } catch (const std::exception &error) {
            qCWarning(lcStartup, "The language choice could not be loaded: %s", error.what());
        }
    }
    return *d->locale;
}

} // namespace zevrin
