#pragma once

#include "core/notifications/reminder_hooks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>

namespace zevrin {

// Writes a complete encrypted backup file under the given passphrase to the given path, through a
// temporary name in the same folder and a rename: the path never holds half a backup.
using BackupBuilder = std::function<QCoro::Task<void>(QString passphrase, QString path)>;

// What the vault controller asks of the cloud backup controller.
class CloudBackupHooks
{
public:
    virtual ~CloudBackupHooks() = default;
    virtual void setBackupBuilder(BackupBuilder builder) = 0;
    virtual void detachBackupBuilder() = 0;
    // After every save of the open vault (uploads after a quiet period).
    virtual void onDataChanged() = 0;
    // Started without waiting when the vault opens.
    virtual QCoro::Task<void> uploadNow() = 0;
    // Factory reset: forget the settings in memory and the signed-in account. Nothing by default.
    virtual void reset() {}
};

// What the vault controller asks of the automatic folder backup controller.
class AutoBackupHooks
{
public:
    virtual ~AutoBackupHooks() = default;
    virtual void setBackupBuilder(BackupBuilder builder) = 0;
    virtual void detachBackupBuilder() = 0;
    // The once-a-day check, started without waiting when the vault opens.
    virtual QCoro::Task<void> maybeRunAfterUnlock() = 0;
    // Factory reset: forget builder, folder and settings in memory.
    virtual void reset() = 0;
    // The backup just written to `path` left out these attachments (their files cannot be read).
    virtual void noteLeftOutAttachments(const QString &path, const QStringList &fileNames)
    {
        Q_UNUSED(path);
        Q_UNUSED(fileNames);
    }
};

} // namespace zevrin
