/*
 * Uploads encrypted backups of the vault to the cloud provider and keeps the sign-in and upload
 * state for the user interface. onDataChanged() waits for a quiet period and uploadNow() does not;
 * both lead to run(), which lets one upload through at a time and calls runOnce() for the checks
 * and buildAndUpload() for the work. m_pending says that something is still to be uploaded, and
 * m_changeSerial tells an upload whether more was added meanwhile. Coroutines hold a QPointer to
 * the controller and check it after a co_await before touching members again.
 */
#include "state/cloud_controller.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "base/qt_single_shot_scheduler.h"
#include "core/cloud/null_cloud_provider.h"
#include "core/storage/temp_files.h"
#include "core/util/clock.h"
#include "ports/preferences_store.h"
#include "ports/secure_store.h"
#include "ports/timed_secure_store.h"

#include <QFile>
#include <QPointer>
#include <QUuid>

#include <exception>

namespace zevrin {

// Members are initialised in the order of their declaration, so m_ownScheduler has to stay
// declared before m_scheduler, which takes its pointer from it.
CloudController::CloudController(PreferencesStore &preferences, SecureStore &secureStore, CloudBackupProvider &provider,
                                 QObject *parent, SingleShotScheduler *scheduler, Clock *clock)
    : QObject(parent), m_preferences(preferences), m_secureStore(secureStore), m_provider(provider),
      m_clock(clock ? *clock : Clock::system()),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<QtSingleShotScheduler>()),
      m_scheduler(scheduler ? scheduler : m_ownScheduler.get())
{}

// In the same way m_ownProvider has to be declared before m_provider, which refers to the object
// it owns.
CloudController::CloudController(PreferencesStore &preferences, SecureStore &secureStore, QObject *parent,
                                 SingleShotScheduler *scheduler)
    : QObject(parent), m_preferences(preferences), m_secureStore(secureStore),
      m_ownProvider(std::make_unique<NullCloudProvider>()), m_provider(*m_ownProvider), m_clock(Clock::system()),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<QtSingleShotScheduler>()),
      m_scheduler(scheduler ? scheduler : m_ownScheduler.get())
{}

CloudController::~CloudController() = default;

// Example: 5 March 2024, 14:07:09 local time gives "zevrin-backup-20240305-140709.zevrin".
QString CloudController::cloudFileName(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    return QStringLiteral("zevrin-backup-") + QString::number(local.date().year()) +
           local.toString(QStringLiteral("MMdd-HHmmss")) + QStringLiteral(".zevrin");
}

QCoro::Task<void> CloudController::load()
{
    m_enabled = m_preferences.getBool(kEnabledKey).value_or(false);
    if (const auto ms = m_preferences.getInt(kLastUploadKey))
        m_lastUpload = QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
    // While the feature is off the provider is not asked at all, and m_connected keeps its value.
    if (m_enabled) {
        QPointer<CloudController> self(this);
        bool connected = false;
        try {
            auto signingIn = signedInSilently();
            connected = co_await std::move(signingIn);
        } catch (const SecureStoreTimeout &error) {
            // Not connected for now; the next run asks the keyring again.
            qCWarning(lcCloud, "The silent sign-in gave up: %s", error.what());
        }
        if (!self)
            co_return;
        m_connected = connected;
    }
    Q_EMIT changed();
}

QCoro::Task<bool> CloudController::signedInSilently()
{
    try {
        const bool connected = co_await m_provider.isConnected();
        // Handlers are tried in order, so the one for SecureStoreTimeout has to stay ahead of the
        // general one, which turns a failure into "not connected".
        co_return connected;
    } catch (const SecureStoreTimeout &) {
        // Not a missing account: the run fails and says why.
        throw;
    } catch (const std::exception &error) {
        // Shown as "not connected"; the next run asks again.
        qCWarning(lcCloud, "The silent sign-in failed: %s", error.what());
    }
    co_return false;
}

void CloudController::setEnabled(bool on)
{
    m_enabled = on;
    m_preferences.setBool(kEnabledKey, on);
    Q_EMIT changed();
}

QCoro::Task<void> CloudController::setBackupPassphrase(QString passphrase)
{
    co_await m_secureStore.write(kPassphraseKey, passphrase);
    Q_EMIT changed();
}

QCoro::Task<bool> CloudController::hasPassphrase()
{
    const auto stored = co_await m_secureStore.read(kPassphraseKey);
    // An empty stored password counts as none, as it does in runOnce().
    co_return stored && !stored->isEmpty();
}

