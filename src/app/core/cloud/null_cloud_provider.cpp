/*
 * Gives fixed results without any network use: connection calls complete at once with false or
 * nothing, and storage calls fail with one shared error.
 */
#include "core/cloud/null_cloud_provider.h"

#include "core/cloud/cloud_error.h"

namespace zevrin {

namespace {

CloudError notConnected()
{
    return CloudError(QStringLiteral("Google Drive is not connected"));
}

} // namespace

QCoro::Task<bool> NullCloudProvider::isConnected()
{
    co_return false;
}

QCoro::Task<bool> NullCloudProvider::connect()
{
    co_return false;
}

QCoro::Task<void> NullCloudProvider::disconnect()
{
    co_return;
}

QCoro::Task<void> NullCloudProvider::upload(QString, QString)
{
    // The co_return below keeps this a coroutine, so the error reaches the caller through the
    // awaited task.
    throw notConnected();
    co_return;
}

QCoro::Task<QList<CloudFile>> NullCloudProvider::list()
{
    throw notConnected();
    co_return {};
}

QCoro::Task<void> NullCloudProvider::download(CloudFile, QString)
{
    throw notConnected();
    co_return;
}

QCoro::Task<void> NullCloudProvider::pruneKeepingLatest(int)
{
    throw notConnected();
    co_return;
}

} // namespace zevrin
