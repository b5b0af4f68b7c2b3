/*
 * Walks JSON text pulled from a byte source through one 64 KiB buffer, checking the grammar on the
 * way. peek() shows the next byte and refills the buffer, take() consumes it; only white space and
 * plain runs inside strings advance the position directly. A caller visits an object with
 * beginObject() and nextMember(), and must consume each value before asking for the next member.
 * value() instead walks a whole value recursively, for readRaw() and skipValue(). Errors leave
 * through fail() as exceptions.
 */
#include "core/backup/json_stream_reader.h"

#include "core/backup/json_syntax_error.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zevrin {

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;

bool isWhitespace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes one to four bytes at out[n] and advances n, so the caller must have room for four.
// U+20AC, for example, becomes E2 82 AC.
void appendUtf8(char *out, qsizetype &n, char32_t cp)
{
    if (cp < 0x80) {
        out[n++] = char(cp);
    } else if (cp < 0x800) {
        out[n++] = char(0xC0 | (cp >> 6));
        out[n++] = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out[n++] = char(0xE0 | (cp >> 12));
        out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        out[n++] = char(0x80 | (cp & 0x3F));
    } else {
        out[n++] = char(0xF0 | (cp >> 18));
        out[n++] = char(0x80 | ((cp >> 12) & 0x3F));
        out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        out[n++] = char(0x80 | (cp & 0x3F));
    }
}

} // namespace

JsonStreamReader::JsonStreamReader(ByteSource &source) : m_source(source) {}

void JsonStreamReader::fail(const char *what) const
{
    // The offset counts consumed bytes: a byte refused after peek() is reported at its own place,
    // one refused after take() one further.
    throw JsonSyntaxError(std::string("Malformed JSON at byte ") + std::to_string(m_consumed) + ": " + what);
}

int JsonStreamReader::peek()
{
    if (m_pos == m_buffer.size()) {
        if (m_atEnd)
            return -1;
        m_buffer.resize(kBufferSize);
        const qsizetype n = m_source.read(m_buffer.data(), kBufferSize);
        m_buffer.resize(n);
        m_pos = 0;
        // A short read is fine; only 0 bytes means the end, which is remembered so that the source
        // is not read again.
        if (n == 0) {
            m_atEnd = true;
            return -1;
        }
    }
    // The unsigned cast keeps bytes from 0x80 up apart from the -1 that stands for the end.
    return static_cast<unsigned char>(m_buffer.at(m_pos));
}

int JsonStreamReader::take()
{
    const int c = peek();
    if (c < 0)
        fail("unexpected end");
    ++m_pos;
    ++m_consumed;
    // Past the cap bytes are still consumed, just no longer kept.
    if (m_capture && !m_captureOverflow) {
        if (m_capture->size() < m_captureCap)
            m_capture->append(char(c));
        else
            m_captureOverflow = true;
    }
    return c;
}

void JsonStreamReader::expect(char c)
{
    if (take() != static_cast<unsigned char>(c))
        fail("unexpected character");
}

void JsonStreamReader::skipWhitespace()
{
    // White space does not go through take(), so a capture leaves it out: "[1, 2]" is kept as
    // "[1,2]". At the end peek() gives -1, which stops the loop.
    while (isWhitespace(peek())) {
        ++m_pos;
        ++m_consumed;
    }
}

JsonStreamReader::Kind JsonStreamReader::peekKind()
{
    skipWhitespace();
    switch (peek()) {
    case '{':
        return Kind::object;
    case '[':
        return Kind::array;
    case '"':
        return Kind::string;
    case 't':
    case 'f':
    case 'n':
        return Kind::literal;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return Kind::number;
    case -1:
        fail("unexpected end");
    default:
        fail("unexpected character");
    }
}

void JsonStreamReader::beginObject()
{
    skipWhitespace();
    expect('{');
    m_firstMember.push_back(true);
    if (m_firstMember.size() > kMaxDepth)
        fail("nested too deeply");
}

void JsonStreamReader::resumeObject()
{
    // False because a member was already read: nextMember() then demands a comma before the next
    // one.
    m_firstMember.push_back(false);
    if (m_firstMember.size() > kMaxDepth)
        fail("nested too deeply");
}

