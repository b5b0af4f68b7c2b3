/*
 * Answers the sign-in page, token and Drive requests of a client over loopback HTTP, with all
 * state in memory. handleRequest() picks the handler by path. A sign-in runs through authorize(),
 * which remembers the code, challenge and redirect address, and then token(), which checks the
 * exchange against them and sets the access token that drive() and upload() demand. A large upload
 * takes two requests, startSession() and finishSession(), joined by an id in `m_sessions`. The
 * handlers share one id counter and the clock `now`, which moves on by a minute with each stored
 * upload.
 */
#include "fake_google_server.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zevrin::testing {

namespace {

using Status = QHttpServerResponder::StatusCode;

// HTTP header names ignore case, so the comparison does too. A missing header gives an empty
// array, which callers cannot tell from an empty value.
QByteArray header(const QHttpServerRequest &request, const QByteArray &name)
{
    for (const auto &[key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray jsonError(const char *code)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), QString::fromLatin1(code)}}).toJson();
}

} // namespace

void FakeGoogleServer::reply(const QHttpServerRequest &request, QTcpSocket *socket, int status, const QByteArray &body,
                             const QByteArray &contentType)
{
    makeResponder(request, socket)
        .write(body, {{QByteArrayLiteral("Content-Type"), contentType}}, static_cast<Status>(status));
}

FakeGoogleServer::FakeGoogleServer()
{
    // Port 0 lets the system choose a free port, so servers running side by side do not collide;
    // url() builds every address from the result.
    m_port = listen(QHostAddress::LocalHost, 0);
}

QUrl FakeGoogleServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

GoogleOAuthConfig FakeGoogleServer::config(const QString &clientId) const
{
    // The secret and the default client id are the pair that token() accepts; with another id,
    // token requests are refused as "client". The paths must match the prefixes tested in
    // handleRequest().
    GoogleOAuthConfig config;
    config.clientId = clientId;
    config.clientSecret = QStringLiteral("test-secret");
    config.authorizationUrl = url(QStringLiteral("/auth"));
    config.tokenUrl = url(QStringLiteral("/token"));
    config.driveApiUrl = url(QStringLiteral("/drive/v3/"));
    config.driveUploadUrl = url(QStringLiteral("/upload/drive/v3/"));
    return config;
}

void FakeGoogleServer::addFile(const QString &name, int minutesAgo, const QByteArray &content)
{
    // The time is fixed when the file is added: 1000 minutes ago means 60,000 seconds before the
    // present value of `now`, and later uploads that move `now` do not shift it.
    files.append(StoredFile{.id = QStringLiteral("file-%1").arg(m_nextId++),
                            .name = name,
                            .modifiedTime = now.addSecs(-60 * minutesAgo),
                            .content = content,
                            .contentType = QByteArrayLiteral("application/octet-stream"),
                            .parents = {QStringLiteral("appDataFolder")}});
}

QStringList FakeGoogleServer::fileNames() const
{
    // A copy is sorted, so `files` stays in the order of arrival. The stable sort keeps that order
    // among files of equal time.
    QList<StoredFile> sorted = files;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StoredFile &a, const StoredFile &b) { return a.modifiedTime > b.modifiedTime; });
    QStringList names;
    for (const StoredFile &file : sorted)
        names.append(file.name);
    return names;
}

// Returning true claims the request; after false, Qt passes it to missingHandler(). Held requests
// go neither through the token check nor into `driveRequests`, and uploads are not held because
// their path begins with "/upload".
bool FakeGoogleServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    if (path == QLatin1String("/auth"))
        authorize(request, socket);
    else if (path == QLatin1String("/token"))
        token(request, socket);
    else if (path.startsWith(QLatin1String("/upload/drive/v3/")))
        upload(request, socket);
    else if (path.startsWith(QLatin1String("/drive/v3/")) && holdDriveRequests)
        m_held.append(QPointer<QTcpSocket>(socket));
    else if (path.startsWith(QLatin1String("/drive/v3/")))
        drive(request, socket);
    else
        return false;
    return true;
}

void FakeGoogleServer::releaseHeld()
{
    // The hold ends first, so requests arriving from now on are served normally.
    holdDriveRequests = false;
    const QByteArray body = R"({"files":[]})";
    // The list is emptied before anything is written, so no socket is answered twice. A client
    // that has given up leaves a null QPointer, which is skipped. The answer is written as raw
    // HTTP because only the socket was kept, not the request that a responder is made from;
    // Content-Length (12 here) tells the client where the body ends.
    for (const QPointer<QTcpSocket> &socket : std::exchange(m_held, {})) {
        if (socket)
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
}

void FakeGoogleServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Reached for paths that handleRequest() did not claim, so a wrong address in the client shows
    // up as a 404.
    reply(request, socket, 404, jsonError("not_found"));
}

