#include "core/backup/base64_stream_decoder.h"

#include <array>

namespace zevrin {

namespace {

// The value of each Base64 character, -1 for every other byte ("=" included).
constexpr std::array<qint8, 256> kSextets = [] {
    std::array<qint8, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 26; ++i) {
        table[size_t('A' + i)] = qint8(i);
        table[size_t('a' + i)] = qint8(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table[size_t('0' + i)] = qint8(52 + i);
    table[size_t('+')] = 62;
    table[size_t('/')] = 63;
    return table;
}();

int sextet(char c)
{
    return kSextets[static_cast<unsigned char>(c)];
}

} // namespace

bool Base64StreamDecoder::step(char c, QByteArray &out)
{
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
    return true;
}

bool Base64StreamDecoder::feed(QByteArrayView text, QByteArray &out)
{
    if (m_failed)
        return false;
    const char *chars = text.data();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Finish a group the previous piece began.
    while (i < size && m_count != 0) {
        if (!step(chars[i++], out))
            return false;
    }
    // Whole groups of four plain characters, the bulk of any attachment, decoded in place; a group
    // with padding or a bad character is left to the careful path below.
    if (!m_ended) {
        const qsizetype groups = (size - i) / 4;
        const qsizetype start = out.size();
        out.resize(start + groups * 3);
        char *o = out.data() + start;
        qsizetype done = 0;
        for (; done < groups; ++done) {
            const char *g = chars + i + done * 4;
            const int a = sextet(g[0]);
            const int b = sextet(g[1]);
            const int c = sextet(g[2]);
            const int d = sextet(g[3]);
            if ((a | b | c | d) < 0)
                break;
            const quint32 bits = (quint32(a) << 18) | (quint32(b) << 12) | (quint32(c) << 6) | quint32(d);
            *o++ = char((bits >> 16) & 0xFF);
            *o++ = char((bits >> 8) & 0xFF);
            *o++ = char(bits & 0xFF);
        }
        out.resize(start + done * 3);
        i += done * 4;
    }
    out.reserve(out.size() + (size - i) / 4 * 3 + 3);
    for (; i < size; ++i) {
        if (!step(chars[i], out))
            return false;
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