bool JsonStreamReader::nextMember(QByteArray &key, qsizetype maxKeyBytes)
{
    if (m_firstMember.empty())
        throw std::logic_error("nextMember outside an object");
    skipWhitespace();
    if (peek() == '}') {
        take();
        m_firstMember.pop_back();
        return false;
    }
    // A comma is due before each member but the first. A name must follow it, so {"a":1,} is
    // refused below.
    if (!m_firstMember.back()) {
        expect(',');
        skipWhitespace();
    }
    m_firstMember.back() = false;
    if (peek() != '"')
        fail("expected a member name");
    beginString();
    key.clear();
    char part[256];
    for (qsizetype n; (n = readStringPart(part, sizeof part)) > 0;) {
        // At most maxKeyBytes + 1 bytes are kept; the rest of a longer name is still read and
        // checked, which brings the reader to the colon.
        if (key.size() < maxKeyBytes)
            key.append(part, std::min(n, maxKeyBytes - key.size() + 1));
    }
    skipWhitespace();
    expect(':');
    skipWhitespace();
    return true;
}

std::optional<QByteArray> JsonStreamReader::readRaw(qsizetype cap)
{
    skipWhitespace();
    QByteArray raw;
    m_capture = &raw;
    m_captureCap = cap;
    m_captureOverflow = false;
    try {
        // Objects opened with beginObject() count toward the depth: inside two of them the walk
        // starts at 2.
        value(static_cast<int>(m_firstMember.size()));
    } catch (...) {
        // m_capture points at a local, so it must be cleared before the exception leaves; a later
        // take() would otherwise write through a dangling pointer.
        m_capture = nullptr;
        throw;
    }
    m_capture = nullptr;
    if (m_captureOverflow)
        return std::nullopt;
    return raw;
}

void JsonStreamReader::skipValue()
{
    skipWhitespace();
    value(static_cast<int>(m_firstMember.size()));
}

void JsonStreamReader::value(int depth)
{
    // The limit also bounds the recursion, so deep nesting ends in an exception and not in an
    // exhausted stack.
    if (depth > kMaxDepth)
        fail("nested too deeply");
    skipWhitespace();
    switch (peekKind()) {
    case Kind::object: {
        take();
        skipWhitespace();
        if (peek() == '}') {
            take();
            return;
        }
        for (;;) {
            skipWhitespace();
            if (peek() != '"')
                fail("expected a member name");
            string();
            skipWhitespace();
            expect(':');
            value(depth + 1);
            skipWhitespace();
            const int c = take();
            if (c == '}')
                return;
            if (c != ',')
                fail("expected ',' or '}'");
        }
    }
    case Kind::array: {
        take();
        skipWhitespace();
        if (peek() == ']') {
            take();
            return;
        }
        for (;;) {
            value(depth + 1);
            skipWhitespace();
            const int c = take();
            if (c == ']')
                return;
            if (c != ',')
                fail("expected ',' or ']'");
        }
    }
    case Kind::string:
        string();
        return;
    case Kind::number:
        number();
        return;
    case Kind::literal:
        // Only the first letter has been seen here; literal() checks the whole word, so "nul1"
        // fails at its last character.
        literal(peek() == 't' ? "true" : peek() == 'f' ? "false" : "null");
        return;
    }
}

void JsonStreamReader::string()
{
    beginString();
    char scratch[256];
    // The text is thrown away, but reading it still checks its escapes and UTF-8.
    while (readStringPart(scratch, sizeof scratch) > 0) {
    }
}

void JsonStreamReader::number()
{
    auto digits = [this] {
        if (peek() < '0' || peek() > '9')
            fail("expected a digit");
        while (peek() >= '0' && peek() <= '9')
            take();
    };
    if (peek() == '-')
        take();
    // A leading zero stands alone: in "012" the number ends after the 0, and whatever reads next
    // refuses the 1.
    if (peek() == '0')
        take();
    else
        digits();
    if (peek() == '.') {
        take();
        digits();
    }
    if (peek() == 'e' || peek() == 'E') {
        take();
        if (peek() == '+' || peek() == '-')
            take();
        digits();
    }
}

