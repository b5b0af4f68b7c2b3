#pragma once

#include "core/pasquet/pasquet_request.h"
#include "core/pasquet/pasquet_response.h"

#include <QByteArray>

#include <QCoroTask>

#include <functional>

namespace zevrin {

class PasquetApi;

// The page, its script and style sheet as served.
struct PasquetAssets
{
    QByteArray page; // holds the "%TOKEN%" placeholder
    QByteArray script;
    QByteArray style;
};

// Answers one request of the browser access: the host check, the page and its assets, and the
// API; every answer, errors included, carries the browser security headers.
class PasquetRequestHandler
{
public:
    // `token` gives the page token in force (empty while stopped).
    PasquetRequestHandler(const PasquetAssets &assets, PasquetApi &api, std::function<QByteArray()> token);

    // Never throws: a failure while handling becomes a 500.
    [[nodiscard]] QCoro::Task<PasquetResponse> safeHandle(PasquetRequest request);
    [[nodiscard]] QCoro::Task<PasquetResponse> handle(PasquetRequest request);

    // Puts the security headers, in their fixed order, in front of the response's own headers.
    [[nodiscard]] static PasquetResponse secured(PasquetResponse response);

private:
    const PasquetAssets &m_assets;
    PasquetApi &m_api;
    std::function<QByteArray()> m_token;
};

} // namespace zevrin
