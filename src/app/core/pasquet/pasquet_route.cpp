/*
 * Maps a method and path to an API operation, trying the fixed paths first and then those that
 * hold an entry id. Whatever fails a check, a known path with the wrong method included, becomes
 * `other` with an empty id. The path must come without its query, since a trailing "?x=1" would
 * match nothing.
 */
#include "core/pasquet/pasquet_route.h"

namespace zevrin {

namespace {

constexpr QByteArrayView kEntriesPrefix = "/api/entries/";
constexpr QByteArrayView kPasswordSuffix = "/password";
constexpr qsizetype kIdLength = 36;

// Hyphens may stand anywhere, so this limits the characters of an id but not their grouping.
bool isIdCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
}

} // namespace

PasquetRoute PasquetRoute::match(QByteArrayView method, QByteArrayView path)
{
    using enum Kind;
    if (method == "POST" && path == "/api/unlock")
        return {unlock, {}};
    if (method == "POST" && path == "/api/lock")
        return {lock, {}};
    if (method == "POST" && path == "/api/keepalive")
        return {keepalive, {}};
    if (method == "GET" && path == "/api/session")
        return {sessionCheck, {}};
    if (path == "/api/entries") {
        if (method == "GET")
            return {list, {}};
        if (method == "POST")
            return {create, {}};
        return {other, {}};
    }
    if (!path.startsWith(kEntriesPrefix))
        return {other, {}};
    const QByteArrayView rest = path.sliced(kEntriesPrefix.size());
    // Keeps first() and sliced() below within the view: "/api/entries/abc" leaves 3 characters and
    // stops here.
    if (rest.size() < kIdLength)
        return {other, {}};
    const QByteArrayView id = rest.first(kIdLength);
    for (const char c : id) {
        if (!isIdCharacter(c))
            return {other, {}};
    }
    // For a readPassword path of 58 characters, the prefix takes 13 and the id 36, which leaves
    // the 9 of "/password".
    const QByteArrayView tail = rest.sliced(kIdLength);
    const QString idText = QString::fromLatin1(id);
    if (tail.isEmpty()) {
        if (method == "PUT")
            return {update, idText};
        if (method == "DELETE")
            return {remove, idText};
        return {other, {}};
    }
    if (tail == kPasswordSuffix && method == "POST")
        return {readPassword, idText};
    return {other, {}};
}

} // namespace zevrin
