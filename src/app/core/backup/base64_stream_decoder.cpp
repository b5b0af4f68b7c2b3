#include "core/backup/base64_stream_decoder.h"

namespace zevrin {

namespace {

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

bool Base64StreamDecoder::feed(QByteArrayView text, QByteArray &out)
{
    if (m_failed)
        return false;
    out.reserve(out.size() + text.size() / 4 * 3 + 3);
    for (const char c : text) {
        if (m_ended) {
            m_failed = true;
            return false;
        }
        if (c == '=') {
            // Only the last one or two characters of a group may be padding.
            if (m_count < 2) {
                m_failed = true;
                return false;
            }
            ++m_padding;
            m_bits <<= 6;
        } else {
            const int v = sextet(c);
            if (v < 0 || m_padding > 0) {
                m_failed = true;
                return false;
            }
            m_bits = (m_bits << 6) | quint32(v);
        }
        if (++m_count == 4) {
            out.append(char((m_bits >> 16) & 0xFF));
            if (m_padding < 2)
                out.append(char((m_bits >> 8) & 0xFF));
            if (m_padding < 1)
                out.append(char(m_bits & 0xFF));
            m_ended = m_padding > 0;
            m_bits = 0;
            m_count = 0;
            m_padding = 0;
        }
    }
    return true;
}

bool Base64StreamDecoder::finish()
{
    if (m_count != 0)
        m_failed = true;
    return !m_failed;
}

} // namespace zevrin
