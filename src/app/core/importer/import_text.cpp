/*
 * Turns the raw bytes of an import file into plain text, and that text into CSV records.
 * readFile() loads the bytes within a size limit, decode() settles the encoding and leaves LF as
 * the sole line break, and records() splits the text in one pass. That order matters: records()
 * takes a CR for ordinary field text, so its input must have gone through decode(). Nothing is
 * kept between calls.
 */
#include "core/importer/import_text.h"

#include "core/importer/cp949_decoder.h"
#include "core/importer/import_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace zevrin {

namespace {

using namespace Qt::StringLiterals;

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy proxy; the conversion to QString runs it, so hasError() means
    // something only afterwards.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// UTF-16 in the given byte order; none for an odd length or an unpaired surrogate, which a
// decoder would silently turn into U+FFFD inside a password.
std::optional<QString> strictUtf16(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char a = in[2 * i];
        const unsigned char b = in[2 * i + 1];
        // The bytes 41 00 give U+0041 in little-endian order and U+4100 in big-endian order.
        out[i] = bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return std::nullopt;
            // Steps over the low half of the pair, which the next turn would otherwise reject as
            // unpaired.
            ++i;
        } else if (c.isLowSurrogate()) {
            return std::nullopt;
        }
    }
    return text;
}

// Columns past the last one any importer reads are dropped as they are read: a line of millions
// of commas must not build millions of empty fields.
void keep(QStringList &record, const QString &field)
{
    if (record.size() < ImportText::kMaxFields)
        record.append(field);
}

} // namespace

QString ImportText::decode(QByteArrayView bytes, Fallback fallback, bool *readAsCp949)
{
    QString text;
    bool cp949 = false;
    // The bytes FF and FE never occur in valid UTF-8, so testing for these marks first cannot
    // misread a UTF-8 file. A marked file that fails its own encoding is refused, whatever the
    // fallback.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const auto utf16 = strictUtf16(bytes.sliced(2), bytes.startsWith("\xFE\xFF"));
        if (!utf16)
            throw ImportError(ImportFailure::malformedUtf16,
                              u"the file begins as UTF-16 but is not valid UTF-16 text"_s);
        text = *utf16;
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        const auto utf8 = strictUtf8(bytes.sliced(3));
        if (!utf8)
            throw ImportError(ImportFailure::malformedUtf8, u"the file begins as UTF-8 but is not valid UTF-8"_s);
        text = *utf8;
    } else if (const auto utf8 = strictUtf8(bytes)) {
        text = *utf8;
    } else if (fallback == Fallback::cp949) {
        // Reached only when strict UTF-8 fails, so an empty or pure ASCII file is never reported
        // as CP949.
        text = Cp949::decode(bytes);
        cp949 = true;
    } else {
        throw ImportError(ImportFailure::malformedUtf8, u"the file is not UTF-8 text; export it again as UTF-8"_s);
    }
    // Checked on the text so that a NUL byte of UTF-8 or CP949 and a NUL unit of UTF-16 both count.
    if (text.contains(QChar(0)))
        throw ImportError(ImportFailure::nulCharacter,
                          u"the file contains NUL bytes: it is binary data, not a text file"_s);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Pairs go first: replacing lone CRs before them would turn each CR LF into two breaks and add
    // blank records. Breaks inside quoted fields change too.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    if (readAsCp949)
        *readAsCp949 = cp949;
    return text;
}

QByteArray ImportText::readFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw ImportError(ImportFailure::fileUnreadable, u"the file cannot be found"_s);
    const QString tooLarge = u"the file is larger than %1 MiB"_s.arg(maxBytes / (1024 * 1024));
    if (info.size() > maxBytes)
        throw ImportError(ImportFailure::fileTooLarge, tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(ImportFailure::fileUnreadable, u"the file cannot be opened: "_s + file.errorString());
    // A file of exactly maxBytes passes; the one extra byte reveals a file that grew after the
    // size check.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        throw ImportError(ImportFailure::fileTooLarge, tooLarge);
    // A failed read returns empty or short data, which only error() tells apart from a file that
    // really ends there.
    if (file.error() != QFileDevice::NoError)
        throw ImportError(ImportFailure::fileUnreadable, u"the file cannot be read: "_s + file.errorString());
    return bytes;
}

// For example, a,"b ""c""",d gives the fields a, b "c" and d. A blank line gives a record with one
// empty field, and empty text gives no records.
QList<QStringList> ImportText::records(const QString &text, qsizetype maxRecords)
{
    QList<QStringList> result;
    QStringList record;
    QString field;
    bool inQuotes = false;
    bool recordStarted = false;
    const auto tooMany = [maxRecords] {
        return ImportError(ImportFailure::tooManyRows,
                           u"the file has more than %1 rows; split it into smaller files"_s.arg(maxRecords));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field.append(c);
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        // A quote opens a quoted field only while the field is empty; in 5"x it stays as text.
        // Text after a closing quote is appended, so "ab"c gives abc.
        if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
            // Lets a last line of just "" count as a record, though its field is empty.
            recordStarted = true;
        } else if (c == u',') {
            keep(record, field);
            field.clear();
            recordStarted = true;
        } else if (c == u'\n') {
            if (result.size() >= maxRecords)
                throw tooMany();
            keep(record, field);
            result.append(record);
            record.clear();
            field.clear();
            recordStarted = false;
        } else {
            field.append(c);
            recordStarted = true;
        }
    }
    if (inQuotes)
        throw ImportError(ImportFailure::unclosedQuote, u"a quoted field is not closed before the end of the file"_s);
    // The last line needs no line break; a break at the very end starts no record.
    if (recordStarted) {
        // The same limit as in the loop, for a last line without a break: exactly maxRecords
        // records pass, one more throws.
        if (result.size() >= maxRecords)
            throw tooMany();
        keep(record, field);
        result.append(record);
    }
    return result;
}

} // namespace zevrin
