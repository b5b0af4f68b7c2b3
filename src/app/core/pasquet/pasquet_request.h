#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <optional>
#include <utility>

namespace zevrin {

// One HTTP request as the browser access sees it, independent of the socket it came on.
struct PasquetRequest
{
    QByteArray method;
    // The request target up to the query: "/api/entries" for "/api/entries?x=1". Not decoded.
    QByteArray path;
    // In arrival order, names lower-cased.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The body was longer than the limit; reading stopped there and it counts as absent.
    bool bodyTooLarge = false;
    // Tells whether the client has gone away (the connection closed while the request was
    // handled); empty when nobody can tell.
    std::function<bool()> clientGone;

    // The value of a header that occurs exactly once; none when it is missing or repeated
    // (a repeated Host or token header is as good as none).
    [[nodiscard]] std::optional<QByteArray> header(QByteArrayView lowerCaseName) const
    {
        std::optional<QByteArray> found;
        for (const auto &[name, value] : headers) {
            if (name != lowerCaseName)
                continue;
            if (found)
                return std::nullopt;
            found = value;
        }
        return found;
    }

    [[nodiscard]] bool isClientGone() const { return clientGone && clientGone(); }
};

} // namespace zevrin