QCoro::Task<bool> CloudController::connect()
{
    if (m_connecting)
        co_return false;
    m_connecting = true;
    Q_EMIT changed();
    QPointer<CloudController> self(this);
    bool connected = false;
    try {
        connected = co_await m_provider.connect();
    } catch (const std::exception &error) {
        qCWarning(lcCloud, "The sign-in failed: %s", error.what());
    }
    // With the controller gone, only the local result may still be used.
    if (!self)
        co_return connected;
    m_connecting = false;
    m_connected = connected;
    // Set directly instead of through setStatus(), so that listeners get a single signal once all
    // three fields agree.
    if (!connected)
        m_status = CloudStatus::notConnected;
    Q_EMIT changed();
    co_return connected;
}

void CloudController::cancelConnect()
{
    m_provider.cancelConnect();
}

QCoro::Task<void> CloudController::disconnect()
{
    QPointer<CloudController> self(this);
    co_await m_provider.disconnect();
    if (!self)
        co_return;
    m_connected = false;
    Q_EMIT changed();
}

QCoro::Task<QList<CloudFile>> CloudController::listBackups()
{
    co_return co_await m_provider.list();
}

QCoro::Task<void> CloudController::downloadBackup(CloudFile file, QString path)
{
    co_await m_provider.download(std::move(file), std::move(path));
}

std::optional<QString> CloudController::accountLabel() const
{
    return m_provider.accountLabel();
}

bool CloudController::providerConfigured() const
{
    return m_provider.isConfigured();
}

void CloudController::dispose()
{
    // Stops new work at both ends: onDataChanged() ignores further changes and runOnce() returns
    // before doing anything.
    m_disposed = true;
    m_debounce.reset();
    // Qualified because this class's own disconnect(), which signs out, hides the QObject
    // functions of that name. The two null arguments stand for every receiver and every slot.
    QObject::disconnect(this, &CloudController::changed, nullptr, nullptr);
}

void CloudController::setBackupBuilder(BackupBuilder builder)
{
    m_builder = std::move(builder);
}

void CloudController::detachBackupBuilder()
{
    // m_pending is kept, so changes that were still waiting go up with the first run after a
    // builder is installed again.
    m_builder = nullptr;
    m_debounce.reset();
}

void CloudController::reset()
{
    m_debounce.reset();
    m_builder = nullptr;
    m_enabled = false;
    m_pending = false;
    m_connected = false;
    m_lastUpload.reset();
    m_lastPruneFailed = false;
    m_notice = CloudNotice::none;
    m_provider.cancelConnect();
    // This function is no coroutine and cannot wait, so the sign-out runs on by itself.
    startDetached(m_provider.disconnect(), lcCloud(), "Signing out of the cloud storage after a reset");
    Q_EMIT changed();
}

void CloudController::onDataChanged()
{
    // Changes made while the feature is off are not remembered as pending; switching it on later
    // does not upload them by itself.
    if (!m_enabled || m_disposed)
        return;
    // Example with the 30-second period: changes at 0 s and 20 s lead to one upload, which starts
    // at 50 s.
    m_pending = true;
    ++m_changeSerial;
    // Each change starts the quiet period again.
    m_debounce = m_scheduler->schedule(std::chrono::milliseconds(kDebounceMs), [this] {
        m_debounce.reset();
        startDetached(run(), lcCloud(), "The cloud upload after a quiet period");
    });
}

QCoro::Task<void> CloudController::uploadNow()
{
    // Marked pending even if nothing has changed, since runOnce() would otherwise return. The new
    // serial keeps an upload already running from clearing the mark, so the pass that follows it
    // has work to do.
    m_pending = true;
    ++m_changeSerial;
    // A waiting timer would only upload the same changes a second time.
    m_debounce.reset();
    co_await run();
}

void CloudController::setStatus(CloudStatus status)
{
    // Signals even when the status is unchanged, so callers set m_notice first and listeners see
    // both together.
    m_status = status;
    Q_EMIT changed();
}

QCoro::Task<void> CloudController::run()
{
    if (m_running) {
        // One upload at a time: the running one is followed by one more, which takes what is
        // pending by then.
        m_rerun = true;
        co_return;
    }
    m_running = true;
    m_reachedUpload = false;
    QPointer<CloudController> self(this);
    do {
        // Cleared before each pass, so that a request arriving during the pass is noticed. Three
        // requests during one upload still lead to only one more pass.
        m_rerun = false;
        try {
            auto once = runOnce();
            co_await std::move(once);
        } catch (const SecureStoreTimeout &error) {
            // The keyring's prompt is waiting for the user: this run ends here, and the next
            // change or "Upload now" tries again instead of queueing behind a call that may
            // never return.
            qCWarning(lcCloud, "The cloud upload gave up: %s", error.what());
            if (!self)
                co_return;
            m_reachedUpload = true;
            m_notice = CloudNotice::secureStoreTimedOut;
            setStatus(CloudStatus::failed);
        } catch (const std::exception &error) {
            qCWarning(lcCloud, "The cloud upload failed: %s", error.what());
            if (!self)
                co_return;
            setStatus(CloudStatus::failed);
        }
        if (!self)
            co_return;
    } while (m_rerun);
    // Cleared before the last signal: the final status was sent while uploadRunning() was still
    // true, and listeners need another signal to see the end.
    m_running = false;
    // A run that stopped before uploading said all there was to say (or, off or locked, nothing).
    if (m_reachedUpload)
        Q_EMIT changed();
}

