#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zevrin {

// The answer of the OAuth 2.0 token endpoint to a code exchange or a refresh, read as outside input.
struct OAuthTokenReply
{
    QString accessToken;
    QString tokenType;
    qint64 expiresInSecs = 0; // 0 when the endpoint gave none
    std::optional<QString> refreshToken;
    std::optional<QString> idToken;
    QStringList scopes; // empty when the endpoint gave none

    static constexpr qsizetype kMaxReplyBytes = 256 * 1024;

    // Throws Error for anything but a JSON object with a non-empty "access_token", and for an
    // error answer ({"error": "invalid_grant", ...}), whose code is in the message (the free-text
    // description is not: it is the service's, not ours to show).
    [[nodiscard]] static OAuthTokenReply parse(const QByteArray &json);
};

} // namespace zevrin
