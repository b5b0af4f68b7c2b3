#pragma once

#include <QObject>

#include <QCoroTask>

#include <memory>

namespace zevrin {

class AutoBackupController;
class BiometricService;
class Clock;
class CloudBackupProvider;
class CloudController;
class LocaleController;
class PasquetService;
class PreferencesStore;
class PrefsController;
class ReminderHooks;
class SecureStore;
class UnlockThrottle;
class UserVerifier;
class VaultController;

// The long-lived objects of one run and the order in which they come up. The platform services
// are handed in, so the same sequence runs against the real desktop backends and against fakes.
class AppStartup : public QObject
{
    Q_OBJECT
public:
    struct Platform
    {
        SecureStore &secureStore;
        PreferencesStore &preferences;
        UserVerifier &userVerifier;
        Clock &clock;
        ReminderHooks *reminders = nullptr; // the reminder service, when there is one
        UnlockThrottle *throttle = nullptr; // the unlock screen's throttle; the process-wide one when null
        // The cloud storage of the cloud backup; none: a build without one (never configured).
        CloudBackupProvider *cloudProvider = nullptr;
    };

    // Makes the vault, cloud and automatic-backup controllers, in this order, and wires them; then
    // the browser-access service.
    explicit AppStartup(Platform platform, QObject *parent = nullptr);
    ~AppStartup() override;

    // Waits for the automatic-backup settings; then starts the vault's start-up checks, the cloud settings
    // load and the browser access's automatic start without waiting for them. Returns once the screens
    // may be shown (status still loading).
    QCoro::Task<void> start();

    [[nodiscard]] VaultController &vault() const;
    [[nodiscard]] CloudController &cloud() const;
    [[nodiscard]] AutoBackupController &autoBackup() const;
    [[nodiscard]] PasquetService &pasquet() const;
    // Made on first use, loading their stored values right away.
    [[nodiscard]] PrefsController &prefs();
    [[nodiscard]] LocaleController &locale();

private:
    // The vault's start-up checks, then the removal of what a crash left of a backup or restore.
    QCoro::Task<void> bootstrapVault();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zevrin
