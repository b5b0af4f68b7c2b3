#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zevrin {

// The browser's request to the loopback address after the sign-in page ("GET /?code=...&state=...
// HTTP/1.1"), read as outside input: any program on this machine can connect there.
struct OAuthRedirect
{
    enum class Kind
    {
        incomplete, // the request head has not fully arrived
        malformed,  // not a GET of the redirect path with a readable target
        other,      // another path (a browser asking for "/favicon.ico")
        redirect,   // the redirect: code / error and state below
    };

    static constexpr qsizetype kMaxHeadBytes = 16 * 1024;

    Kind kind = Kind::incomplete;
    QString code;
    QString error; // the "error" parameter ("access_denied" when the user said no)
    QString state;

    // `path` is the redirect address's path ("/").
    [[nodiscard]] static OAuthRedirect parse(QByteArrayView received, QByteArrayView path);
};

} // namespace zevrin
