#pragma once

#include "core/pasquet/pasquet_request.h"

#include <QByteArray>

#include <optional>

namespace zevrin {

// Reads HTTP/1.1 requests from a byte stream, strictly: CRLF line ends, token characters in
// methods and header names, one Content-Length, no transfer codings. A body longer than the
// limit is never buffered: the request is handed over as soon as its head is read, marked as too
// large, and the connection has to close after the answer.
class HttpRequestReader
{
public:
    static constexpr qsizetype kMaxHeadBytes = 16 * 1024;
    static constexpr int kMaxHeaders = 64;
    static constexpr qsizetype kMaxBodyBytes = 65536;

    enum class State
    {
        needMore,  // feed more bytes
        ready,     // take() gives the next request
        malformed, // answer 400 and close
    };

    // Adds received bytes; returns the state after them.
    State feed(QByteArrayView bytes);
    // The state for what is buffered, without new bytes (after a request was taken).
    State poll();
    // The request read last; call only in state ready.
    [[nodiscard]] PasquetRequest take();
    // The connection may carry another request after this one's answer.
    [[nodiscard]] bool keepAlive() const { return m_keepAlive; }
    // Bytes received since the last request was taken, or since the start.
    [[nodiscard]] bool hasPartialRequest() const { return !m_buffer.isEmpty() || m_readingBody; }

private:
    State parseHead(qsizetype headEnd);

    QByteArray m_buffer;
    PasquetRequest m_request;
    bool m_readingBody = false;
    qsizetype m_bodyLength = 0;
    bool m_keepAlive = true;
    bool m_ready = false;
    bool m_broken = false;
};

} // namespace zevrin