QCoro::Task<void> CloudController::runOnce()
{
    // Checked on every pass: a follow-up pass ends here when the upload before it has already
    // taken everything.
    if (m_disposed || !m_enabled || !m_pending || !m_builder)
        co_return;
    QPointer<CloudController> self(this);
    std::optional<QString> passphrase;
    try {
        passphrase = co_await m_secureStore.read(kPassphraseKey);
    } catch (const SecureStoreTimeout &) {
        throw;
    } catch (const std::exception &error) {
        // Read as "no passphrase": the status asks the user for one.
        qCWarning(lcCloud, "The cloud backup passphrase could not be read: %s", error.what());
        passphrase.reset();
    }
    if (!self)
        co_return;
    // The old notice goes only once a run gets this far; one that returned at the first check
    // leaves it in place.
    m_notice = CloudNotice::none;
    if (!passphrase || passphrase->isEmpty()) {
        setStatus(CloudStatus::needsPassphrase);
        co_return;
    }
    auto signingIn = signedInSilently();
    const bool connected = co_await std::move(signingIn);
    if (!self)
        co_return;
    m_connected = connected;
    if (!connected) {
        setStatus(CloudStatus::notConnected);
        co_return;
    }
    // The builder may have gone (locked) while the sign-in was asked for.
    if (!m_builder)
        co_return;
    m_reachedUpload = true;
    setStatus(CloudStatus::uploading);
    // The builder is passed by value, so clearing m_builder during a lock does not destroy the one
    // in use.
    auto building = buildAndUpload(m_builder, *passphrase);
    co_await std::move(building);
}

QCoro::Task<void> CloudController::buildAndUpload(BackupBuilder builder, QString passphrase)
{
    QPointer<CloudController> self(this);
    // Changes saved while this upload runs are not in it: they keep the data pending.
    const quint64 serial = m_changeSerial;
    // A single reading gives the file name, m_lastUpload and the stored time, so the three agree
    // however long the upload takes.
    const QDateTime now = m_clock.now();
    QString path;
    bool stored = false;
    bool timedOut = false;
    try {
        // Assigned inside the try block: if no path can be made, it stays empty and the removal
        // below is skipped. The random part keeps the names of separate uploads apart.
        path = TempFiles::file(
            QStringLiteral("cloud-upload-%1.zevrin").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        auto building = builder(passphrase, path);
        co_await std::move(building);
        auto uploading = m_provider.upload(cloudFileName(now), path);
        co_await std::move(uploading);
        // Reached only when both building and uploading have returned without an exception.
        stored = true;
    } catch (const SecureStoreTimeout &error) {
        qCWarning(lcCloud, "The cloud backup could not be uploaded: %s", error.what());
        timedOut = true;
    } catch (const std::exception &error) {
        qCWarning(lcCloud, "The cloud backup could not be built or uploaded: %s", error.what());
    }
    // Comes before the check of self and uses only local values, so the temporary file is removed
    // after success, after failure and when the controller is gone.
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcCloud, "The temporary cloud backup file could not be removed");
    if (!self)
        co_return;
    if (!stored) {
        m_notice = timedOut ? CloudNotice::secureStoreTimedOut : CloudNotice::none;
        setStatus(CloudStatus::failed);
        co_return;
    }

    // The backup is stored whatever happens next: a failed prune leaves old ones behind but does
    // not turn this upload into a failure that would upload the same data again.
    bool pruned = true;
    try {
        auto pruning = m_provider.pruneKeepingLatest(kKeepLatest);
        co_await std::move(pruning);
    } catch (const std::exception &error) {
        qCWarning(lcCloud, "The older cloud backups could not be deleted: %s", error.what());
        pruned = false;
    }
    if (!self)
        co_return;
    m_lastPruneFailed = !pruned;
    m_notice = pruned ? CloudNotice::none : CloudNotice::oldBackupsLeft;
    m_lastUpload = now.toLocalTime();
    // Example: the upload began at serial 7 and a change made it 8; they differ, so the data stays
    // pending for the next upload.
    if (serial == m_changeSerial)
        m_pending = false;
    try {
        m_preferences.setInt(kLastUploadKey, now.toMSecsSinceEpoch());
    } catch (const std::exception &error) {
        qCWarning(lcCloud, "The time of the last cloud upload could not be written: %s", error.what());
        // Without a stored time the run counts as failed, and the data is marked pending again so
        // that the next run uploads it once more.
        m_pending = true;
        setStatus(CloudStatus::failed);
        co_return;
    }
    setStatus(CloudStatus::ok);
}

} // namespace zevrin
