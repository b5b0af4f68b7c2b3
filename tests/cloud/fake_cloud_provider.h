/*
 * Plays a cloud account whose every outcome is set by public fields, so a test can steer uploads,
 * sign-in and pruning without a network. An upload passes through fixed stages: it is counted, may
 * wait for released(), may fail, and only then reads the file and stores a copy at the front of
 * `files`. Listing, downloading and pruning work on that same list and rely on its order.
 */
#pragma once

#include "core/cloud/cloud_backup_provider.h"
#include "core/cloud/cloud_error.h"

#include <QDateTime>
#include <QFile>
#include <QObject>

#include <QCoroSignal>

namespace zevrin::testing {

// A cloud storage in memory for the controller's rules: uploads copy the file's bytes, and each
// step can be made to fail or to wait until the test lets it go on.
class FakeCloudProvider : public QObject, public CloudBackupProvider
{
    Q_OBJECT
public:
    struct File
    {
        CloudFile info;
        QByteArray content;
    };

    bool configured = true;
    bool signedIn = true;
    bool connectSucceeds = true;
    bool failUpload = false;
    bool failPrune = false;
    bool holdUploads = false; // uploads wait for release()
    int uploadsStarted = 0;
    int uploadsRunning = 0;
    int mostUploadsAtOnce = 0;
    QStringList uploadedPaths;
    QList<File> files; // newest first
    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

    // The signal is not remembered: it resumes the uploads already waiting, and one that starts
    // later needs another call.
    void release() { Q_EMIT released(); }

    [[nodiscard]] bool isConfigured() const override { return configured; }
    [[nodiscard]] std::optional<QString> accountLabel() const override
    {
        return signedIn ? std::optional(QStringLiteral("Fake")) : std::nullopt;
    }
    QCoro::Task<bool> isConnected() override { co_return signedIn; }
    QCoro::Task<bool> connect() override
    {
        signedIn = connectSucceeds;
        co_return signedIn;
    }
    void cancelConnect() override {}
    QCoro::Task<void> disconnect() override
    {
        signedIn = false;
        co_return;
    }
    // `name` and `path` are taken by value because the coroutine can be suspended at the hold,
    // when a caller's references might be gone.
    QCoro::Task<void> upload(QString name, QString path) override
    {
        // Counted before the hold and the failure, so failed uploads show in the counters and in
        // `uploadedPaths` too.
        ++uploadsStarted;
        ++uploadsRunning;
        mostUploadsAtOnce = qMax(mostUploadsAtOnce, uploadsRunning);
        uploadedPaths.append(path);
        if (holdUploads)
            co_await qCoro(this, &FakeCloudProvider::released);
        --uploadsRunning;
        // Read after the hold, so a test can still decide on failure while the upload waits.
        if (failUpload)
            throw CloudError(QStringLiteral("Uploading failed (HTTP 500)"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw CloudError(QStringLiteral("no file to upload"));
        // Each stored file is a minute newer than the one before, in step with the prepend.
        now = now.addSecs(60);
        files.prepend(File{CloudFile{QStringLiteral("id-%1").arg(uploadsStarted), name, now}, file.readAll()});
    }
    QCoro::Task<QList<CloudFile>> list() override
    {
        QList<CloudFile> result;
        for (const File &file : std::as_const(files))
            result.append(file.info);
        co_return result;
    }
    QCoro::Task<void> download(CloudFile file, QString path) override
    {
        for (const File &stored : std::as_const(files)) {
            if (stored.info.id != file.id)
                continue;
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(stored.content) != stored.content.size())
                throw CloudError(QStringLiteral("cannot write"));
            co_return;
        }
        throw CloudError(QStringLiteral("no such file"));
    }
    QCoro::Task<void> pruneKeepingLatest(int keep) override
    {
        if (failPrune)
            throw CloudError(QStringLiteral("Deleting failed (HTTP 500)"));
        // The oldest files are at the end: with six files and `keep` 5, one is dropped.
        while (files.size() > keep)
            files.removeLast();
        co_return;
    }

Q_SIGNALS:
    void released();
};

} // namespace zevrin::testing
