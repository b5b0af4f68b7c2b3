#pragma once

#include "data/models/enum_names.h"
#include "data/models/timestamp_text.h"
#include "data/models/utf8_text.h"

#include <QByteArray>
#include <QStringView>

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace zevrin {

// Byte-level JSON output into a QByteArray that is sized up front and grown rarely. The escaping
// is the JSON serializer's: \" \\ \b \f \n \r \t, \u00xx (lower-case hex) for the other control
// characters, everything else as UTF-8.
class JsonByteWriter
{
public:
    // Hands over a full piece of output: the buffer and how many of its bytes were written. Gives
    // back the (unshared) buffer to go on in, of the same size or larger.
    using Flush = std::function<QByteArray(QByteArray buffer, qsizetype length)>;

    explicit JsonByteWriter(qsizetype reserve)
    {
        m_buffer.resize(std::max<qsizetype>(reserve, 64));
        m_out = m_buffer.data();
    }

    // Output in pieces: the writer fills `first` (unshared, at least 64 bytes) and calls `flush`
    // whenever the next value does not fit; finish() gives the last piece. A value larger than a
    // whole buffer gets a larger one. Whatever buffer the writer still holds when it is dropped is
    // cleared: it may hold part of a decrypted vault.
    JsonByteWriter(QByteArray first, Flush flush) : m_buffer(std::move(first)), m_flush(std::move(flush))
    {
        m_out = m_buffer.data();
    }

    ~JsonByteWriter()
    {
        if (m_flush && !m_buffer.isEmpty())
            OPENSSL_cleanse(m_buffer.data(), size_t(m_buffer.size()));
    }
    JsonByteWriter(const JsonByteWriter &) = delete;
    JsonByteWriter &operator=(const JsonByteWriter &) = delete;

    // Punctuation and keys, as one literal: writer.raw(R"(,"title":)").
    template <size_t N> void raw(const char (&text)[N]) { raw(std::string_view(text, N - 1)); }
    void raw(std::string_view text)
    {
        ensure(qsizetype(text.size()));
        std::memcpy(m_out, text.data(), text.size());
        m_out += text.size();
    }
    void character(char c)
    {
        ensure(1);
        *m_out++ = c;
    }

    void string(QStringView text)
    {
        // Worst case per UTF-16 unit: a control character as \u00xx (6 bytes).
        ensure(text.size() * 6 + 2);
        char *out = m_out;
        *out++ = '"';
        const char16_t *in = text.utf16();
        const char16_t *const end = in + text.size();
        while (in != end) {
            // Runs of plain ASCII are the bulk of every vault.
            const char16_t *run = in;
            while (run != end && *run < 0x80 && !kNeedsEscape[*run])
                *out++ = char(*run++);
            in = run;
            if (in == end)
                break;
            if (*in < 0x80) {
                out = writeEscape(char(*in++), out);
                continue;
            }
            // Hand the following non-ASCII run to the shared encoder, so both writers agree.
            run = in;
            while (run != end && *run >= 0x80)
                ++run;
            out = utf8Encode(QStringView(in, run - in), out);
            in = run;
        }
        *out++ = '"';
        m_out = out;
    }

    void optionalString(const std::optional<QString> &text)
    {
        if (text)
            string(*text);
        else
            raw("null");
    }

    void integer(qint64 value)
    {
        ensure(24);
        m_out = std::to_chars(m_out, m_out + 24, value).ptr;
    }

    void optionalInteger(const std::optional<int> &value)
    {
        if (value)
            integer(*value);
        else
            raw("null");
    }

    void boolean(bool value)
    {
        if (value)
            raw("true");
        else
            raw("false");
    }

    template <typename Enum> void name(Enum value)
    {
        const std::string_view text = enumName(value);
        ensure(qsizetype(text.size()) + 2);
        *m_out++ = '"';
        std::memcpy(m_out, text.data(), text.size());
        m_out += text.size();
        *m_out++ = '"';
    }

    void timestamp(const Timestamp &value)
    {
        ensure(kTimestampTextMaxLength + 2);
        *m_out++ = '"';
        m_out = writeTimestampText(value, m_out);
        *m_out++ = '"';
    }

    [[nodiscard]] QByteArray take()
    {
        m_buffer.resize(m_out - m_buffer.data());
        m_out = nullptr;
        return std::move(m_buffer);
    }

    // In pieces: the last buffer and the number of its bytes written; the writer is done.
    [[nodiscard]] std::pair<QByteArray, qsizetype> finish()
    {
        const qsizetype length = m_out - m_buffer.data();
        m_out = nullptr;
        return {std::move(m_buffer), length};
    }

private:
    static constexpr std::array<bool, 128> kNeedsEscape = [] {
        std::array<bool, 128> table{};
        for (int c = 0; c < 0x20; ++c)
            table[size_t(c)] = true;
        table['"'] = true;
        table['\\'] = true;
        return table;
    }();

    static char *writeEscape(char c, char *out)
    {
        *out++ = '\\';
        switch (c) {
        case '"':
            *out++ = '"';
            return out;
        case '\\':
            *out++ = '\\';
            return out;
        case '\b':
            *out++ = 'b';
            return out;
        case '\f':
            *out++ = 'f';
            return out;
        case '\n':
            *out++ = 'n';
            return out;
        case '\r':
            *out++ = 'r';
            return out;
        case '\t':
            *out++ = 't';
            return out;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = kHex[(c >> 4) & 0xF];
            *out++ = kHex[c & 0xF];
            return out;
        }
        }
    }

    void ensure(qsizetype needed)
    {
        qsizetype used = m_out - m_buffer.data();
        if (m_buffer.size() - used >= needed)
            return;
        if (m_flush && used > 0) {
            m_buffer = m_flush(std::move(m_buffer), used);
            m_out = m_buffer.data();
            used = 0;
            if (m_buffer.size() >= needed)
                return;
        }
        // Grown by hand rather than by realloc, which would free the old block with the
        // decrypted vault in it: the old block is cleared before it goes back to the allocator.
        QByteArray grown(std::max(m_buffer.size() * 2, used + needed), Qt::Uninitialized);
        std::memcpy(grown.data(), m_buffer.constData(), size_t(used));
        OPENSSL_cleanse(m_buffer.data(), size_t(m_buffer.size()));
        m_buffer = std::move(grown);
        m_out = m_buffer.data() + used;
    }

    QByteArray m_buffer;
    char *m_out = nullptr;
    Flush m_flush;
};

} // namespace zevrin
