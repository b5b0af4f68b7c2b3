// The browser access's parsers of outside bytes: the HTTP request reader (fed in pieces, the way
// a socket delivers them), the route matcher, the JSON body reader and the host and site checks.
#include "core/pasquet/http_request_reader.h"
#include "core/pasquet/pasquet_body.h"
#include "core/pasquet/pasquet_route.h"
#include "core/pasquet/pasquet_security.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace zevrin;

namespace {

void inspect(const PasquetRequest &request)
{
    (void)PasquetSecurity::isAllowedHost(request.header("host"));
    const PasquetRoute route = PasquetRoute::match(request.method, request.path);
    (void)route;
    const auto body = PasquetBody::parse(request);
    if (!body)
        return;
    (void)PasquetSecurity::isSafeSiteUrl(body->str("url"));
    (void)body->str("title");
    (void)body->hasString("password");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first byte picks the size of the pieces, so splits inside the head and body get tried.
    const qsizetype piece = bytes.isEmpty() ? 1 : 1 + static_cast<unsigned char>(bytes.front()) % 64;
    HttpRequestReader reader;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        HttpRequestReader::State state =
            reader.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        while (state == HttpRequestReader::State::ready) {
            const PasquetRequest request = reader.take();
            inspect(request);
            if (!reader.keepAlive())
                return 0;
            state = reader.poll();
        }
        if (state == HttpRequestReader::State::malformed)
            return 0;
    }
    // The body parser on its own, on the whole input.
    (void)PasquetBody::parse(bytes);
    return 0;
}
