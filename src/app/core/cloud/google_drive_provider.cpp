/*
 * Keeps backup files in the application data folder of the user's Google Drive. Sign-in calls pass
 * straight to the auth strategy; file operations get the bound client from client(), have it
 * authorize a request, send that over the client's network manager and check the answer. The
 * account can be signed out during a co_await, so the client is held in a QPointer and checked
 * again before the answer is used. A 401 is noted on the client before the failure is thrown: the
 * operation still fails, but the next one can start with a new token.
 */
#include "core/cloud/google_drive_provider.h"

#include "base/log_categories.h"
#include "core/cloud/authorized_google_client.h"
#include "core/cloud/cloud_error.h"
#include "core/cloud/desktop_google_auth.h"
#include "core/cloud/google_auth_strategy.h"
#include "core/cloud/network_reply.h"
#include "core/cloud/wire/drive_file_list.h"
#include "core/util/clock.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QUrlQuery>

#include <QCoroSignal>

namespace zevrin {

namespace {

// A client that was signed out while a request ran: the request's answer no longer counts.
void checkStillBound(const QPointer<AuthorizedGoogleClient> &client)
{
    // The pointer is null once the client is destroyed; closed() covers a client that was signed
    // out but is kept alive for its running requests.
    if (!client || client->closed())
        throw CloudError(QStringLiteral("Google Drive is not connected"));
}

QByteArray metadataJson(const QString &name)
{
    // The parent must be the same appDataFolder that list() searches, or the upload would not be
    // listed. The name "a" gives {"name":"a","parents":["appDataFolder"]}.
    return QJsonDocument(QJsonObject{{QStringLiteral("name"), name},
                                     {QStringLiteral("parents"), QJsonArray{QStringLiteral("appDataFolder")}}})
        .toJson(QJsonDocument::Compact);
}

void noteRejectedToken(QNetworkReply &reply, AuthorizedGoogleClient &client)
{
    // Callers run this before throwUnlessSucceeded(), whose exception would otherwise skip it.
    if (httpStatus(reply) == 401)
        client.tokenRejected();
}

} // namespace

GoogleDriveProvider::GoogleDriveProvider(GoogleAuthStrategy &auth, GoogleOAuthConfig config, Clock *clock)
    : m_auth(auth), m_config(std::move(config)), m_clock(clock ? *clock : Clock::system())
{}

std::unique_ptr<GoogleAuthStrategy>
GoogleDriveProvider::strategyForPlatform(const GoogleOAuthConfig &config, SecureStore &secureStore,
                                         std::function<bool(const QUrl &)> launcher,
                                         std::function<LoopbackSignIn::PageTexts()> pageTexts)
{
    // Without a scheduler or clock argument the strategy makes its own timer scheduler and reads
    // the system clock. It keeps a reference to the secure store, which must outlive it.
    auto auth = std::make_unique<DesktopGoogleAuth>(config, secureStore, std::move(launcher));
    auth->setPageTexts(std::move(pageTexts));
    return auth;
}

bool GoogleDriveProvider::isConfigured() const
{
    return m_auth.isConfigured();
}

std::optional<QString> GoogleDriveProvider::accountLabel() const
{
    return m_auth.accountLabel();
}

QCoro::Task<bool> GoogleDriveProvider::isConnected()
{
    return m_auth.signInSilently();
}

QCoro::Task<bool> GoogleDriveProvider::connect()
{
    return m_auth.signInInteractive();
}

void GoogleDriveProvider::cancelConnect()
{
    m_auth.cancelInteractive();
}

QCoro::Task<void> GoogleDriveProvider::disconnect()
{
    return m_auth.signOut();
}

QCoro::Task<AuthorizedGoogleClient *> GoogleDriveProvider::client()
{
    auto asking = m_auth.authenticatedClient();
    AuthorizedGoogleClient *client = co_await std::move(asking);
    if (!client)
        throw CloudError(QStringLiteral("Google Drive is not connected"));
    co_return client;
}

QUrl GoogleDriveProvider::fileUrl(const QString &id) const
{
    // resolved() replaces whatever follows the last slash of the base, so driveApiUrl has to end
    // in one: "/v3/" gives "/v3/files/x", while "/v3" would give "/files/x". The encoding keeps an
    // id within one path segment: "a/b" becomes "a%2Fb".
    return m_config.driveApiUrl.resolved(
        QUrl(QStringLiteral("files/") + QString::fromLatin1(QUrl::toPercentEncoding(id))));
}

QCoro::Task<QList<CloudFile>> GoogleDriveProvider::list()
{
    auto asking = client();
    QPointer<AuthorizedGoogleClient> bound = co_await std::move(asking);
    QUrl url = m_config.driveApiUrl.resolved(QUrl(QStringLiteral("files")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("spaces"), QStringLiteral("appDataFolder"));
    // pruneKeepingLatest() deletes by position in this list, so the newest file must come first.
    query.addQueryItem(QStringLiteral("orderBy"), QStringLiteral("modifiedTime desc"));
    query.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("200"));
    query.addQueryItem(QStringLiteral("fields"), QStringLiteral("files(id,name,modifiedTime,size)"));
    url.setQuery(query);
    auto authorizing = bound->authorize(QNetworkRequest(url));
    const QNetworkRequest request = co_await std::move(authorizing);
    checkStillBound(bound);
    const ReplyPtr reply(bound->network().get(request));
    co_await finishReply(reply.get(), DriveFileList::kMaxReplyBytes);
    checkStillBound(bound);
    noteRejectedToken(*reply, *bound);
    throwUnlessSucceeded(*reply, QStringLiteral("Listing the Google Drive backups"));
    QList<CloudFile> files;
    for (const DriveFileList::Entry &entry : DriveFileList::parse(reply->readAll(), m_clock.now()))
        files.append(CloudFile{.id = entry.id, .name = entry.name, .modifiedTime = entry.modifiedTime});
    co_return files;
}

QCoro::Task<void> GoogleDriveProvider::upload(QString name, QString path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw CloudError(QStringLiteral("The backup file could not be read"));
    // A file of exactly kMultipartLimitBytes still goes up in one request; one byte more takes the
    // session upload.
    if (info.size() <= kMultipartLimitBytes) {
        auto uploading = uploadMultipart(std::move(name), std::move(path));
        co_await std::move(uploading);
    } else {
        auto uploading = uploadResumable(std::move(name), std::move(path), info.size());
        co_await std::move(uploading);
    }
}

QCoro::Task<void> GoogleDriveProvider::uploadMultipart(QString name, QString path)
{
    auto asking = client();
    QPointer<AuthorizedGoogleClient> bound = co_await std::move(asking);

    // Multipart: the metadata, then the file's bytes, read from the disk as they are sent.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::RelatedType);
    QHttpPart metadata;
    metadata.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=UTF-8"));
    metadata.setBody(metadataJson(name));
    multipart->append(metadata);
    // setBodyDevice() takes no ownership, so the file is made a child of the multipart and is
    // closed and deleted with it.
    auto *file = new QFile(path, multipart);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString reason = file->errorString();
        delete multipart;
        throw CloudError(QStringLiteral("The backup file could not be read: %1").arg(reason));
    }
    QHttpPart content;
    content.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    content.setBodyDevice(file);
    multipart->append(content);

