/*
 * Turns the token endpoint's JSON into an OAuthTokenReply or an Error. Size and syntax are checked
 * first, then an error answer, then the access token, the one field that must be there. The
 * remaining fields fall back to a default or to nothing when missing or of the wrong type.
 */
#include "core/cloud/wire/oauth_token_reply.h"

#include "base/error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace zevrin {

namespace {

// An error code as the protocol defines them: a short word of letters and underscores. Anything
// else is not repeated to the user.
bool isPlainErrorCode(const QString &code)
{
    if (code.isEmpty() || code.size() > 64)
        return false;
    // isLower() alone would let in lower-case letters outside ASCII, hence the second bound.
    // "invalid_grant" passes; "Invalid-Grant" does not.
    for (const QChar c : code) {
        if (!(c.isLower() && c.unicode() < 0x80) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

std::optional<QString> optionalText(const QJsonObject &object, const QString &key)
{
    // A missing key, null, a number and "" all give nullopt, so a value that is present is never
    // empty.
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

OAuthTokenReply OAuthTokenReply::parse(const QByteArray &json)
{
    if (json.size() > kMaxReplyBytes)
        throw Error(QStringLiteral("The sign-in service sent an unreadable answer"));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw Error(QStringLiteral("The sign-in service sent an unreadable answer"));
    const QJsonObject object = document.object();
    // The key alone decides, even beside an access token. A value that is not a string reads as
    // empty and gets the message without a code.
    if (object.contains(QStringLiteral("error"))) {
        const QString code = object.value(QStringLiteral("error")).toString();
        if (isPlainErrorCode(code))
            throw Error(QStringLiteral("The sign-in service refused the request (%1)").arg(code));
        throw Error(QStringLiteral("The sign-in service refused the request"));
    }
    OAuthTokenReply reply;
    reply.accessToken = object.value(QStringLiteral("access_token")).toString();
    if (reply.accessToken.isEmpty())
        throw Error(QStringLiteral("The sign-in service sent no access token"));
    reply.tokenType = object.value(QStringLiteral("token_type")).toString(QStringLiteral("Bearer"));
    // A number sent as a string reads as 0. The range test comes before the cast because
    // converting a double too large for qint64 is undefined; 3599.9 becomes 3599.
    const double expiresIn = object.value(QStringLiteral("expires_in")).toDouble(0);
    // Up to a year; anything else is nonsense and counts as "unknown".
    if (expiresIn > 0 && expiresIn <= 366.0 * 24 * 3600)
        reply.expiresInSecs = qint64(expiresIn);
    reply.refreshToken = optionalText(object, QStringLiteral("refresh_token"));
    reply.idToken = optionalText(object, QStringLiteral("id_token"));
    const QString scope = object.value(QStringLiteral("scope")).toString();
    reply.scopes = scope.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return reply;
}

} // namespace zevrin