// The "consent page": agrees at once (or refuses) and sends the browser back to the application.
void FakeGoogleServer::authorize(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QUrlQuery query = request.query();
    lastAuthorizationScope = query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded);
    const QString redirectUri = query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    const QString challenge = query.queryItemValue(QStringLiteral("code_challenge"));
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The client library may send the same page request again on a fresh connection: the same
    // attempt gets the same code.
    const bool again = !m_issuedCode.isEmpty() && redirectUri == m_redirectUri && challenge == m_challenge;
    // Stored only after `again` has been worked out from the old values; the other way round,
    // every request would look like a repeat. token() compares the exchange with both.
    m_redirectUri = redirectUri;
    m_challenge = challenge;
    // Bad requests get a plain 400 instead of a redirect, since the redirect address itself may be
    // what is wrong. Only PKCE with S256, the code flow and a redirect to loopback are accepted.
    if (query.queryItemValue(QStringLiteral("code_challenge_method")) != QLatin1String("S256") ||
        query.queryItemValue(QStringLiteral("response_type")) != QLatin1String("code") ||
        !m_redirectUri.startsWith(QLatin1String("http://127.0.0.1:"))) {
        reply(request, socket, 400, jsonError("invalid_request"));
        return;
    }
    QUrl back(m_redirectUri);
    QUrlQuery answer;
    if (denyAuthorization) {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    } else {
        // A repeated request keeps its code, so whichever of the two answers the client follows,
        // the code can be exchanged. Once token() has used the code up, the same request gets a
        // new one.
        if (!again)
            m_issuedCode = QStringLiteral("4/code-%1").arg(m_nextId++);
        answer.addQueryItem(QStringLiteral("code"), m_issuedCode);
    }
    // Returned after consent and refusal alike, so the client can match the answer to its own
    // attempt.
    answer.addQueryItem(QStringLiteral("state"), state);
    // Replaces any query the redirect address already had.
    back.setQuery(answer);
    makeResponder(request, socket)
        .write(QByteArray(), {{QByteArrayLiteral("Location"), back.toEncoded()}}, Status::Found);
}

// Handles both grants: a code exchange, which is checked against what authorize() stored, and a
// refresh. Each check ends the request at the first mismatch, and the answer with a new access
// token is built only when all have passed.
void FakeGoogleServer::token(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QUrlQuery form(QString::fromUtf8(request.body()));
    const auto value = [&form](const char *name) {
        return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    };
    // The client sees the same invalid_grant for each refusal; the actual cause is left in
    // `lastTokenError` for the test.
    const auto refuse = [&](const char *why) {
        lastTokenError = QString::fromLatin1(why);
        reply(request, socket, 400, jsonError("invalid_grant"));
    };
    if (value("client_id") != QLatin1String("test-client") || value("client_secret") != QLatin1String("test-secret"))
        return refuse("client");
    QJsonObject answer;
    const QString grant = value("grant_type");
    if (grant == QLatin1String("authorization_code")) {
        // The PKCE proof: the SHA-256 of the verifier in URL-safe Base64 without padding must
        // equal the challenge from the sign-in page. The 32 hash bytes become 43 characters; with
        // padding left on, there would be 44 and no match.
        const QByteArray verifier = value("code_verifier").toLatin1();
        const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                         .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        // Without the test for empty, a request with no code would match once the issued code has
        // been cleared.
        if (m_issuedCode.isEmpty() || value("code") != m_issuedCode)
            return refuse("code");
        if (QString::fromLatin1(challenge) != m_challenge)
            return refuse("verifier");
        if (value("redirect_uri") != m_redirectUri)
            return refuse("redirect_uri");
        // Cleared only after all the checks, so a refused exchange leaves the code usable.
        m_issuedCode.clear(); // one use only
        ++codeExchanges;
        if (!omitRefreshToken)
            answer.insert(QStringLiteral("refresh_token"), refreshToken);
    } else if (grant == QLatin1String("refresh_token")) {
        if (refuseRefresh || value("refresh_token") != refreshToken)
            return refuse("refresh_token");
        ++refreshes;
    } else {
        return refuse("grant_type");
    }
    // A single access token is kept, and drive() and upload() compare requests with this one. The
    // counter is shared with codes, files and sessions: on a fresh server a sign-in gives
    // "4/code-1" and then "access-2".
    accessToken = QStringLiteral("access-%1").arg(m_nextId++);
    answer.insert(QStringLiteral("access_token"), accessToken);
    answer.insert(QStringLiteral("token_type"), QStringLiteral("Bearer"));
    answer.insert(QStringLiteral("expires_in"), tokenLifetimeSecs);
    answer.insert(QStringLiteral("scope"), QStringLiteral("https://www.googleapis.com/auth/drive.appdata"));
    reply(request, socket, 200, QJsonDocument(answer).toJson());
}

