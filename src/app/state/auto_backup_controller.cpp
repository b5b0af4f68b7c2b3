#include "state/auto_backup_controller.h"

#include "core/util/log_categories.h"

#include "core/util/clock.h"
#include "platform/preferences_store.h"
#include "platform/secure_store.h"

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
    m_lastRun.reset();
    if (const auto ms = m_preferences.getInt(kLastRunKey))
        m_lastRun = QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
    if (!m_enabled) {
        // A password left behind by a switched-off feature has no reason to stay in the store.
        try {
            co_await m_secureStore.remove(kPassphraseKey);
        } catch (const std::exception &error) {
            qCWarning(lcFolderBackup, "The folder backup passphrase could not be removed: %s", error.what());
        }
    }
    Q_EMIT changed();
}

QCoro::Task<void> AutoBackupController::setEnabled(bool on)
{
    m_enabled = on;
    if (!on) {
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
    co_await m_secureStore.write(kPassphraseKey, passphrase);
    if (m_status == AutoBackupStatus::needsPassphrase)
        m_status = AutoBackupStatus::idle;
    Q_EMIT changed();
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

void AutoBackupController::setBackupBuilder(BackupBuilder builder)
{
    m_builder = std::move(builder);
}

void AutoBackupController::detachBackupBuilder()
{
    m_builder = nullptr;
    ++m_generation;
}

void AutoBackupController::reset()
{
    m_builder = nullptr;
    ++m_generation;
    m_enabled = false;
    m_folder.reset();
    m_folderLabel.reset();
    m_lastRun.reset();
    m_status = AutoBackupStatus::idle;
    Q_EMIT changed();
}

QCoro::Task<void> AutoBackupController::maybeRunAfterUnlock()
{
    const QDateTime now = m_clock.now();
    if (m_enabled && isDue(m_lastRun, now))
        co_await runNow(now);
}

bool AutoBackupController::isDue(const std::optional<QDateTime> &last, const QDateTime &now)
{
    return !last || last->toLocalTime().date() != now.toLocalTime().date();
}

QString AutoBackupController::fileName(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    return QStringLiteral("zevrin-auto-") + QString::number(local.date().year()) +
           local.toString(QStringLiteral("MMdd-HHmmss")) + QStringLiteral(".zevrin");
}

QStringList AutoBackupController::pruneTargets(QStringList names, int keep)
{
    names.removeIf([](const QString &name) {
        return !name.startsWith(QLatin1String("zevrin-auto-")) || !name.endsWith(QLatin1String(".zevrin"));
    });
    std::sort(names.begin(), names.end()); // code-unit order: the names carry their time
    if (names.size() <= keep)
        return {};
    return names.mid(0, names.size() - keep);
}

void AutoBackupController::endRun()
{
    m_running = false;
    Q_EMIT changed();
}

QCoro::Task<void> AutoBackupController::runNow(std::optional<QDateTime> now)
{
    if (m_running)
        co_return;
    m_running = true;
    const quint64 generation = m_generation;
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
        if (abandoned()) {
            endRun();
            co_return;
        }
        m_status = AutoBackupStatus::running;
        Q_EMIT changed();

        const QString folder = *m_folder;
        if (!QFileInfo(folder).isDir()) {
            m_status = AutoBackupStatus::noFolder;
            endRun();
            co_return;
        }
        const BackupBuilder builder = m_builder;
        const QByteArray bytes = co_await builder(*passphrase);
        if (abandoned()) {
            endRun();
            co_return;
        }
        const QDateTime time = now.value_or(m_clock.now());
        writeAndPrune(folder, fileName(time), bytes);
        m_lastRun = time;
        m_status = AutoBackupStatus::ok;
        m_preferences.setInt(kLastRunKey, time.toMSecsSinceEpoch());
    } catch (const std::exception &error) {
        qCWarning(lcFolderBackup, "The folder backup failed: %s", error.what());
        if (!abandoned())
            m_status = AutoBackupStatus::failed;
    }
    endRun();
}

void AutoBackupController::writeAndPrune(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("The backup file could not be written: " + file.errorString().toStdString());
    file.close();

    // Pruning never fails the run: the new backup is already on disk.
    QStringList others = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks);
    others.removeAll(name);
    for (const QString &old : pruneTargets(others, kKeepOlder))
        QFile::remove(folder + QLatin1Char('/') + old);
}

} // namespace zevrin
