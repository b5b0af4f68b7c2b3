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
#include <cstdint>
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
        m_end = m_out + m_buffer.size();
    }

    // Output in pieces: the writer fills `first` (unshared, at least 64 bytes) and calls `flush`
    // whenever the next value does not fit; finish() gives the last piece. A value larger than a
    // whole buffer gets a larger one. Whatever buffer the writer still holds when it is dropped is
    // cleared: it may hold part of a decrypted vault.
    JsonByteWriter(QByteArray first, Flush flush) : m_buffer(std::move(first)), m_flush(std::move(flush))
    {
        m_out = m_buffer.data();
        m_end = m_out + m_buffer.size();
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
            // Runs of plain ASCII are the bulk of every vault: four units at a time while they last.
            const char16_t *run = in;
            while (end - run >= 4 && fourPlain(run)) {
                out[0] = char(run[0]);
                out[1] = char(run[1]);
                out[2] = char(run[2]);
                out[3] = char(run[3]);
                out += 4;
                run += 4;
            }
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

    // Whether the four UTF-16 units at `at` are ASCII that needs no escape: no unit at 0x80 or
    // above, none below 0x20, none a quote or a backslash. Tested on all four at once, lane by lane
    // of one 64-bit word (each lane's top bit marks a hit).
    static bool fourPlain(const char16_t *at)
    {
        std::uint64_t units;
        std::memcpy(&units, at, sizeof units);
        constexpr std::uint64_t kLanes = 0x0001000100010001u;
        constexpr std::uint64_t kTops = 0x8000800080008000u;
        if ((units & (kLanes * 0xFF80u)) != 0)
            return false; // non-ASCII; below, every lane is under 0x80, so no borrow crosses lanes
        const auto anyZero = [](std::uint64_t lanes) { return ((lanes - kLanes) & ~lanes & kTops) != 0; };
        const bool control = ((units - kLanes * 0x20u) & ~units & kTops) != 0;
        return !control && !anyZero(units ^ (kLanes * '"')) && !anyZero(units ^ (kLanes * '\\'));
    }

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

    // On every value: only a pointer comparison unless the buffer is full.
    void ensure(qsizetype needed)
    {
        if (m_end - m_out >= needed)
            return;
        makeRoom(needed);
    }

    void makeRoom(qsizetype needed)
    {
        qsizetype used = m_out - m_buffer.data();
        if (m_flush && used > 0) {
            m_buffer = m_flush(std::move(m_buffer), used);
            m_out = m_buffer.data();
            m_end = m_out + m_buffer.size();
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
        m_end = m_buffer.data() + m_buffer.size();
    }

    QByteArray m_buffer;
    char *m_out = nullptr;
    char *m_end = nullptr; // the end of m_buffer's bytes
    Flush m_flush;
};

} // namespace zevrin