void JsonStreamReader::literal(const char *word)
{
    for (const char *c = word; *c; ++c)
        expect(*c);
}

void JsonStreamReader::beginString()
{
    skipWhitespace();
    expect('"');
}

qsizetype JsonStreamReader::readStringPart(char *buffer, qsizetype max)
{
    qsizetype n = 0;
    // One escape or character writes up to four bytes, so the loop stops when fewer are free, and
    // no character is split between two pieces. A `max` below 4 would return 0 at once, which
    // callers take for the end of the string.
    while (n + 4 <= max) {
        const int c = peek();
        if (c < 0)
            fail("unterminated string");
        if (c == '"') {
            if (n > 0)
                return n; // the quote ends the string on the next call
            take();
            return 0;
        }
        if (c < 0x20)
            fail("control character in a string");
        // Not while capturing: the run bypasses take(), so its bytes would be absent from the
        // captured text.
        if (c < 0x80 && c != '\\' && !m_capture) {
            // A run of plain ASCII, the whole of a Base64 attachment, copied straight from the buffer.
            const char *from = m_buffer.constData() + m_pos;
            // Bounded by both the free output and the buffered bytes. The byte just peeked passes
            // the tests below, so the run is at least one byte long and the loop advances.
            const qsizetype limit = std::min(max - n, m_buffer.size() - m_pos);
            qsizetype run = 0;
            while (run < limit) {
                const auto b = static_cast<unsigned char>(from[run]);
                if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\')
                    break;
                ++run;
            }
            std::memcpy(buffer + n, from, size_t(run));
            n += run;
            m_pos += run;
            m_consumed += run;
            continue;
        }
        if (c == '\\') {
            take();
            const int e = take();
            switch (e) {
            case '"':
            case '\\':
            case '/':
                buffer[n++] = char(e);
                break;
            case 'b':
                buffer[n++] = '\b';
                break;
            case 'f':
                buffer[n++] = '\f';
                break;
            case 'n':
                buffer[n++] = '\n';
                break;
            case 'r':
                buffer[n++] = '\r';
                break;
            case 't':
                buffer[n++] = '\t';
                break;
            case 'u': {
                auto unit = [this] {
                    int v = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int h = hexValue(take());
                        if (h < 0)
                            fail("bad \\u escape");
                        v = v * 16 + h;
                    }
                    return v;
                };
                char32_t cp = char32_t(unit());
                // A low surrogate may not come first; a high one must be followed at once by a
                // second escape holding the low one.
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    fail("lone surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    expect('\\');
                    expect('u');
                    const int low = unit();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail("lone surrogate");
                    // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + char32_t(low - 0xDC00);
                }
                appendUtf8(buffer, n, cp);
                break;
            }
            default:
                fail("bad escape");
            }
            continue;
        }
        if (c < 0x80) {
            buffer[n++] = char(take());
            continue;
        }
        // A multi-byte character, copied as it stands once each byte is checked: well-formed
        // sequences only (no overlong forms, no surrogates, nothing above U+10FFFF).
        take();
        // 80 to BF only continue a character, C0 and C1 could only begin overlong forms, and F5
        // and up lie beyond the last code point.
        if (c < 0xC2 || c > 0xF4)
            fail("malformed UTF-8");
        buffer[n++] = char(c);
        const int count = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        // The narrowed range holds for the second byte only: after E0 or F0 lower values would be
        // overlong, after ED higher ones would be surrogates, and after F4 they would pass
        // U+10FFFF. Later bytes take the full 80 to BF.
        int low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        int high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        for (int i = 0; i < count; ++i) {
            const int next = take();
            if (next < low || next > high)
                fail("malformed UTF-8");
            buffer[n++] = char(next);
            low = 0x80;
            high = 0xBF;
        }
    }
    // The buffer is as good as full and the closing quote is still to come; the next call goes on
    // from here.
    return n;
}

void JsonStreamReader::expectEnd()
{
    skipWhitespace();
    // peek() refills the buffer if needed, so a stray byte that only arrives with a later read is
    // refused too.
    if (peek() >= 0)
        fail("data after the JSON text");
}

} // namespace zevrin