    QUrl url = m_config.driveUploadUrl.resolved(QUrl(QStringLiteral("files")));
    url.setQuery(QStringLiteral("uploadType=multipart&fields=id"));
    std::optional<QNetworkRequest> request;
    // Nothing owns the multipart until the reply exists, and both authorize() and
    // checkStillBound() can throw, so it is deleted by hand here.
    try {
        auto authorizing = bound->authorize(QNetworkRequest(url));
        request = co_await std::move(authorizing);
        checkStillBound(bound);
    } catch (...) {
        delete multipart;
        throw;
    }
    const ReplyPtr reply(bound->network().post(*request, multipart));
    // The request reads the parts while it runs, so they have to live as long as the reply, which
    // frees them from here on.
    multipart->setParent(reply.get());
    co_await finishReply(reply.get(), 1024 * 1024);
    checkStillBound(bound);
    noteRejectedToken(*reply, *bound);
    throwUnlessSucceeded(*reply, QStringLiteral("Uploading the backup to Google Drive"));
}

QCoro::Task<void> GoogleDriveProvider::uploadResumable(QString name, QString path, qint64 size)
{
    auto asking = client();
    QPointer<AuthorizedGoogleClient> bound = co_await std::move(asking);

    // First the session, with the metadata; its address comes back in Location.
    QUrl url = m_config.driveUploadUrl.resolved(QUrl(QStringLiteral("files")));
    url.setQuery(QStringLiteral("uploadType=resumable&fields=id"));
    QNetworkRequest start(url);
    start.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=UTF-8"));
    start.setRawHeader(QByteArrayLiteral("X-Upload-Content-Type"), QByteArrayLiteral("application/octet-stream"));
    start.setRawHeader(QByteArrayLiteral("X-Upload-Content-Length"), QByteArray::number(size));
    auto authorizing = bound->authorize(start);
    const QNetworkRequest request = co_await std::move(authorizing);
    checkStillBound(bound);
    const ReplyPtr opened(bound->network().post(request, metadataJson(name)));
    co_await finishReply(opened.get(), 1024 * 1024);
    checkStillBound(bound);
    noteRejectedToken(*opened, *bound);
    throwUnlessSucceeded(*opened, QStringLiteral("Uploading the backup to Google Drive"));
    // The session address is itself the permission to upload; it must be the service's own.
    const QUrl session = m_config.driveUploadUrl.resolved(QUrl::fromEncoded(opened->rawHeader("Location")));
    // The file's bytes go wherever this address points, so scheme, host and port must all match
    // the configured one. port() is -1 when none is written: an address that spells out 443 does
    // not match one that leaves it off.
    if (!session.isValid() || session.scheme() != m_config.driveUploadUrl.scheme() ||
        session.host() != m_config.driveUploadUrl.host() || session.port() != m_config.driveUploadUrl.port())
        throw CloudError(QStringLiteral("Google Drive sent an unexpected upload address"));

    auto *file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString reason = file->errorString();
        delete file;
        throw CloudError(QStringLiteral("The backup file could not be read: %1").arg(reason));
    }
    // This request carries no Authorization header, so a 401 to it says nothing about the access
    // token and is not noted on the client.
    QNetworkRequest put(session);
    put.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    put.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
    const ReplyPtr reply(bound->network().put(put, file));
    file->setParent(reply.get());
    co_await finishReply(reply.get(), 1024 * 1024);
    checkStillBound(bound);
    throwUnlessSucceeded(*reply, QStringLiteral("Uploading the backup to Google Drive"));
}

