#include "data/models/vault_json_writer.h"

#include "data/models/enum_names.h"
#include "data/models/timestamp_text.h"
#include "data/models/utf8_text.h"
#include "data/models/vault.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace zevrin {

namespace {

// Byte-level JSON output into a QByteArray that is sized up front and grown rarely. The escaping
// is the JSON serializer's: \" \\ \b \f \n \r \t, \u00xx (lower-case hex) for the other control
// characters, everything else as UTF-8.
class JsonByteWriter
{
public:
    explicit JsonByteWriter(qsizetype reserve)
    {
        m_buffer.resize(std::max<qsizetype>(reserve, 64));
        m_out = m_buffer.data();
    }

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
        const qsizetype used = m_out - m_buffer.data();
        if (m_buffer.size() - used >= needed)
            return;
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
};

void writeAttachments(JsonByteWriter &out, const QList<Attachment> &attachments)
{
    out.character('[');
    bool first = true;
    for (const Attachment &attachment : attachments) {
        out.raw(first ? R"({"id":)" : R"(,{"id":)");
        first = false;
        out.string(attachment.id);
        out.raw(R"(,"fileName":)");
        out.string(attachment.fileName);
        out.raw(R"(,"mime":)");
        out.string(attachment.mime);
        out.raw(R"(,"ext":)");
        out.string(attachment.ext);
        out.raw(R"(,"sizeBytes":)");
        out.integer(attachment.sizeBytes);
        out.raw(R"(,"kind":)");
        out.name(attachment.kind);
        out.character('}');
    }
    out.character(']');
}

void writeHistory(JsonByteWriter &out, const QList<EditRecord> &history)
{
    out.character('[');
    bool first = true;
    for (const EditRecord &record : history) {
        out.raw(first ? R"({"at":)" : R"(,{"at":)");
        first = false;
        out.timestamp(record.at);
        out.raw(R"(,"fields":[)");
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            if (i > 0)
                out.character(',');
            out.string(record.fields[i]);
        }
        out.character(']');
        if (record.oldPassword) {
            out.raw(R"(,"oldPassword":)");
            out.string(*record.oldPassword);
        }
        out.character('}');
    }
    out.character(']');
}

void writeEventDate(JsonByteWriter &out, const std::optional<EventDate> &eventDate)
{
    if (!eventDate) {
        out.raw("null");
        return;
    }
    out.raw(R"({"month":)");
    out.integer(eventDate->month);
    out.raw(R"(,"day":)");
    out.integer(eventDate->day);
    out.raw(R"(,"year":)");
    out.optionalInteger(eventDate->year);
    out.raw(R"(,"kind":)");
    out.name(eventDate->kind);
    out.raw(R"(,"calendar":)");
    out.name(eventDate->calendar);
    out.raw(R"(,"repeatYearly":)");
    out.boolean(eventDate->repeatYearly);
    out.raw(R"(,"preAlarms":[)");
    for (qsizetype i = 0; i < eventDate->preAlarms.size(); ++i) {
        if (i > 0)
            out.character(',');
        out.name(eventDate->preAlarms[i]);
    }
    out.raw("]}");
}

void writeMemo(JsonByteWriter &out, const PasswordEntry &memo)
{
    out.raw(R"({"id":)");
    out.string(memo.id);
    out.raw(R"(,"title":)");
    out.string(memo.title);
    out.raw(R"(,"note":)");
    out.string(memo.note);
    out.raw(R"(,"userId":)");
    out.string(memo.userId);
    out.raw(R"(,"password":)");
    out.string(memo.password);
    out.raw(R"(,"url":)");
    out.string(memo.url);
    out.raw(R"(,"attachments":)");
    writeAttachments(out, memo.attachments);
    out.raw(R"(,"eventDate":)");
    writeEventDate(out, memo.eventDate);
    out.raw(R"(,"ruleYear":)");
    out.optionalInteger(memo.ruleYear);
    out.raw(R"(,"ruleMonth":)");
    out.optionalInteger(memo.ruleMonth);
    out.raw(R"(,"categoryId":)");
    out.optionalString(memo.categoryId);
    out.raw(R"(,"history":)");
    writeHistory(out, memo.history);
    out.raw(R"(,"createdAt":)");
    out.timestamp(memo.createdAt);
    out.raw(R"(,"updatedAt":)");
    out.timestamp(memo.updatedAt);
    out.character('}');
}

