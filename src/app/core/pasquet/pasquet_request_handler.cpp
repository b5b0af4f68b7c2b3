/*
 * Turns one request into one answer, with the host checked before any path is looked at.
 * safeHandle() is the outer entry: it awaits handle(), turns an exception into a 500 and passes
 * either result through secured(), so an answer taken straight from handle() lacks the security
 * headers. handle() serves the page and its assets from memory and gives paths under /api/ to the
 * API together with the token in force at that moment.
 */
#include "core/pasquet/pasquet_request_handler.h"

#include "base/log_categories.h"
#include "core/pasquet/pasquet_api.h"
#include "core/pasquet/pasquet_security.h"

#include <exception>

namespace zevrin {

namespace {

PasquetResponse text(const QByteArray &contentType, QByteArray body)
{
    return PasquetResponse{200, {{QByteArrayLiteral("Content-Type"), contentType}}, std::move(body)};
}

} // namespace

// The assets and the API are kept by reference, so both must outlive this handler and any request
// it is still working on.
PasquetRequestHandler::PasquetRequestHandler(const PasquetAssets &assets, PasquetApi &api,
                                             std::function<QByteArray()> token)
    : m_assets(assets), m_api(api), m_token(std::move(token))
{}

PasquetResponse PasquetRequestHandler::secured(PasquetResponse response)
{
    QList<std::pair<QByteArray, QByteArray>> headers{
        {"Content-Security-Policy",
         "default-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'self'; object-src 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
        {"X-Frame-Options", "DENY"},
    };
    // Headers are joined, not merged: a response that sets one of the names above itself would
    // carry it twice.
    headers.append(response.headers);
    response.headers = std::move(headers);
    return response;
}

QCoro::Task<PasquetResponse> PasquetRequestHandler::safeHandle(PasquetRequest request)
{
    PasquetResponse response;
    try {
        // The request moves into the handling coroutine, which owns it across every suspension.
        auto handling = handle(std::move(request));
        response = co_await std::move(handling);
    } catch (const std::exception &error) {
        qCWarning(lcPasquet) << "request failed:" << error.what();
        response = PasquetResponse::empty(500);
    } catch (...) {
        qCWarning(lcPasquet) << "request failed with an unknown error";
        response = PasquetResponse::empty(500);
    }
    // Outside the try block, so the 500 answers get the security headers as well.
    co_return secured(std::move(response));
}

QCoro::Task<PasquetResponse> PasquetRequestHandler::handle(PasquetRequest request)
{
    // Cross-origin preflights are refused outright, and so is any host name but our own.
    if (!PasquetSecurity::isAllowedHost(request.header("host")) || request.method == "OPTIONS")
        co_return PasquetResponse::empty(403);

    if (request.method == "GET") {
        const QByteArray &path = request.path;
        if (path == "/ping")
            co_return PasquetResponse::json(200, {{"app", "zevrin"}, {"service", "pasquet"}});
        if (path == "/")
            co_return PasquetResponse{302, {{QByteArrayLiteral("location"), QByteArrayLiteral("/pasquet")}}, {}};
        if (path == "/pasquet") {
            // The copy shares its bytes until replace() writes to it, so the placeholder stays in
            // m_assets.page for the next request.
            QByteArray page = m_assets.page;
            page.replace("%TOKEN%", m_token());
            co_return text(QByteArrayLiteral("text/html; charset=utf-8"), std::move(page));
        }
        if (path == "/pasquet/app.js")
            co_return text(QByteArrayLiteral("application/javascript"), m_assets.script);
        if (path == "/pasquet/style.css")
            co_return text(QByteArrayLiteral("text/css"), m_assets.style);
    }
    // Every method gets here, including a GET that matched none of the paths above; telling
    // methods apart is left to the API.
    if (request.path.startsWith("/api/")) {
        auto answering = m_api.handle(std::move(request), m_token());
        PasquetResponse answer = co_await std::move(answering);
        co_return answer;
    }
    co_return PasquetResponse::empty(404);
}

} // namespace zevrin
