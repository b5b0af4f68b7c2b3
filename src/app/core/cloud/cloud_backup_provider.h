#pragma once

#include "core/cloud/cloud_file.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin {

// A cloud storage that keeps backup files for the cloud backup controller. Every operation runs on
// the interface thread and fails with CloudError (or a file error for the local side).
class CloudBackupProvider
{
public:
    virtual ~CloudBackupProvider() = default;

    // Whether a sign-in is possible in this build (an OAuth client is set up).
    [[nodiscard]] virtual bool isConfigured() const = 0;
    // A label for the connected account, or none while nothing is connected.
    [[nodiscard]] virtual std::optional<QString> accountLabel() const = 0;

    // Silent sign-in: true when an account is connected or can be without asking the user.
    [[nodiscard]] virtual QCoro::Task<bool> isConnected() = 0;
    // Interactive sign-in; false when it was refused, cancelled, timed out or is impossible.
    [[nodiscard]] virtual QCoro::Task<bool> connect() = 0;
    // Ends a running interactive sign-in, which then returns false. Nothing when none runs.
    virtual void cancelConnect() = 0;
    // Signs out and forgets the stored credentials.
    [[nodiscard]] virtual QCoro::Task<void> disconnect() = 0;

    // Stores the backup file at `path` under `name`, read from the disk as it goes up (a backup
    // may be larger than the memory one wants to spend on it). Each call adds a new file.
    [[nodiscard]] virtual QCoro::Task<void> upload(QString name, QString path) = 0;
    // The stored backup files, newest first.
    [[nodiscard]] virtual QCoro::Task<QList<CloudFile>> list() = 0;
    // Writes the content of `file` to `path`, through a temporary name beside it and a rename:
    // `path` holds either the whole file or nothing new.
    [[nodiscard]] virtual QCoro::Task<void> download(CloudFile file, QString path) = 0;
    // Deletes all stored backup files but the newest `keep`; other files are never touched.
    [[nodiscard]] virtual QCoro::Task<void> pruneKeepingLatest(int keep) = 0;
};

} // namespace zevrin
