/*
 * Describes an HTTP answer as plain data, with factories for the usual shapes. The JSON ones all
 * end in jsonBytes(), which sets the content type; empty() sets no header at all. Content-Length
 * and Connection are not stored here but added when the answer is serialised.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include <nlohmann/json.hpp>

#include <utility>

namespace zevrin {

// One HTTP answer before it is put on the wire: status, headers in their order, body.
struct PasquetResponse
{
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    [[nodiscard]] static PasquetResponse empty(int status) { return PasquetResponse{status, {}, {}}; }
    // Compact JSON in UTF-8.
    [[nodiscard]] static PasquetResponse json(int status, const nlohmann::ordered_json &value)
    {
        // Invalid UTF-8 in a string is replaced by U+FFFD; the library's default would throw
        // instead and cost the whole answer.
        const std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return jsonBytes(status, QByteArray(text.data(), qsizetype(text.size())));
    }
    // `body` is JSON already.
    [[nodiscard]] static PasquetResponse jsonBytes(int status, QByteArray body)
    {
        return PasquetResponse{
            status, {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}}, std::move(body)};
    }
    [[nodiscard]] static PasquetResponse bad() { return json(400, {{"error", "invalid"}}); }
    [[nodiscard]] static PasquetResponse notFound() { return json(404, {{"error", "notFound"}}); }

    [[nodiscard]] QByteArray header(QByteArrayView name) const
    {
        // The first match wins, and a missing header gives the same empty result as one with an
        // empty value.
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

} // namespace zevrin
