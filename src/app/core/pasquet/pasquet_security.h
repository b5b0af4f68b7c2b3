#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zevrin {

// The checks that stand in front of the browser access: who may name the server, the random
// tokens that only our own page and an unlocked browser know, and which site addresses may
// become links in the page.
class PasquetSecurity
{
public:
    static constexpr int kTokenLength = 43;
    static constexpr quint16 kPort = 8787;

    // True only for "127.0.0.1:8787" and "localhost:8787", exactly (letter case and port count).
    // Anything else, a missing header included, is refused: this is what keeps a web page that
    // rebinds its own name to 127.0.0.1 from talking to the server.
    [[nodiscard]] static bool isAllowedHost(const std::optional<QByteArray> &host);
    // 43 characters from A-Z, a-z, 0-9, each uniform and independent, from the operating
    // system's secure random source. Page tokens and session ids.
    [[nodiscard]] static QByteArray newToken();
    // An http or https address with a host and without a fragment, after trimming.
    [[nodiscard]] static bool isSafeSiteUrl(const QString &text);
    // Equality whose time does not depend on where the first difference lies.
    [[nodiscard]] static bool constantTimeEquals(QByteArrayView a, QByteArrayView b);
};

} // namespace zevrin