void FakeGoogleServer::drive(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Leaves the part after the prefix: "/drive/v3/files/file-3" becomes "files/file-3".
    const QString path = request.url().path().mid(int(qstrlen("/drive/v3/")));
    const QByteArray method = request.method() == QHttpServerRequest::Method::Get      ? QByteArrayLiteral("GET")
                              : request.method() == QHttpServerRequest::Method::Delete ? QByteArrayLiteral("DELETE")
                                                                                       : QByteArrayLiteral("OTHER");
    // Logged before the token check, so requests refused with 401 or made to fail are in the list
    // as well.
    driveRequests.append(method + ' ' + path.toUtf8());
    if (header(request, "authorization") != "Bearer " + accessToken.toUtf8())
        return reply(request, socket, 401, jsonError("unauthenticated"));
    // Used up by one request, from here or upload(), whichever comes first. A request with a wrong
    // token gets its 401 before this and leaves the failure waiting.
    if (failNextDriveRequest) {
        const int status = *failNextDriveRequest;
        failNextDriveRequest.reset();
        return reply(request, socket, status, jsonError("backend_error"));
    }
    if (method == "GET" && path == QLatin1String("files")) {
        // Kept whole for the test to inspect; only `spaces` changes the answer. Unless it asks for
        // appDataFolder the list comes back empty with status 200, not as an error.
        lastListQuery = request.query();
        const bool appData = lastListQuery.queryItemValue(QStringLiteral("spaces")) == QLatin1String("appDataFolder");
        QJsonArray list;
        QList<StoredFile> sorted = files;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const StoredFile &a, const StoredFile &b) { return a.modifiedTime > b.modifiedTime; });
        for (const StoredFile &file : std::as_const(sorted)) {
            if (!appData)
                break;
            // The size is sent as a string, as the Drive API does with 64-bit numbers.
            QJsonObject entry{{QStringLiteral("id"), file.id},
                              {QStringLiteral("modifiedTime"), file.modifiedTime.toString(Qt::ISODateWithMs)},
                              {QStringLiteral("size"), QString::number(file.content.size())}};
            // A file added with a null name is listed without the field; an empty but non-null
            // name is still sent.
            if (!file.name.isNull())
                entry.insert(QStringLiteral("name"), file.name);
            list.append(entry);
        }
        return reply(request, socket, 200, QJsonDocument(QJsonObject{{QStringLiteral("files"), list}}).toJson());
    }
    if (!path.startsWith(QLatin1String("files/")))
        return reply(request, socket, 404, jsonError("not_found"));
    // Skips the six characters of "files/"; the id may arrive percent-encoded.
    const QString id = QUrl::fromPercentEncoding(path.mid(6).toUtf8());
    // Searches `files` itself rather than a sorted copy, because the iterator is used for erasing.
    const auto it = std::find_if(files.begin(), files.end(), [&id](const StoredFile &f) { return f.id == id; });
    if (it == files.end())
        return reply(request, socket, 404, jsonError("not_found"));
    if (method == "DELETE") {
        files.erase(it);
        return reply(request, socket, 204);
    }
    // The content is sent only for alt=media; a GET for a file's metadata ends in the 400 below.
    if (method == "GET" && request.query().queryItemValue(QStringLiteral("alt")) == QLatin1String("media"))
        return reply(request, socket, 200, it->content, QByteArrayLiteral("application/octet-stream"));
    reply(request, socket, 400, jsonError("bad_request"));
}

