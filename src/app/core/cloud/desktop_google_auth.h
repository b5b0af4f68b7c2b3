#pragma once

#include "core/cloud/authorized_google_client.h"
#include "core/cloud/google_auth_strategy.h"
#include "core/cloud/google_oauth_config.h"
#include "core/cloud/loopback_sign_in.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace zevrin {

class Clock;
class SecureStore;
struct GoogleCredentials;

// Google sign-in for the desktop: the credentials live only in the secure store under
// "gdrive_desktop_credentials" (written again after every token refresh); the interactive
// sign-in runs in the user's browser through LoopbackSignIn.
class DesktopGoogleAuth : public QObject, public GoogleAuthStrategy
{
    Q_OBJECT
public:
    static inline const QString kCredentialsKey = QStringLiteral("gdrive_desktop_credentials");

    // `scheduler` times the browser sign-in out; none: the event loop's timers. `clock`: none is
    // the wall clock.
    DesktopGoogleAuth(GoogleOAuthConfig config, SecureStore &secureStore, LoopbackSignIn::Launcher launcher,
                      QObject *parent = nullptr, SingleShotScheduler *scheduler = nullptr, Clock *clock = nullptr);
    ~DesktopGoogleAuth() override;

    [[nodiscard]] bool isConfigured() const override;
    [[nodiscard]] std::optional<QString> accountLabel() const override;
    [[nodiscard]] QCoro::Task<bool> signInSilently() override;
    [[nodiscard]] QCoro::Task<bool> signInInteractive() override;
    void cancelInteractive() override;
    [[nodiscard]] QCoro::Task<void> signOut() override;
    [[nodiscard]] QCoro::Task<AuthorizedGoogleClient *> authenticatedClient() override;

    // The texts of the page the browser shows at the end, asked for at each sign-in (the language
    // may have changed); none: English.
    void setPageTexts(std::function<LoopbackSignIn::PageTexts()> texts) { m_pageTexts = std::move(texts); }

private:
    void bind(const GoogleCredentials &credentials);
    // Closes the bound client (its running requests still finish) and forgets it.
    void retireClient();
    void persist(const GoogleCredentials &credentials);

    GoogleOAuthConfig m_config;
    SecureStore &m_secureStore;
    LoopbackSignIn::Launcher m_launcher;
    std::function<LoopbackSignIn::PageTexts()> m_pageTexts;
    std::unique_ptr<SingleShotScheduler> m_ownScheduler;
    SingleShotScheduler &m_scheduler;
    Clock &m_clock;
    std::unique_ptr<AuthorizedGoogleClient> m_client;
    std::vector<std::unique_ptr<AuthorizedGoogleClient>> m_retired;
    LoopbackSignIn *m_signIn = nullptr;
};

} // namespace zevrin
