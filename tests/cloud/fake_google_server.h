#pragma once

#include "core/cloud/google_oauth_config.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace zevrin::testing {

// Google's token endpoint, its authorisation page and the Drive v3 files API, played on loopback
// for the tests: it checks what a real service would refuse (the access token, the PKCE verifier,
// the redirect address) and keeps its files in memory.
class FakeGoogleServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct StoredFile
    {
        QString id;
        QString name;
        QDateTime modifiedTime; // UTC
        QByteArray content;
        QByteArray contentType;
        QStringList parents;
    };

    FakeGoogleServer();

    [[nodiscard]] QUrl url(const QString &path) const;
    // Points every address at this server.
    [[nodiscard]] GoogleOAuthConfig config(const QString &clientId = QStringLiteral("test-client")) const;

    // Adds a file as if uploaded earlier, `minutesAgo` before the fake's "now".
    void addFile(const QString &name, int minutesAgo, const QByteArray &content = {});
    [[nodiscard]] QStringList fileNames() const; // newest first

    // Sign-in state.
    QString accessToken = QStringLiteral("access-1");
    QString refreshToken = QStringLiteral("refresh-1");
    qint64 tokenLifetimeSecs = 3600;
    bool refuseRefresh = false;
    bool denyAuthorization = false;
    bool omitRefreshToken = false;
    int refreshes = 0;
    int codeExchanges = 0;
    QString lastAuthorizationScope;
    QString lastTokenError; // why the last token request was refused

    // Drive state.
    QList<StoredFile> files;
    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);
    std::optional<int> failNextDriveRequest; // HTTP status of the next Drive answer
    QUrlQuery lastListQuery;
    QList<QByteArray> driveRequests; // "GET files", "DELETE files/<id>", ...
    int resumableUploads = 0;
    // While set, Drive requests get no answer until releaseHeld(), which answers each with an
    // empty file list (a request still running when something else happens).
    bool holdDriveRequests = false;
    [[nodiscard]] int heldCount() const { return int(m_held.size()); }
    void releaseHeld();
    // Where the resumable session is said to be; empty: on this server.
    QByteArray sessionLocationOverride;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static void reply(const QHttpServerRequest &request, QTcpSocket *socket, int status, const QByteArray &body = {},
                      const QByteArray &contentType = QByteArrayLiteral("application/json"));
    void authorize(const QHttpServerRequest &request, QTcpSocket *socket);
    void token(const QHttpServerRequest &request, QTcpSocket *socket);
    void drive(const QHttpServerRequest &request, QTcpSocket *socket);
    void upload(const QHttpServerRequest &request, QTcpSocket *socket);
    void startSession(const QHttpServerRequest &request, QTcpSocket *socket);
    void finishSession(const QHttpServerRequest &request, QTcpSocket *socket);

    quint16 m_port = 0;
    int m_nextId = 1;
    QList<QPointer<QTcpSocket>> m_held;
    QString m_issuedCode;
    QString m_challenge;
    QString m_redirectUri;
    struct Session
    {
        StoredFile file;
        qint64 length = 0;
    };
    QHash<QString, Session> m_sessions;
};

} // namespace zevrin::testing