// files.create with uploadType=multipart: a JSON metadata part, then the content part.
void FakeGoogleServer::upload(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Logged before any check. A resumable upload leaves two entries, one for opening the session
    // and one for sending the bytes.
    driveRequests.append(QByteArrayLiteral("UPLOAD ") + request.url().query().toUtf8());
    // The session address of a resumable upload is its own permission.
    const bool sessionUpload = request.method() == QHttpServerRequest::Method::Put;
    if (!sessionUpload && header(request, "authorization") != "Bearer " + accessToken.toUtf8())
        return reply(request, socket, 401, jsonError("unauthenticated"));
    // Shared with drive(). For a resumable upload it strikes the request that opens the session,
    // unless the test sets it after that one.
    if (failNextDriveRequest) {
        const int status = *failNextDriveRequest;
        failNextDriveRequest.reset();
        return reply(request, socket, status, jsonError("backend_error"));
    }
    const QString uploadType = request.query().queryItemValue(QStringLiteral("uploadType"));
    if (uploadType == QLatin1String("resumable") && request.method() == QHttpServerRequest::Method::Post)
        return startSession(request, socket);
    if (uploadType == QLatin1String("resumable") && request.method() == QHttpServerRequest::Method::Put)
        return finishSession(request, socket);
    if (request.method() != QHttpServerRequest::Method::Post || uploadType != QLatin1String("multipart"))
        return reply(request, socket, 400, jsonError("bad_request"));
    const QByteArray type = header(request, "content-type");
    // The value starts nine characters on, after "boundary=". In quotes it ends at the closing
    // one, so "abc" in quotes gives abc; without quotes it runs to the end of the header.
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/related") || at < 0)
        return reply(request, socket, 400, jsonError("bad_request"));
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray body = request.body();
    const QByteArray delimiter = "--" + boundary;
    QList<std::pair<QByteArray, QByteArray>> parts; // head, content
    qsizetype pos = body.indexOf(delimiter);
    // On each pass `pos` stands on a delimiter. For boundary b and the body
    // `--b\r\nH\r\n\r\nX\r\n--b--`, it goes from 0 to 5, `next` is 11, the part is `H\r\n\r\nX`,
    // and `pos` becomes 13, on the next delimiter. There the two dashes after it end the loop.
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), pos);
        if (next < 0)
            return reply(request, socket, 400, jsonError("bad_request"));
        const QByteArray part = body.mid(pos, next - pos);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        // The head is put in lower case so that the search for the JSON type below ignores case;
        // the content keeps its bytes.
        parts.append({part.left(headEnd).toLower(), part.mid(headEnd + 4)});
        pos = next + 2;
    }
    if (parts.size() != 2 || !parts[0].first.contains("application/json"))
        return reply(request, socket, 400, jsonError("bad_request"));
    const QJsonObject metadata = QJsonDocument::fromJson(parts[0].second).object();
    StoredFile file{.id = QStringLiteral("file-%1").arg(m_nextId++),
                    .name = metadata.value(QStringLiteral("name")).toString(),
                    .modifiedTime = now,
                    .content = parts[1].second,
                    .contentType = parts[1].first,
                    .parents = {}};
    for (const QJsonValue &parent : metadata.value(QStringLiteral("parents")).toArray())
        file.parents.append(parent.toString());
    // Moved on after the file has taken its time, so the next upload is a minute newer and sorts
    // before this one.
    now = now.addSecs(60);
    files.append(file);
    reply(request, socket, 200, QJsonDocument(QJsonObject{{QStringLiteral("id"), file.id}}).toJson());
}

void FakeGoogleServer::startSession(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The file waits in `m_sessions` without content and appears in listings only after
    // finishSession(). One request takes two numbers from the counter, for example file-1 and
    // session-2.
    const QJsonObject metadata = QJsonDocument::fromJson(request.body()).object();
    Session session;
    session.file = StoredFile{.id = QStringLiteral("file-%1").arg(m_nextId++),
                              .name = metadata.value(QStringLiteral("name")).toString(),
                              .modifiedTime = {},
                              .content = {},
                              .contentType = header(request, "x-upload-content-type"),
                              .parents = {}};
    for (const QJsonValue &parent : metadata.value(QStringLiteral("parents")).toArray())
        session.file.parents.append(parent.toString());
    // The promised length, which finishSession() holds the body to. A missing header counts as 0.
    session.length = header(request, "x-upload-content-length").toLongLong();
    const QString id = QStringLiteral("session-%1").arg(m_nextId++);
    m_sessions.insert(id, session);
    // The session exists even when the override sends the client to another address.
    const QByteArray location =
        sessionLocationOverride.isEmpty()
            ? url(QStringLiteral("/upload/drive/v3/files?uploadType=resumable&upload_id=") + id).toEncoded()
            : sessionLocationOverride;
    makeResponder(request, socket).write(QByteArray(), {{QByteArrayLiteral("Location"), location}}, Status::Ok);
}

void FakeGoogleServer::finishSession(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString id = request.query().queryItemValue(QStringLiteral("upload_id"));
    if (!m_sessions.contains(id))
        return reply(request, socket, 404, jsonError("not_found"));
    // Taken out before the checks, so a wrong length or an unwanted token ends the session, and a
    // second try with the same id gets 404. A failure set by `failNextDriveRequest` is answered in
    // upload() before this point and leaves the session open.
    Session session = m_sessions.take(id);
    if (request.body().size() != session.length)
        return reply(request, socket, 400, jsonError("bad_length"));
    // A token on the session request would have been sent where it is not needed.
    if (!header(request, "authorization").isEmpty())
        return reply(request, socket, 400, jsonError("unexpected_token"));
    session.file.content = request.body();
    // The time is that of the finished upload, not of the opened session, so the order of listing
    // follows completion.
    session.file.modifiedTime = now;
    now = now.addSecs(60);
    files.append(session.file);
    ++resumableUploads;
    reply(request, socket, 200, QJsonDocument(QJsonObject{{QStringLiteral("id"), session.file.id}}).toJson());
}

} // namespace zevrin::testing
