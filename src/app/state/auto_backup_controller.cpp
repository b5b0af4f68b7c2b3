/*
 * Runs the automatic backup: it reads the password, has the installed builder write the file into
 * the chosen folder, then prunes older files and records the time. runNow() does that work, and
 * maybeRunAfterUnlock() calls it when a backup is due. Runs are coroutines, so a lock, switch-off
 * or reset can happen at any co_await; each of these raises m_generation, which a run compares
 * with the value it started with. Settings changes and the end of a run are announced through
 * changed().
 */
#include "state/auto_backup_controller.h"

#include "base/log_categories.h"
#include "core/util/clock.h"
#include "ports/preferences_store.h"
#include "ports/secure_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace zevrin {

AutoBackupController::AutoBackupController(PreferencesStore &preferences, SecureStore &secureStore, Clock &clock,
                                           QObject *parent)
    : QObject(parent), m_preferences(preferences), m_secureStore(secureStore), m_clock(clock)
{}

QCoro::Task<void> AutoBackupController::load()
{
    m_enabled = m_preferences.getBool(kEnabledKey).value_or(false);
    m_folder = m_preferences.getString(kFolderKey);
    m_folderLabel = m_preferences.getString(kFolderLabelKey);
    // Cleared first, so that a load without a stored time does not keep an earlier one.
    m_lastRun.reset();
    if (const auto ms = m_preferences.getInt(kLastRunKey))
        m_lastRun = QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
    if (!m_enabled) {
        // A password left behind by a switched-off feature has no reason to stay in the store.
        try {
            co_await m_secureStore.remove(kPassphraseKey);
        } catch (const std::exception &error) {
            qCWarning(lcAutoBackupRun) << "The stored automatic backup password could not be removed:" << error.what();
        }
    }
    Q_EMIT changed();
}

QCoro::Task<void> AutoBackupController::setEnabled(bool on)
{
    m_enabled = on;
    if (!on) {
        // Raised before the co_await below, so that a run in progress is already abandoned while
        // the password is being removed.
        ++m_generation;
        m_folder.reset();
        m_folderLabel.reset();
    }
    Q_EMIT changed();
    m_preferences.setBool(kEnabledKey, on);
    if (!on) {
        m_preferences.remove(kFolderKey);
        m_preferences.remove(kFolderLabelKey);
        co_await m_secureStore.remove(kPassphraseKey);
    }
}

QCoro::Task<void> AutoBackupController::setPassphrase(QString passphrase)
{
    // Written before the status changes: if the store throws, needsPassphrase stays. Only that
    // status is cleared, so an earlier result such as failed remains visible.
    co_await m_secureStore.write(kPassphraseKey, passphrase);
    if (m_status == AutoBackupStatus::needsPassphrase)
        m_status = AutoBackupStatus::idle;
    Q_EMIT changed();
}

QCoro::Task<void> AutoBackupController::updatePassphraseIfEnabled(QString passphrase)
{
    if (!m_enabled)
        co_return;
    auto storing = setPassphrase(std::move(passphrase));
    co_await std::move(storing);
}

void AutoBackupController::setFolder(const QString &path, const QString &label)
{
    m_folder = path;
    m_folderLabel = label;
    if (m_status == AutoBackupStatus::noFolder)
        m_status = AutoBackupStatus::idle;
    m_preferences.setString(kFolderKey, path);
    m_preferences.setString(kFolderLabelKey, label);
    Q_EMIT changed();
}

QCoro::Task<bool> AutoBackupController::chooseFolder(QString title)
{
    if (!m_picker)
        co_return false;
    const std::optional<UserFolder> chosen = co_await m_picker->pick(std::move(title));
    if (!chosen)
        co_return false;
    setFolder(chosen->path, chosen->label);
    co_return true;
}

void AutoBackupController::setBackupBuilder(BackupBuilder builder)
{
    m_builder = std::move(builder);
}

