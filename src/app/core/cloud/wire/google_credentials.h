#pragma once

#include "core/cloud/wire/oauth_token_reply.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace zevrin {

// The OAuth 2.0 credentials of the signed-in Google account, as kept in the secure store under
// "gdrive_desktop_credentials":
//   {"accessToken": {"type", "data", "expiry": "...Z"}, "refreshToken", "idToken" (or null), "scopes": [...]}
struct GoogleCredentials
{
    QString tokenType = QStringLiteral("Bearer");
    QString accessToken;
    QDateTime expiry; // UTC
    std::optional<QString> refreshToken;
    std::optional<QString> idToken;
    QStringList scopes;

    static constexpr qsizetype kMaxJsonBytes = 256 * 1024;

    // None when the text is not a JSON object of that form (read as "no credentials").
    [[nodiscard]] static std::optional<GoogleCredentials> fromJson(const QByteArray &json);
    [[nodiscard]] QByteArray toJson() const;

    // Credentials from a first token answer, expiring `expiresInSecs` after `now`.
    [[nodiscard]] static GoogleCredentials fromTokenReply(const OAuthTokenReply &reply, const QDateTime &now);
    // After a refresh: the new access token; the refresh token, id token and scopes stay unless
    // the answer brings new ones.
    [[nodiscard]] GoogleCredentials refreshedWith(const OAuthTokenReply &reply, const QDateTime &now) const;

    // Expired, or expiring within `marginSecs` of `now` (a request sent now would arrive late).
    [[nodiscard]] bool expiresSoon(const QDateTime &now, qint64 marginSecs = 60) const;
};

} // namespace zevrin
