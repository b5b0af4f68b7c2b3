/*
 * Sorts a browser's HTTP request by narrowing it step by step: complete head, request line,
 * target, path, then query. An early return carries the kind settled so far, and the text fields
 * are filled only once the path matches. No state is kept between calls, so after incomplete the
 * caller passes the bytes again from the first one.
 */
#include "core/cloud/wire/oauth_redirect.h"

#include <QUrl>
#include <QUrlQuery>

namespace zevrin {

OAuthRedirect OAuthRedirect::parse(QByteArrayView received, QByteArrayView path)
{
    OAuthRedirect result;
    const qsizetype headEnd = received.indexOf(QByteArrayView("\r\n\r\n"));
    if (headEnd < 0) {
        result.kind = received.size() > kMaxHeadBytes ? Kind::malformed : Kind::incomplete;
        return result;
    }
    if (headEnd > kMaxHeadBytes) {
        result.kind = Kind::malformed;
        return result;
    }
    const qsizetype lineEnd = received.indexOf(QByteArrayView("\r\n"));
    const QByteArrayView line = received.first(lineEnd);
    result.kind = Kind::malformed;
    if (!line.startsWith(QByteArrayView("GET ")))
        return result;
    // The last space ends the target, so a target with a space inside stays whole and fails the
    // byte check below. In "GET /?code=a HTTP/1.1" targetEnd is 12, giving the 8 bytes from index
    // 4.
    const qsizetype targetEnd = line.lastIndexOf(' ');
    if (targetEnd <= 4 || !line.sliced(targetEnd + 1).startsWith(QByteArrayView("HTTP/1.")))
        return result;
    const QByteArrayView target = line.sliced(4, targetEnd - 4);
    if (!target.startsWith('/'))
        return result;
    for (const char c : target) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return result;
    }
    const qsizetype queryStart = target.indexOf('?');
    const QByteArrayView targetPath = queryStart < 0 ? target : target.first(queryStart);
    if (targetPath != path) {
        result.kind = Kind::other;
        return result;
    }
    result.kind = Kind::redirect;
    if (queryStart < 0)
        return result;
    // Form-style query: '+' is a space, then percent-decoding.
    QByteArray query = target.sliced(queryStart + 1).toByteArray();
    // Done before decoding, so that an encoded plus (%2B) stays a plus.
    query.replace('+', ' ');
    const QUrlQuery items(QString::fromLatin1(query));
    result.code = items.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    result.error = items.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    result.state = items.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    return result;
}

} // namespace zevrin