void AutoBackupController::detachBackupBuilder()
{
    m_builder = nullptr;
    // A run waiting in the builder holds its own copy and carries on; the new generation makes it
    // delete its file afterwards.
    ++m_generation;
}

void AutoBackupController::reset()
{
    m_builder = nullptr;
    // m_running is left alone: a run in progress still has to reach endRun() itself.
    ++m_generation;
    m_enabled = false;
    m_folder.reset();
    m_folderLabel.reset();
    m_lastRun.reset();
    m_leftOut.clear();
    m_status = AutoBackupStatus::idle;
    Q_EMIT changed();
}

QCoro::Task<void> AutoBackupController::maybeRunAfterUnlock()
{
    // One reading of the clock serves both the check and the run, so the file name and m_lastRun
    // carry the time that was found due.
    const QDateTime now = m_clock.now();
    if (m_enabled && isDue(m_lastRun, now))
        co_await runNow(now);
}

void AutoBackupController::noteLeftOutAttachments(const QString &path, const QStringList &fileNames)
{
    // Only the file of this controller's own run: the cloud backup builds with the same builder.
    if (m_running && path == m_runPath)
        m_leftOut = fileNames;
}

void AutoBackupController::endRun()
{
    // Both fields are cleared before the signal, so listeners already see running() as false.
    m_runPath.clear();
    m_running = false;
    Q_EMIT changed();
}

QCoro::Task<void> AutoBackupController::runNow(std::optional<QDateTime> now)
{
    if (m_running)
        co_return;
    // Set before the first co_await; a second call arriving while this one waits returns at once.
    m_running = true;
    const quint64 generation = m_generation;
    // Example: a run starts at generation 4, a switch-off makes it 5, and from then on this
    // returns true.
    const auto abandoned = [this, generation] { return m_generation != generation; };

    if (!m_builder) {
        endRun();
        co_return;
    }
    if (!m_folder || m_folder->isEmpty()) {
        m_status = AutoBackupStatus::noFolder;
        endRun();
        co_return;
    }
    try {
        const auto passphrase = co_await m_secureStore.read(kPassphraseKey);
        if (!passphrase || passphrase->isEmpty()) {
            m_status = AutoBackupStatus::needsPassphrase;
            endRun();
            co_return;
        }
        // Has to come before the folder is used below: a switch-off or reset during the read has
        // emptied m_folder.
        if (abandoned()) {
            endRun();
            co_return;
        }
        m_status = AutoBackupStatus::running;
        Q_EMIT changed();

        const std::unique_ptr<DirectoryFolderTarget> target = UserFolderPicker::resolve(*m_folder);
        if (!target) {
            m_status = AutoBackupStatus::noFolder;
            endRun();
            co_return;
        }
        // The file is named for the moment its writing starts; it appears under that name only
        // once complete, so pruning never counts a half-written backup.
        const QDateTime time = now.value_or(m_clock.now());
        const QString name = AutoBackupService::fileName(time);
        const QString path = target->pathFor(name);
        const BackupBuilder builder = m_builder;
        // Set before the builder starts, because noteLeftOutAttachments() accepts only reports for
        // this path.
        m_runPath = path;
        m_leftOut.clear();
        co_await builder(*passphrase, path);
        if (abandoned()) {
            // The session that asked for it has ended: its run leaves nothing behind.
            if (!QFile::remove(path))
                qCWarning(lcAutoBackupRun) << "An abandoned automatic backup could not be removed:" << name;
            endRun();
            co_return;
        }
        // Older files are pruned only after the new backup is complete, so a failed build costs
        // none of them.
        AutoBackupService::prune(*target, name);
        m_lastRun = time;
        m_status = AutoBackupStatus::ok;
        m_preferences.setInt(kLastRunKey, time.toMSecsSinceEpoch());
    } catch (const std::exception &error) {
        qCWarning(lcAutoBackupRun) << "Automatic backup failed:" << error.what();
        // An abandoned run must not put failed over the idle status that reset() has set.
        if (!abandoned())
            m_status = AutoBackupStatus::failed;
    }
    endRun();
}

} // namespace zevrin
