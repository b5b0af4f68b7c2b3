/*
 * Puts the account's access token on outgoing requests and replaces it through the token endpoint
 * when it nears its expiry. Callers pass a request through authorize(), send it over network() and
 * report a 401 with tokenRejected(). close() is final: m_closed is not reset, and it also stops a
 * refresh that is still waiting.
 */
#include "core/cloud/authorized_google_client.h"

#include "core/cloud/cloud_error.h"
#include "core/cloud/oauth_token_request.h"
#include "core/util/clock.h"

#include <QPointer>

namespace zevrin {

AuthorizedGoogleClient::AuthorizedGoogleClient(GoogleOAuthConfig config, GoogleCredentials credentials, Clock &clock,
                                               QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_credentials(std::move(credentials)), m_clock(clock)
{
    // Tokens travel only to the addresses they were issued for.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // A connection that stalls fails the request instead of holding the one upload run forever.
    m_network.setTransferTimeout(kTransferTimeoutMs);
}

QCoro::Task<QNetworkRequest> AuthorizedGoogleClient::authorize(QNetworkRequest request)
{
    if (m_closed)
        throw CloudError(QStringLiteral("Google Drive is not connected"));
    if (m_credentials.expiresSoon(m_clock.now())) {
        auto refreshing = refresh();
        co_await std::move(refreshing);
    }
    request.setRawHeader(QByteArrayLiteral("Authorization"),
                         (m_credentials.tokenType + QLatin1Char(' ') + m_credentials.accessToken).toUtf8());
    co_return request;
}

void AuthorizedGoogleClient::tokenRejected()
{
    // The refresh token stays, because refresh() cannot get a new access token without it.
    m_credentials.accessToken.clear();
}

void AuthorizedGoogleClient::close()
{
    m_closed = true;
}

QCoro::Task<void> AuthorizedGoogleClient::refresh()
{
    if (!m_credentials.refreshToken)
        throw CloudError(QStringLiteral("Google Drive is not connected"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), *m_credentials.refreshToken);
    form.addQueryItem(QStringLiteral("client_id"), m_config.clientId);
    if (!m_config.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), m_config.clientSecret);
    QPointer<AuthorizedGoogleClient> self(this);
    auto requesting = requestToken(m_network, m_config.tokenUrl, form);
    const OAuthTokenReply reply = co_await std::move(requesting);
    // The wait may outlast this object, so `self` is tested before any member is read. A reply
    // that arrives after close() is dropped without credentialsChanged; otherwise a sign-out could
    // be followed by its credentials being stored again.
    if (!self || m_closed)
        throw CloudError(QStringLiteral("Google Drive is not connected"));
    m_credentials = m_credentials.refreshedWith(reply, m_clock.now());
    Q_EMIT credentialsChanged(m_credentials);
}

} // namespace zevrin
