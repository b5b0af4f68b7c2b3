#pragma once

#include "core/cloud/google_oauth_config.h"
#include "core/cloud/wire/google_credentials.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>

#include <QCoroTask>

namespace zevrin {

class Clock;

// The HTTP client of the signed-in account: adds the access token to each request and, when the
// token has expired, first gets a new one with the refresh token (reported through
// credentialsChanged, so the new credentials are kept).
class AuthorizedGoogleClient : public QObject
{
    Q_OBJECT
public:
    // How long a request may go without any byte moving before it fails.
    static constexpr int kTransferTimeoutMs = 60'000;

    AuthorizedGoogleClient(GoogleOAuthConfig config, GoogleCredentials credentials, Clock &clock,
                           QObject *parent = nullptr);

    // `request` with the current access token, refreshed first when needed. Throws CloudError
    // when the token endpoint refuses the refresh or cannot be reached, and after close().
    QCoro::Task<QNetworkRequest> authorize(QNetworkRequest request);
    // The service refused the token (HTTP 401): the next request refreshes it first.
    void tokenRejected();
    // Ends the client's use: later requests fail.
    void close();

    [[nodiscard]] QNetworkAccessManager &network() { return m_network; }
    [[nodiscard]] const GoogleCredentials &credentials() const { return m_credentials; }
    [[nodiscard]] bool closed() const { return m_closed; }

Q_SIGNALS:
    void credentialsChanged(const zevrin::GoogleCredentials &credentials);

private:
    QCoro::Task<void> refresh();

    GoogleOAuthConfig m_config;
    GoogleCredentials m_credentials;
    Clock &m_clock;
    QNetworkAccessManager m_network;
    bool m_closed = false;
};

} // namespace zevrin
