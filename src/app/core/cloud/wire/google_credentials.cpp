/*
 * Keeps the sign-in's tokens across their life: built from a token reply, written to JSON, read
 * back and renewed by later replies. Expiry is held in UTC throughout, so expiresSoon() can
 * compare it directly with the current time. Unreadable JSON gives no credentials instead of an
 * error.
 */
#include "core/cloud/wire/google_credentials.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace zevrin {

namespace {

// When the endpoint does not say how long a token lasts, it is refreshed after this long.
constexpr qint64 kAssumedLifetimeSecs = 3600;

} // namespace

std::optional<GoogleCredentials> GoogleCredentials::fromJson(const QByteArray &json)
{
    if (json.isEmpty() || json.size() > kMaxJsonBytes)
        return std::nullopt;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue access = object.value(QStringLiteral("accessToken"));
    if (!access.isObject())
        return std::nullopt;
    const QJsonObject token = access.toObject();
    GoogleCredentials credentials;
    // The default applies when the type is missing or not a string; an empty string stays empty.
    credentials.tokenType = token.value(QStringLiteral("type")).toString(QStringLiteral("Bearer"));
    credentials.accessToken = token.value(QStringLiteral("data")).toString();
    credentials.expiry = QDateTime::fromString(token.value(QStringLiteral("expiry")).toString(), Qt::ISODateWithMs);
    if (!credentials.expiry.isValid() || credentials.expiry.timeSpec() == Qt::LocalTime)
        credentials.expiry = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC); // unknown: refresh first
    credentials.expiry = credentials.expiry.toUTC();
    const QJsonValue refresh = object.value(QStringLiteral("refreshToken"));
    if (refresh.isString() && !refresh.toString().isEmpty())
        credentials.refreshToken = refresh.toString();
    const QJsonValue id = object.value(QStringLiteral("idToken"));
    if (id.isString())
        credentials.idToken = id.toString();
    for (const QJsonValue &scope : object.value(QStringLiteral("scopes")).toArray()) {
        if (scope.isString())
            credentials.scopes.append(scope.toString());
    }
    return credentials;
}

QByteArray GoogleCredentials::toJson() const
{
    QJsonObject token{
        {QStringLiteral("type"), tokenType},
        {QStringLiteral("data"), accessToken},
        {QStringLiteral("expiry"), expiry.toUTC().toString(Qt::ISODateWithMs)},
    };
    // An absent id token is written as null, whereas an absent refresh token is left out
    // altogether; fromJson() reads both back as absent.
    QJsonObject object{
        {QStringLiteral("accessToken"), token},
        {QStringLiteral("idToken"), idToken ? QJsonValue(*idToken) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("scopes"), QJsonArray::fromStringList(scopes)},
    };
    if (refreshToken)
        object.insert(QStringLiteral("refreshToken"), *refreshToken);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

GoogleCredentials GoogleCredentials::fromTokenReply(const OAuthTokenReply &reply, const QDateTime &now)
{
    // A first sign-in is treated as a refresh of empty credentials, so both paths share the same
    // rules for missing values.
    GoogleCredentials credentials;
    return credentials.refreshedWith(reply, now);
}

GoogleCredentials GoogleCredentials::refreshedWith(const OAuthTokenReply &reply, const QDateTime &now) const
{
    GoogleCredentials next = *this;
    next.tokenType = reply.tokenType.isEmpty() ? QStringLiteral("Bearer") : reply.tokenType;
    next.accessToken = reply.accessToken;
    // A lifetime of zero or less counts as unknown: at 12:00, a reply with 1800 expires at 12:30,
    // one with 0 at 13:00.
    next.expiry = now.toUTC().addSecs(reply.expiresInSecs > 0 ? reply.expiresInSecs : kAssumedLifetimeSecs);
    // A refresh reply often carries no new refresh token. The old one must then survive, or the
    // next refresh would have nothing to present.
    if (reply.refreshToken)
        next.refreshToken = reply.refreshToken;
    if (reply.idToken)
        next.idToken = reply.idToken;
    if (!reply.scopes.isEmpty())
        next.scopes = reply.scopes;
    return next;
}

bool GoogleCredentials::expiresSoon(const QDateTime &now, qint64 marginSecs) const
{
    // The margin makes a token count as expired early: with expiry at 13:00 and a margin of 60,
    // this is true from 12:59:00 on. The epoch expiry that fromJson() sets for an unknown time
    // therefore leads to a refresh at once.
    return accessToken.isEmpty() || now.toUTC().addSecs(marginSecs) >= expiry;
}

} // namespace zevrin
