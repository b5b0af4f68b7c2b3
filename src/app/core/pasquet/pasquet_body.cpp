#include "core/pasquet/pasquet_body.h"

#include "core/pasquet/pasquet_request.h"

#include <QStringDecoder>

namespace zevrin {

namespace {
// Deeper nesting has no use in a request of the page and only costs memory and time.
constexpr int kMaxDepth = 16;
} // namespace

std::optional<PasquetBody> PasquetBody::parse(const PasquetRequest &request)
{
    if (request.bodyTooLarge)
        return std::nullopt;
    return parse(request.body);
}

std::optional<PasquetBody> PasquetBody::parse(const QByteArray &bytes)
{
    // A NUL byte is never valid JSON, and some readers would stop at it and accept the front part.
    if (bytes.size() > kMaxBytes || bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json &) {
        if (depth > kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json value =
        nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), limitDepth, /*allow_exceptions=*/false);
    if (tooDeep || value.is_discarded() || !value.is_object())
        return std::nullopt;
    return PasquetBody(std::move(value));
}

QString PasquetBody::str(const char *key) const
{
    const auto found = m_object.find(key);
    if (found == m_object.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get_ref<const std::string &>());
}

bool PasquetBody::hasString(const char *key) const
{
    const auto found = m_object.find(key);
    return found != m_object.end() && found->is_string();
}

} // namespace zevrin
