/*
 * Runs one browser sign-in from listener to result. run() opens a local port, builds the
 * authorisation address around it, hands that to the launcher and then suspends until finished()
 * is emitted. Meanwhile acceptConnections() gathers each connection's request and, when one
 * carries the expected state, passes the outcome to finish(). A timeout, cancel() and a failed
 * launch end in finish() too, which keeps the first result for run() to return.
 */
#include "core/cloud/loopback_sign_in.h"

#include "base/log_categories.h"
#include "core/cloud/wire/oauth_redirect.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrlQuery>

#include <QCoroSignal>

namespace zevrin {

namespace {

// `bytes` must be a multiple of 4, because the generator fills whole 32-bit words: 24 bytes are 6
// words and give 32 characters. The URL-safe alphabet without padding can stand in a query as it
// is.
QString randomToken(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(random.data()),
                                         reinterpret_cast<quint32 *>(random.data() + bytes));
    return QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray page(QByteArrayView status, const QString &text)
{
    // Built before the header, as Content-Length must count the encoded UTF-8 bytes and not the
    // characters.
    const QByteArray body = QByteArrayLiteral("<!doctype html><meta charset=\"utf-8\"><title>Zevrin</title><p>") +
                            text.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</p>");
    return QByteArrayLiteral("HTTP/1.1 ") + status.toByteArray() +
           QByteArrayLiteral("\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                             "Connection: close\r\nContent-Length: ") +
           QByteArray::number(body.size()) + QByteArrayLiteral("\r\n\r\n") + body;
}

// One answer per connection; whatever else arrives on it is not read.
void answer(QTcpSocket *socket, const QByteArray &response)
{
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    // The answer outlives the sign-in, which may end right after it: the socket goes once closed.
    socket->setParent(nullptr);
    socket->write(response);
    // Closing waits until the written bytes are sent; the disconnected signal then deletes the
    // socket, which has no parent left to do so.
    socket->disconnectFromHost();
}

} // namespace

LoopbackSignIn::LoopbackSignIn(GoogleOAuthConfig config, Launcher launcher, SingleShotScheduler &scheduler,
                               PageTexts texts, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_launcher(std::move(launcher)), m_scheduler(scheduler),
      m_texts(std::move(texts))
{
    QObject::connect(&m_server, &QTcpServer::newConnection, this, &LoopbackSignIn::acceptConnections);
}

LoopbackSignIn::~LoopbackSignIn() = default;

QCoro::Task<std::optional<LoopbackSignIn::Grant>> LoopbackSignIn::run()
{
    // Listening comes first, since the redirect address needs the port that the system picks for
    // 0.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcCloud, "The sign-in listener could not start: %s", qPrintable(m_server.errorString()));
        co_return std::nullopt;
    }
    m_state = randomToken(24);
    m_verifier = randomToken(48); // 64 characters, within the 43 to 128 allowed
    // The hash covers the verifier's text, not the random bytes behind it, because the token
    // endpoint recomputes it from that text. The 32-byte digest becomes 43 characters.
    const QByteArray challenge = QCryptographicHash::hash(m_verifier.toLatin1(), QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    m_redirectUri = QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());

    QUrl url = m_config.authorizationUrl;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("client_id"), m_config.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), m_redirectUri);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), m_config.scope);
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("state"), m_state);
    // A refresh token, so backups keep working without signing in again.
    query.addQueryItem(QStringLiteral("access_type"), QStringLiteral("offline"));
    // Google may leave out the refresh token for a user who agreed before; asking for consent
    // again brings one.
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("consent"));
    url.setQuery(query);

    QPointer<LoopbackSignIn> self(this);
    m_timeout = m_scheduler.schedule(std::chrono::milliseconds(m_config.signInTimeoutMs), [this] {
        qCInfo(lcCloud, "The browser sign-in timed out");
        finish(std::nullopt);
    });
    if (!m_launcher(url)) {
        qCWarning(lcCloud, "The browser could not be opened for the sign-in");
        finish(std::nullopt);
    }
    // A failed launch has already emitted finished(), so waiting for it now would never end.
    if (!m_done)
        co_await qCoro(this, &LoopbackSignIn::finished);
    // This object may be gone after the wait; m_grant is read only when it still exists.
    if (!self)
        co_return std::nullopt;
    co_return m_grant;
}

void LoopbackSignIn::cancel()
{
    finish(std::nullopt);
}

void LoopbackSignIn::finish(std::optional<Grant> grant)
{
    // The first outcome counts: a timeout or cancel() after a received code changes nothing.
    if (m_done)
        return;
    m_done = true;
    m_grant = std::move(grant);
    m_timeout.reset();
    m_server.close();
    // Emitted last, so that the grant is in place when run() resumes and no member is touched
    // afterwards.
    Q_EMIT finished();
}

void LoopbackSignIn::acceptConnections()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Unanswered connections (a browser's spare ones) end with the sign-in.
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request can arrive in pieces, so each connection keeps its own buffer, parsed again
        // from the start after each piece.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            const OAuthRedirect redirect = OAuthRedirect::parse(*received, "/");
            switch (redirect.kind) {
            case OAuthRedirect::Kind::incomplete:
                return;
            case OAuthRedirect::Kind::malformed:
                answer(socket, page("400 Bad Request", QStringLiteral("Bad request.")));
                return;
            case OAuthRedirect::Kind::other:
                answer(socket, page("404 Not Found", QStringLiteral("Not found.")));
                return;
            case OAuthRedirect::Kind::redirect:
                break;
            }
            // A request without this attempt's state did not come from Google's page for it:
            // answered and ignored, the sign-in keeps waiting.
            if (m_done || redirect.state.isEmpty() || redirect.state != m_state) {
                answer(socket, page("400 Bad Request", m_texts.linkInvalid));
                return;
            }
            if (redirect.code.isEmpty()) {
                // Answered before finish(): answer() takes the socket away from this object, whose
                // destruction would otherwise delete it and cut the page off.
                answer(socket, page("200 OK", m_texts.notCompleted));
                qCInfo(lcCloud, "The browser sign-in ended without a code (%s)", qPrintable(redirect.error.left(64)));
                finish(std::nullopt);
                return;
            }
            answer(socket, page("200 OK", m_texts.done));
            // The token endpoint compares the redirect address with the one in the authorisation
            // request, so the grant carries the same text.
            finish(Grant{.code = redirect.code, .verifier = m_verifier, .redirectUri = m_redirectUri});
        });
    }
}

} // namespace zevrin