void writeArchive(JsonByteWriter &out, const ArchiveEntry &entry)
{
    out.raw(R"({"id":)");
    out.string(entry.id);
    out.raw(R"(,"title":)");
    out.string(entry.title);
    out.raw(R"(,"description":)");
    out.string(entry.description);
    out.raw(R"(,"categoryId":)");
    out.optionalString(entry.categoryId);
    out.raw(R"(,"attachments":)");
    writeAttachments(out, entry.attachments);
    out.raw(R"(,"history":)");
    writeHistory(out, entry.history);
    out.raw(R"(,"createdAt":)");
    out.timestamp(entry.createdAt);
    out.raw(R"(,"updatedAt":)");
    out.timestamp(entry.updatedAt);
    out.character('}');
}

void writeRule(JsonByteWriter &out, const std::optional<PasswordRule> &rule)
{
    if (!rule) {
        out.raw("null");
        return;
    }
    out.raw(R"({"segments":[)");
    bool first = true;
    for (const RuleSegment &segment : rule->segments) {
        out.raw(first ? R"({"type":)" : R"(,{"type":)");
        first = false;
        out.name(segment.type);
        out.raw(R"(,"siteLen":)");
        out.integer(segment.siteLen);
        out.raw(R"(,"siteUpper":)");
        out.boolean(segment.siteUpper);
        out.raw(R"(,"digitMode":)");
        out.name(segment.digitMode);
        out.raw(R"(,"fixedDigits":)");
        out.string(segment.fixedDigits);
        out.raw(R"(,"symbol":)");
        out.string(segment.symbol);
        out.character('}');
    }
    out.raw(R"(],"base":)");
    // The base word stays out of storage unless the user chose to keep it.
    out.string(rule->storeBase ? QStringView(rule->base) : QStringView());
    out.raw(R"(,"storeBase":)");
    out.boolean(rule->storeBase);
    out.raw(R"(,"upperPos":)");
    out.name(rule->upperPos);
    out.raw(R"(,"minLength":)");
    out.integer(rule->minLength);
    out.raw(R"(,"enforceMix":)");
    out.boolean(rule->enforceMix);
    out.character('}');
}

qsizetype textSize(const QList<Attachment> &attachments, const QList<EditRecord> &history)
{
    qsizetype size = 0;
    for (const Attachment &attachment : attachments)
        size += 140 + attachment.id.size() + attachment.fileName.size() + attachment.mime.size();
    for (const EditRecord &record : history)
        size += 60 + record.fields.size() * 12 + (record.oldPassword ? record.oldPassword->size() + 16 : 0);
    return size;
}

// A close estimate of the document size (exact for ASCII texts give or take the fixed parts), so
// the buffer is allocated once in the common case.
qsizetype estimateSize(const Vault &vault)
{
    qsizetype size = 256;
    for (const PasswordEntry &memo : vault.passwords) {
        size += 330 + memo.id.size() + memo.title.size() + memo.note.size() + memo.userId.size() +
                memo.password.size() + memo.url.size() + (memo.eventDate ? 140 : 0) +
                textSize(memo.attachments, memo.history);
    }
    for (const ArchiveEntry &entry : vault.archives)
        size += 200 + entry.id.size() + entry.title.size() + entry.description.size() +
                textSize(entry.attachments, entry.history);
    size += vault.categories.size() * 80;
    return size + size / 8;
}

} // namespace

QByteArray writeVaultJson(const Vault &vault)
{
    JsonByteWriter out(estimateSize(vault));
    out.raw(R"({"schemaVersion":)");
    out.integer(Vault::kSchemaVersion);
    out.raw(R"(,"passwords":[)");
    for (qsizetype i = 0; i < vault.passwords.size(); ++i) {
        if (i > 0)
            out.character(',');
        writeMemo(out, vault.passwords[i]);
    }
    out.raw(R"(],"archives":[)");
    for (qsizetype i = 0; i < vault.archives.size(); ++i) {
        if (i > 0)
            out.character(',');
        writeArchive(out, vault.archives[i]);
    }
    out.raw(R"(],"categories":[)");
    for (qsizetype i = 0; i < vault.categories.size(); ++i) {
        out.raw(i > 0 ? R"(,{"id":)" : R"({"id":)");
        out.string(vault.categories[i].id);
        out.raw(R"(,"name":)");
        out.string(vault.categories[i].name);
        out.character('}');
    }
    out.raw(R"(],"passwordRule":)");
    writeRule(out, vault.passwordRule);
    out.character('}');
    return out.take();
}

} // namespace zevrin