QCoro::Task<void> GoogleDriveProvider::download(CloudFile file, QString path)
{
    auto asking = client();
    QPointer<AuthorizedGoogleClient> bound = co_await std::move(asking);
    QUrl url = fileUrl(file.id);
    url.setQuery(QStringLiteral("alt=media"));
    auto authorizing = bound->authorize(QNetworkRequest(url));
    const QNetworkRequest request = co_await std::move(authorizing);
    checkStillBound(bound);

    // QSaveFile writes to a temporary file and replaces `path` only in commit(), so a throw below
    // leaves `path` as it was. It is declared before the reply and therefore outlives the handler
    // that writes to it.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        throw CloudError(QStringLiteral("The downloaded backup could not be stored: %1").arg(target.errorString()));
    const ReplyPtr reply(bound->network().get(request));
    // Written as it arrives: a backup may be larger than the memory one wants to spend on it.
    bool writeFailed = false;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&target, &writeFailed, r = reply.get()] {
        const QByteArray chunk = r->readAll();
        // Integer division gives 2 for 200 to 299. A 404 gives 4, so the body of an error answer
        // is read off but does not reach the file.
        if (httpStatus(*r) / 100 != 2 || writeFailed)
            return;
        if (target.write(chunk) != chunk.size()) {
            writeFailed = true;
            r->abort();
        }
    });
    co_await finishReply(reply.get());
    checkStillBound(bound);
    noteRejectedToken(*reply, *bound);
    // Tested before the reply's own status: abort() puts the reply in error too, and the message
    // should name the disk as the cause.
    if (writeFailed)
        throw CloudError(QStringLiteral("The downloaded backup could not be stored: %1").arg(target.errorString()));
    throwUnlessSucceeded(*reply, QStringLiteral("Downloading the backup from Google Drive"));
    // Picks up bytes the handler has not taken. If it took them all, writing the empty array
    // returns 0, which equals its size, and commit() still runs.
    const QByteArray rest = reply->readAll();
    if (target.write(rest) != rest.size() || !target.commit())
        throw CloudError(QStringLiteral("The downloaded backup could not be stored: %1").arg(target.errorString()));
}

QCoro::Task<void> GoogleDriveProvider::pruneKeepingLatest(int keep)
{
    auto listing = list();
    const QList<CloudFile> files = co_await std::move(listing);
    // With keep 3 and five files, indexes 3 and 4 are deleted; with five or more to keep, nothing
    // is. A negative keep counts as 0, which deletes every listed file instead of starting at a
    // negative index.
    for (qsizetype i = qMax(keep, 0); i < files.size(); ++i) {
        // Asked for in each round, since the account can be signed out or bound anew between two
        // deletions.
        auto asking = client();
        QPointer<AuthorizedGoogleClient> bound = co_await std::move(asking);
        auto authorizing = bound->authorize(QNetworkRequest(fileUrl(files[i].id)));
        const QNetworkRequest request = co_await std::move(authorizing);
        checkStillBound(bound);
        const ReplyPtr reply(bound->network().deleteResource(request));
        co_await finishReply(reply.get(), 1024 * 1024);
        checkStillBound(bound);
        noteRejectedToken(*reply, *bound);
        // Already gone is as good as deleted.
        if (httpStatus(*reply) == 404)
            continue;
        // Another failure ends the pruning here; files deleted in earlier rounds stay deleted.
        throwUnlessSucceeded(*reply, QStringLiteral("Deleting an old backup from Google Drive"));
    }
}

} // namespace zevrin
