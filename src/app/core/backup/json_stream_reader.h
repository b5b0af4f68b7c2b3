#pragma once

#include "core/backup/byte_source.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace zevrin {

// Reads one JSON text from a byte source without holding it: object members are visited one by
// one, small values are captured as raw JSON text, large strings are streamed in pieces. Every
// byte passed over is checked (strict JSON grammar, strict UTF-8, nesting at most kMaxDepth), so a
// text that was walked to its end without JsonSyntaxError is well-formed.
class JsonStreamReader
{
public:
    enum class Kind
    {
        object,
        array,
        string,
        number,
        literal
    };
    static constexpr int kMaxDepth = 256;

    explicit JsonStreamReader(ByteSource &source);

    // The kind of the next value (after white space). Throws JsonSyntaxError at the end or at a
    // byte that cannot start a value.
    [[nodiscard]] Kind peekKind();
    // Consumes "{".
    void beginObject();
    // Moves to the next member of the object begun last: gives its (unescaped) name and leaves the
    // reader before its value; false once the closing "}" is consumed. Names longer than
    // `maxKeyBytes` come back cut, so they never match a short name.
    [[nodiscard]] bool nextMember(QByteArray &key, qsizetype maxKeyBytes = 256);
    // The raw text of the next value, or none when it is longer than `cap` (it is consumed anyway).
    [[nodiscard]] std::optional<QByteArray> readRaw(qsizetype cap);
    void skipValue();
    // Streaming of a string value: beginString() consumes the opening quote, then
    // readStringPart() gives the unescaped UTF-8 bytes in pieces and 0 once the closing quote is
    // consumed. `max` must be at least 8.
    void beginString();
    [[nodiscard]] qsizetype readStringPart(char *buffer, qsizetype max);
    // Continues an object this reader began inside, after the value of one of its members: the
    // members left follow through nextMember() as usual.
    void resumeObject();
    // Only white space may follow.
    void expectEnd();
    // Bytes consumed so far (after a peekKind(): the offset of the value's first byte).
    [[nodiscard]] qint64 offset() const { return m_consumed; }

private:
    [[nodiscard]] int peek();
    int take();
    void expect(char c);
    void skipWhitespace();
    void value(int depth);
    void string();
    void number();
    void literal(const char *word);
    [[noreturn]] void fail(const char *what) const;

    ByteSource &m_source;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    qint64 m_consumed = 0;
    // Raw capture of the value being read (readRaw); stops growing past the cap.
    QByteArray *m_capture = nullptr;
    qsizetype m_captureCap = 0;
    bool m_captureOverflow = false;
    // Per object opened with beginObject(): whether its first member is still to come.
    std::vector<bool> m_firstMember;
};

} // namespace zevrin
