#pragma once

#include "core/cloud/cloud_backup_provider.h"
#include "core/cloud/google_oauth_config.h"
#include "core/cloud/loopback_sign_in.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace zevrin {

class AuthorizedGoogleClient;
class Clock;
class GoogleAuthStrategy;
class SecureStore;

// Backup files in the hidden application-data folder of the user's Google Drive (Drive API v3),
// through the authorised client of a sign-in strategy. Only files whose names end in ".zevrin" are
// listed, fetched or deleted.
class GoogleDriveProvider final : public CloudBackupProvider
{
public:
    // `config` gives the service addresses. The strategy must outlive the provider.
    GoogleDriveProvider(GoogleAuthStrategy &auth, GoogleOAuthConfig config, Clock *clock = nullptr);

    // The sign-in of this platform: on the desktop, DesktopGoogleAuth over the secure store,
    // opening the browser through `launcher` and showing it `pageTexts` at the end.
    [[nodiscard]] static std::unique_ptr<GoogleAuthStrategy>
    strategyForPlatform(const GoogleOAuthConfig &config, SecureStore &secureStore,
                        std::function<bool(const QUrl &)> launcher,
                        std::function<LoopbackSignIn::PageTexts()> pageTexts = {});

    [[nodiscard]] bool isConfigured() const override;
    [[nodiscard]] std::optional<QString> accountLabel() const override;
    [[nodiscard]] QCoro::Task<bool> isConnected() override;
    [[nodiscard]] QCoro::Task<bool> connect() override;
    void cancelConnect() override;
    [[nodiscard]] QCoro::Task<void> disconnect() override;
    [[nodiscard]] QCoro::Task<void> upload(QString name, QString path) override;
    [[nodiscard]] QCoro::Task<QList<CloudFile>> list() override;
    [[nodiscard]] QCoro::Task<void> download(CloudFile file, QString path) override;
    [[nodiscard]] QCoro::Task<void> pruneKeepingLatest(int keep) override;

    // Up to this size a backup goes up in one multipart request; larger ones through a resumable
    // upload session, as the service asks for large files.
    static constexpr qint64 kMultipartLimitBytes = 5 * 1024 * 1024;

private:
    QCoro::Task<AuthorizedGoogleClient *> client();
    QCoro::Task<void> uploadMultipart(QString name, QString path);
    QCoro::Task<void> uploadResumable(QString name, QString path, qint64 size);
    [[nodiscard]] QUrl fileUrl(const QString &id) const;

    GoogleAuthStrategy &m_auth;
    GoogleOAuthConfig m_config;
    Clock &m_clock;
};

} // namespace zevrin
