#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin {

class AuthorizedGoogleClient;

// How the Drive provider gets an authorised HTTP client for the user's account.
class GoogleAuthStrategy
{
public:
    virtual ~GoogleAuthStrategy() = default;

    [[nodiscard]] virtual bool isConfigured() const = 0;
    [[nodiscard]] virtual std::optional<QString> accountLabel() const = 0;
    // From stored credentials, without the user; true when a client is bound afterwards.
    [[nodiscard]] virtual QCoro::Task<bool> signInSilently() = 0;
    // Through the user's browser; false when refused, cancelled, timed out or not configured.
    [[nodiscard]] virtual QCoro::Task<bool> signInInteractive() = 0;
    // Ends a running interactive sign-in (it returns false). Nothing when none runs.
    virtual void cancelInteractive() = 0;
    // Forgets the bound client and the stored credentials.
    [[nodiscard]] virtual QCoro::Task<void> signOut() = 0;
    // The bound client, after a silent sign-in when none is bound; null when there is none. It
    // stays valid until signOut() (do not keep it across one).
    [[nodiscard]] virtual QCoro::Task<AuthorizedGoogleClient *> authenticatedClient() = 0;
};

} // namespace zevrin
