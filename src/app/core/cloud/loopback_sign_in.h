#pragma once

#include "base/single_shot_scheduler.h"
#include "core/cloud/google_oauth_config.h"

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace zevrin {

// What the browser shows when it comes back from the sign-in, in the interface's language.
struct SignInPageTexts
{
    QString done = QStringLiteral("Google Drive is connected. You can close this window and return to Zevrin.");
    QString notCompleted =
        QStringLiteral("Google Drive was not connected. You can close this window and return to Zevrin.");
    QString linkInvalid = QStringLiteral("This sign-in link is not valid.");
};

// The browser part of an installed application's sign-in: opens Google's authorisation page in
// the user's browser and waits for the redirect to a one-time listener on 127.0.0.1 (a random
// port). The code it brings back is bound to this attempt by the `state` value and, at the token
// endpoint, by the PKCE verifier (S256), so a code caught by another program is useless.
class LoopbackSignIn : public QObject
{
    Q_OBJECT
public:
    // What the token endpoint needs to turn the code into credentials.
    struct Grant
    {
        QString code;
        QString verifier;
        QString redirectUri;
    };
    // Opens a web address in the user's default browser; false when it could not.
    using Launcher = std::function<bool(const QUrl &)>;
    using PageTexts = SignInPageTexts;

    LoopbackSignIn(GoogleOAuthConfig config, Launcher launcher, SingleShotScheduler &scheduler, PageTexts texts = {},
                   QObject *parent = nullptr);
    ~LoopbackSignIn() override;

    // Runs once: none when the browser could not be opened, the user refused, the time ran out or
    // cancel() was called.
    QCoro::Task<std::optional<Grant>> run();
    void cancel();

Q_SIGNALS:
    void finished();

private:
    void acceptConnections();
    void finish(std::optional<Grant> grant);

    GoogleOAuthConfig m_config;
    Launcher m_launcher;
    SingleShotScheduler &m_scheduler;
    PageTexts m_texts;
    QTcpServer m_server;
    std::unique_ptr<SingleShotScheduler::Handle> m_timeout;
    QString m_state;
    QString m_verifier;
    QString m_redirectUri;
    bool m_done = false;
    std::optional<Grant> m_grant;
};

} // namespace zevrin
