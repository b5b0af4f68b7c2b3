#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace zevrin {

struct PasquetRequest;

// A request body as the browser API reads it: a JSON object in strict UTF-8 of at most
// 65,536 bytes. Anything else counts as absent.
class PasquetBody
{
public:
    static constexpr qsizetype kMaxBytes = 65536;

    [[nodiscard]] static std::optional<PasquetBody> parse(const PasquetRequest &request);
    [[nodiscard]] static std::optional<PasquetBody> parse(const QByteArray &bytes);

    // The member's value when it is a JSON string; the empty string otherwise.
    [[nodiscard]] QString str(const char *key) const;
    // True when the member exists and is a JSON string.
    [[nodiscard]] bool hasString(const char *key) const;

private:
    explicit PasquetBody(nlohmann::json object) : m_object(std::move(object)) {}
    nlohmann::json m_object;
};

} // namespace zevrin
