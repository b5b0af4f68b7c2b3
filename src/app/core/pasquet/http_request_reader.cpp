/*
 * Cuts a stream of received bytes into HTTP requests, checking each one strictly and refusing all
 * further input after the first malformed head. Bytes pile up in one buffer: poll() looks for the
 * blank line that ends the head, has parseHead() check and remove it, then waits until the
 * announced body is complete. A finished request stays put until take() fetches it, and bytes
 * after it remain buffered as the start of the next one. The caller therefore alternates feed() or
 * poll() with take(), and reads keepAlive() before the next head is parsed.
 */
#include "core/pasquet/http_request_reader.h"

#include <QList>

namespace zevrin {

namespace {

bool isTokenChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
        return true;
    default:
        return false;
    }
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Visible ASCII, spaces, tabs and bytes above 127 (obsolete text); no control characters.
bool isFieldValue(QByteArrayView text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f)
            return false;
    }
    return true;
}

bool isTarget(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f)
            return false;
    }
    return true;
}

// Digits only, so a sign, a space or an empty value gives nothing. The cap of 18 digits keeps the
// result within a 64-bit qsizetype, so the sum cannot overflow. For "42" the value goes 0, 4, then
// 4 * 10 + 2 = 42.
std::optional<qsizetype> parseLength(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qsizetype value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

HttpRequestReader::State HttpRequestReader::feed(QByteArrayView bytes)
{
    if (m_broken)
        return State::malformed;
    m_buffer.append(bytes);
    return poll();
}

HttpRequestReader::State HttpRequestReader::poll()
{
    if (m_broken)
        return State::malformed;
    if (m_ready)
        return State::ready;
    if (!m_readingBody) {
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (m_buffer.size() > kMaxHeadBytes) {
                m_broken = true;
                return State::malformed;
            }
            return State::needMore;
        }
        // The terminator can arrive in the same chunk that crosses the limit, so the size is
        // checked here too: a headEnd of 16380 gives 16384 and passes, 16381 fails.
        if (headEnd + 4 > kMaxHeadBytes) {
            m_broken = true;
            return State::malformed;
        }
        const State head = parseHead(headEnd);
        // needMore means here that the head was accepted and the body comes next; ready means the
        // body is over the limit and is not waited for.
        if (head != State::needMore)
            return head;
    }
    // Without a body the length is 0, so such a request is ready within this same call.
    if (m_buffer.size() < m_bodyLength)
        return State::needMore;
    m_request.body = m_buffer.first(m_bodyLength);
    m_buffer.remove(0, m_bodyLength);
    m_readingBody = false;
    m_ready = true;
    return State::ready;
}

HttpRequestReader::State HttpRequestReader::parseHead(qsizetype headEnd)
{
    const QByteArray head = m_buffer.first(headEnd);
    m_buffer.remove(0, headEnd + 4);
    m_request = PasquetRequest{};
    m_bodyLength = 0;

    const QList<QByteArray> lines = head.split('\n');
    auto fail = [this] {
        m_broken = true;
        return State::malformed;
    };
    // Every line must end in CR LF; a bare LF could hide a header from one reader and not another.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines.at(i).endsWith('\r'))
            return fail();
    }
    if (lines.size() > kMaxHeaders + 1)
        return fail();

    // With no headers the request line is also the last line, and its CR was already cut off with
    // the terminator.
    const QByteArray requestLine = lines.first().endsWith('\r') ? lines.first().chopped(1) : lines.first();
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !isToken(parts.at(0)) || !isTarget(parts.at(1)))
        return fail();
    const QByteArray &version = parts.at(2);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return fail();
    m_request.method = parts.at(0);
    const QByteArray &target = parts.at(1);
    const qsizetype query = target.indexOf('?');
    m_request.path = query < 0 ? target : target.first(query);

    std::optional<qsizetype> contentLength;
    QByteArray connection;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return fail();
        const QByteArray name = line.first(colon).toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed();
        // No whitespace before the colon, no folded lines, no control characters.
        if (!isToken(name) || !isFieldValue(value))
            return fail();
        if (name == "transfer-encoding")
            return fail();
        if (name == "content-length") {
            const std::optional<qsizetype> length = parseLength(value);
            // A repeated length is accepted only when it agrees with the first; 5 and then 6 would
            // leave the end of the body open to two readings.
            if (!length || (contentLength && *contentLength != *length))
                return fail();
            contentLength = length;
        }
        if (name == "connection")
            connection = value.toLower();
        m_request.headers.append({name, value});
    }

    // The versions have opposite defaults: 1.0 closes unless asked to stay, 1.1 stays unless asked
    // to close.
    if (version == "HTTP/1.0")
        m_keepAlive = connection == "keep-alive";
    else
        m_keepAlive = connection != "close";

    const qsizetype length = contentLength.value_or(0);
    if (length > kMaxBodyBytes) {
        // Nothing of it is read: the answer goes out and the connection closes.
        m_request.bodyTooLarge = true;
        m_keepAlive = false;
        // Body bytes that came along with the head must not be taken for the next request.
        m_buffer.clear();
        m_ready = true;
        return State::ready;
    }
    m_bodyLength = length;
    m_readingBody = true;
    return State::needMore;
}

PasquetRequest HttpRequestReader::take()
{
    m_ready = false;
    PasquetRequest request = std::move(m_request);
    m_request = PasquetRequest{};
    return request;
}

} // namespace zevrin
