/*
 * Turns a Vault into compact JSON by walking its records and appending ready-made pieces of text,
 * with keys, quotes and separators already in the literals, while the values go through
 * JsonByteWriter. writeDocument fixes the order of the top-level keys and calls the helpers for
 * the nested records; both public functions run it, so the one-buffer and the piecewise output
 * hold the same document. The key order has to match the records' toJson(), so a key that is
 * added, renamed or moved must change in both places, and in VaultRecordReader.
 */
#include "data/models/vault_json_writer.h"

#include "data/models/json_byte_writer.h"
#include "data/models/vault.h"

namespace zevrin {

namespace {

// The comma travels with the opening of each object after the first, so an empty list gives [] and
// two entries give [{...},{...}] with no trailing comma.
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
        // Without an old password the key is left out altogether, unlike an absent event date or
        // rule, which is written as null. An old password that is set but empty still gets its
        // key, so the two cases look different in the document.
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
    // The caller has already written the key, so an unset date still needs a value after it;
    // returning without one would break the JSON.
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
    // Written even for an empty list: VaultRecordReader takes a missing key for an older memo and
    // looks for imageIds instead.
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
    // With an empty base, false here says that the word may have been held back, while true says
    // that there was none.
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

// Counts UTF-16 units, not bytes, and folds keys, punctuation and short values into the constants:
// an attachment with a 36-character id, a 9-character file name and the type image/png adds 140 +
// 36 + 9 + 9 = 194. Each edited field counts 12, for its name, quotes and comma.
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
    // An eighth on top leaves room for escapes and for texts that need more than one byte per
    // unit. An empty vault comes to 256 + 256 / 8 = 288. The password rule has no term of its own,
    // so it has to fit into the fixed 256 and this margin for the estimate to hold.
    return size + size / 8;
}

void writeDocument(JsonByteWriter &out, const Vault &vault)
{
    out.raw(R"({"schemaVersion":)");
    // The version is the program's constant and is not kept in the Vault, so a document read from
    // an older version is written back as the current one.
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
}

} // namespace

QByteArray writeVaultJson(const Vault &vault)
{
    JsonByteWriter out(estimateSize(vault));
    writeDocument(out, vault);
    return out.take();
}

// estimateSize plays no part here, since the caller brings the buffer. The end is reached through
// finish() and not take(), because the last buffer may be only partly filled and its used length
// has to be returned with it.
std::pair<QByteArray, qsizetype> writeVaultJson(const Vault &vault, QByteArray first, JsonByteWriter::Flush flush)
{
    JsonByteWriter out(std::move(first), std::move(flush));
    writeDocument(out, vault);
    return out.finish();
}

} // namespace zevrin
