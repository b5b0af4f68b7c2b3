/*
 * Encodes in groups of three bytes, carrying the remainder from piece to piece; finish() must come
 * last.
 */
#include "core/backup/base64_stream_encoder.h"

namespace zevrin {

void Base64StreamEncoder::feed(QByteArrayView bytes, QByteArray &out)
{
    if (!m_pending.isEmpty()) {
        // With 1 byte pending and 5 new ones, 2 complete the group and the other 3 are encoded
        // below.
        const qsizetype need = 3 - m_pending.size();
        if (bytes.size() < need) {
            m_pending.append(bytes);
            return;
        }
        m_pending.append(bytes.first(need));
        out.append(m_pending.toBase64());
        m_pending.clear();
        bytes = bytes.sliced(need);
    }
    const qsizetype whole = bytes.size() - bytes.size() % 3;
    if (whole > 0)
        out.append(QByteArray::fromRawData(bytes.data(), whole).toBase64());
    m_pending.append(bytes.sliced(whole));
}

void Base64StreamEncoder::finish(QByteArray &out)
{
    out.append(m_pending.toBase64());
    m_pending.clear();
}

} // namespace zevrin
