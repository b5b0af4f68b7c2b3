#include "platform/linux/keychain_secure_store.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>

#include <memory>

namespace zevrin::platform {

namespace {

// A job deletes itself only after its finished() signal has been delivered everywhere; the
// coroutine resumes from a queued call of that signal, so the job is released with deleteLater.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};
template <typename JobT> using JobPtr = std::unique_ptr<JobT, DeleteLater>;

template <typename JobT> JobPtr<JobT> makeJob(const QString &service, const QString &key)
{
    JobPtr<JobT> job(new JobT(service));
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

// Starts the job and waits until it has finished. The wait is armed before start() because a
// backend may report some failures immediately.
QCoro::Task<void> run(QKeychain::Job &job)
{
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
}

[[noreturn]] void fail(const QKeychain::Job &job, const char *operation)
{
    throw SecureStoreError(std::string("Secure storage ") + operation + " failed: " + job.errorString().toStdString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString serviceName) : m_service(std::move(serviceName)) {}

QStringList KeychainSecureStore::knownKeys()
{
    return {
        QStringLiteral("zevrin_dek"),
        QStringLiteral("zevrin_pattern"),
        QStringLiteral("auto_backup_passphrase"),
        QStringLiteral("cloud_backup_passphrase"),
        QStringLiteral("gdrive_desktop_credentials"),
        QStringLiteral("reminder_agent_key"),
    };
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(*job);
    switch (job->error()) {
    case QKeychain::NoError:
        co_return job->textData();
    case QKeychain::EntryNotFound:
        co_return std::nullopt;
    default:
        fail(*job, "read");
    }
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value)
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        fail(*job, "write");
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(*job, "delete");
}

QCoro::Task<bool> KeychainSecureStore::contains(QString key)
{
    co_return (co_await read(std::move(key))).has_value();
}

QCoro::Task<void> KeychainSecureStore::removeAll()
{
    for (const QString &key : knownKeys())
        co_await remove(key);
}

} // namespace zevrin::platform
