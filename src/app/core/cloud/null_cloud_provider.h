#pragma once

#include "core/cloud/cloud_backup_provider.h"

namespace zevrin {

// The provider of a build without cloud storage: never configured, never connected; every storage
// operation fails with "Google Drive is not connected".
class NullCloudProvider final : public CloudBackupProvider
{
public:
    [[nodiscard]] bool isConfigured() const override { return false; }
    [[nodiscard]] std::optional<QString> accountLabel() const override { return std::nullopt; }
    [[nodiscard]] QCoro::Task<bool> isConnected() override;
    [[nodiscard]] QCoro::Task<bool> connect() override;
    void cancelConnect() override {}
    [[nodiscard]] QCoro::Task<void> disconnect() override;
    [[nodiscard]] QCoro::Task<void> upload(QString name, QString path) override;
    [[nodiscard]] QCoro::Task<QList<CloudFile>> list() override;
    [[nodiscard]] QCoro::Task<void> download(CloudFile file, QString path) override;
    [[nodiscard]] QCoro::Task<void> pruneKeepingLatest(int keep) override;
};

} // namespace zevrin
