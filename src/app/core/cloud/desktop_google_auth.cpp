#include "core/cloud/desktop_google_auth.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "base/qt_single_shot_scheduler.h"
#include "core/cloud/authorized_google_client.h"
#include "core/cloud/oauth_token_request.h"
#include "core/util/clock.h"
#include "ports/secure_store.h"
#include "ports/timed_secure_store.h"

#include <QPointer>

#include <exception>

namespace zevrin {

DesktopGoogleAuth::DesktopGoogleAuth(GoogleOAuthConfig config, SecureStore &secureStore,
                                     LoopbackSignIn::Launcher launcher, QObject *parent, SingleShotScheduler *scheduler,
                                     Clock *clock)
    : QObject(parent), m_config(std::move(config)), m_secureStore(secureStore), m_launcher(std::move(launcher)),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<QtSingleShotScheduler>()),
      m_scheduler(scheduler ? *scheduler : *m_ownScheduler), m_clock(clock ? *clock : Clock::system())
{}

DesktopGoogleAuth::~DesktopGoogleAuth()
{
    if (m_signIn)
        m_signIn->cancel();
}

bool DesktopGoogleAuth::isConfigured() const
{
    return !m_config.clientId.isEmpty();
}

std::optional<QString> DesktopGoogleAuth::accountLabel() const
{
    if (!m_client)
        return std::nullopt;
    return QStringLiteral("Google Drive");
}

QCoro::Task<bool> DesktopGoogleAuth::signInSilently()
{
    if (!isConfigured() || m_client)
        co_return static_cast<bool>(m_client);
    QPointer<DesktopGoogleAuth> self(this);
    std::optional<QString> stored;
    try {
        stored = co_await m_secureStore.read(kCredentialsKey);
    } catch (const SecureStoreTimeout &) {
        // Unknown, not absent: the caller tells the user the keyring did not answer.
        throw;
    } catch (const std::exception &error) {
        qCWarning(lcCloud, "The Google credentials could not be read: %s", error.what());
    }
    if (!self)
        co_return false;
    if (m_client) // bound by a sign-in that finished meanwhile
        co_return true;
    if (!stored)
        co_return false;
    const auto credentials = GoogleCredentials::fromJson(stored->toUtf8());
    if (!credentials || !credentials->refreshToken) {
        qCInfo(lcCloud, "The stored Google credentials are unusable; sign-in is needed");
        co_return false;
    }
    bind(*credentials);
    co_return true;
}

QCoro::Task<bool> DesktopGoogleAuth::signInInteractive()
{
    if (!isConfigured() || m_signIn)
        co_return false;
    QPointer<DesktopGoogleAuth> self(this);
    auto *signIn = new LoopbackSignIn(m_config, m_launcher, m_scheduler,
                                      m_pageTexts ? m_pageTexts() : LoopbackSignIn::PageTexts{}, this);
    m_signIn = signIn;
    auto running = signIn->run();
    const std::optional<LoopbackSignIn::Grant> grant = co_await std::move(running);
    // Resumed from inside the flow's own signal: it goes once that has returned.
    signIn->deleteLater();
    if (!self)
        co_return false;
    m_signIn = nullptr;
    if (!grant)
        co_return false;

    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), grant->code);
    form.addQueryItem(QStringLiteral("code_verifier"), grant->verifier);
    form.addQueryItem(QStringLiteral("redirect_uri"), grant->redirectUri);
    form.addQueryItem(QStringLiteral("client_id"), m_config.clientId);
    if (!m_config.clientSecret.isEmpty())
        form.addQueryItem(QStringLiteral("client_secret"), m_config.clientSecret);
    QNetworkAccessManager network;
    network.setTransferTimeout(AuthorizedGoogleClient::kTransferTimeoutMs);
    std::optional<OAuthTokenReply> reply;
    try {
        auto exchanging = requestToken(network, m_config.tokenUrl, form);
        reply = co_await std::move(exchanging);
    } catch (const std::exception &error) {
        qCWarning(lcCloud, "The sign-in code could not be exchanged: %s", error.what());
    }
    if (!self || !reply)
        co_return false;
    if (!reply->refreshToken) {
        // Without one, backups would stop within the hour.
        qCWarning(lcCloud, "The sign-in brought no refresh token");
        co_return false;
    }
    const GoogleCredentials credentials = GoogleCredentials::fromTokenReply(*reply, m_clock.now());
    bind(credentials);
    persist(credentials);
    co_return true;
}

void DesktopGoogleAuth::cancelInteractive()
{
    if (m_signIn)
        m_signIn->cancel();
}

QCoro::Task<void> DesktopGoogleAuth::signOut()
{
    cancelInteractive();
    retireClient();
    co_await m_secureStore.remove(kCredentialsKey);
}

QCoro::Task<AuthorizedGoogleClient *> DesktopGoogleAuth::authenticatedClient()
{
    if (!m_client) {
        QPointer<DesktopGoogleAuth> self(this);
        auto signingIn = signInSilently();
        const bool signedIn = co_await std::move(signingIn);
        if (!self || !signedIn)
            co_return nullptr;
    }
    co_return m_client.get();
}

void DesktopGoogleAuth::retireClient()
{
    if (!m_client)
        return;
    m_client->close();
    // Requests still running hold the client and their replies belong to it: it is kept,
    // refusing anything new, until the end, so each of them finishes or fails instead of waiting
    // forever on a reply that went with it.
    m_retired.push_back(std::move(m_client));
}

void DesktopGoogleAuth::bind(const GoogleCredentials &credentials)
{
    // A new sign-in while another account (or the same one) is bound: the old client goes the way
    // of a sign-out, never destroyed under its own requests.
    retireClient();
    m_client = std::make_unique<AuthorizedGoogleClient>(m_config, credentials, m_clock);
    QObject::connect(m_client.get(), &AuthorizedGoogleClient::credentialsChanged, this, &DesktopGoogleAuth::persist);
}

void DesktopGoogleAuth::persist(const GoogleCredentials &credentials)
{
    startDetached(m_secureStore.write(kCredentialsKey, QString::fromUtf8(credentials.toJson())), lcCloud(),
                  "Keeping the Google credentials");
}

} // namespace zevrin
