/*
 * Builds the program's records from vault JSON, asking the Source type how to look into a value,
 * so that one set of defaults and required keys serves both the nlohmann tree and simdjson.
 * vault() is the top: it passes the other functions to recordList and optionalRecord, and the
 * records below it do the same down to attachments and history entries. Each function wraps its
 * value in a Reader with the record's name and key table, then picks required, defaulted or
 * optional access per key. Older memo layouts are turned into the present fields on the way in.
 */
#pragma once

#include "data/models/archive_entry.h"
#include "data/models/attachment.h"
#include "data/models/edit_record.h"
#include "data/models/event_date.h"
#include "data/models/json_object_reader.h"
#include "data/models/memo_category.h"
#include "data/models/password_entry.h"
#include "data/models/password_rule.h"
#include "data/models/vault.h"

namespace zevrin {

// The reading rules of every record of the vault document, written once for any JSON source (see
// JsonObjectReader): the records' fromJson read an nlohmann tree, Vault::fromJsonBytes a faster DOM.
template <typename Source> struct VaultRecordReader
{
    using Value = typename Source::Value;
    using Reader = JsonObjectReader<Source>;

    // Every key each record reads, in the order the readers below ask for them.
    static constexpr std::array<std::string_view, 6> kAttachmentKeys{"id",  "fileName",  "mime",
                                                                     "ext", "sizeBytes", "kind"};
    static constexpr std::array<std::string_view, 3> kEditRecordKeys{"at", "fields", "oldPassword"};
    static constexpr std::array<std::string_view, 2> kMemoCategoryKeys{"id", "name"};
    static constexpr std::array<std::string_view, 7> kEventDateKeys{"month",    "day",          "year",     "kind",
                                                                    "calendar", "repeatYearly", "preAlarms"};
    static constexpr std::array<std::string_view, 6> kRuleSegmentKeys{"type",      "siteLen",     "siteUpper",
                                                                      "digitMode", "fixedDigits", "symbol"};
    static constexpr std::array<std::string_view, 6> kPasswordRuleKeys{"segments", "base",      "storeBase",
                                                                       "upperPos", "minLength", "enforceMix"};
    // Holds the older keys too (imageIds, eventMonth, eventDay, eventYear), which passwordEntry
    // reads but writeMemo does not write. The count is part of the type: too many names fail to
    // compile, while too few leave empty names at the end, so change it along with the list.
    static constexpr std::array<std::string_view, 18> kPasswordEntryKeys{
        "id",          "title",     "note",       "userId",     "password",  "url",
        "attachments", "imageIds",  "eventDate",  "eventMonth", "eventDay",  "eventYear",
        "ruleYear",    "ruleMonth", "categoryId", "history",    "createdAt", "updatedAt"};
    static constexpr std::array<std::string_view, 8> kArchiveEntryKeys{
        "id", "title", "description", "categoryId", "attachments", "history", "createdAt", "updatedAt"};
    static constexpr std::array<std::string_view, 4> kVaultKeys{"passwords", "archives", "categories", "passwordRule"};

    // The types the program attaches (see FileRules), and the names of the fields a history entry
    // can list (see PasswordEntry::diffFields): each record shares one copy of these.
    static constexpr std::array<std::string_view, 6> kCommonMimes{"image/jpeg",          "image/png",
                                                                  "application/pdf",     "application/zip",
                                                                  "application/vnd.rar", "application/octet-stream"};
    static constexpr std::array<std::string_view, 6> kCommonExts{"jpg", "jpeg", "png", "pdf", "zip", "rar"};
    static constexpr std::array<std::string_view, 8> kEditedFields{"title", "site",        "userId", "password",
                                                                   "note",  "attachments", "date",   "category"};

    static Attachment attachment(Value json)
    {
        // Built on the first call and kept for the program's life, once per Source, so reading
        // many attachments does not rebuild the tables. C++ makes this initialisation thread-safe.
        static const CommonTexts mimes(kCommonMimes);
        static const CommonTexts exts(kCommonExts);
        const Reader in(json, "Attachment", kAttachmentKeys);
        // Braced initialisers run left to right, so the keys are asked for in the order of
        // kAttachmentKeys; keep both orders alike when adding a field. Only the id has to be
        // there: {"id":"a"} gives the type application/octet-stream, size 0 and kind file.
        return Attachment{.id = in.requiredText("id"),
                          .fileName = in.text("fileName"),
                          .mime = in.text("mime", QStringLiteral("application/octet-stream"), mimes),
                          .ext = in.text("ext", QString(), exts),
                          .sizeBytes = in.integer64("sizeBytes", 0),
                          .kind = in.enumValue("kind", AttachmentKind::file)};
    }

    static EditRecord editRecord(Value json)
    {
        static const CommonTexts fields(kEditedFields);
        const Reader in(json, "EditRecord", kEditRecordKeys);
        // The time is required; the old password is optional because the writer leaves its key out
        // when an edit has none.
        return EditRecord{.at = in.requiredTimestamp("at"),
                          .fields = in.textList("fields", fields),
                          .oldPassword = in.optionalText("oldPassword")};
    }

    static MemoCategory memoCategory(Value json)
    {
        const Reader in(json, "MemoCategory", kMemoCategoryKeys);
        return MemoCategory{.id = in.requiredText("id"), .name = in.requiredText("name")};
    }

    static EventDate eventDate(Value json)
    {
        const Reader in(json, "EventDate", kEventDateKeys);
        // The constructor drops repeatYearly for every kind but expiry.
        return EventDate(in.requiredInt("month"), in.requiredInt("day"), in.optionalInt("year"),
                         in.enumValue("kind", EventKind::anniversary), in.enumValue("calendar", CalendarType::solar),
                         in.boolean("repeatYearly", false), in.template enumList<PreAlarm>("preAlarms"));
    }

    static RuleSegment ruleSegment(Value json)
    {
        const Reader in(json, "RuleSegment", kRuleSegmentKeys);
        // `template` is needed because Reader depends on Source: without it the compiler takes the
        // `<` for less-than. The type is required, while a missing siteLen, digitMode or symbol
        // falls back to 1, yy or "@".
        return RuleSegment{.type = in.template requiredEnum<SegmentType>("type"),
                           .siteLen = in.integer("siteLen", 1),
                           .siteUpper = in.boolean("siteUpper", false),
                           .digitMode = in.enumValue("digitMode", DigitMode::yy),
                           .fixedDigits = in.text("fixedDigits"),
                           .symbol = in.text("symbol", QStringLiteral("@"))};
    }

    static PasswordRule passwordRule(Value json)
    {
        // A rule saved with storeBase false comes back with an empty base, because the writer puts
        // an empty text there. Where the storeBase key is missing it counts as true, so a base
        // that was read is kept on the next save.
        const Reader in(json, "PasswordRule", kPasswordRuleKeys);
        // A stored rule without segments stays without them; the defaults are only for new rules.
        return PasswordRule{.segments = in.template recordList<RuleSegment>("segments", &ruleSegment),
                            .base = in.text("base"),
                            .storeBase = in.boolean("storeBase", true),
                            .upperPos = in.enumValue("upperPos", CasePos::none),
                            .minLength = in.integer("minLength", 8),
                            .enforceMix = in.boolean("enforceMix", true)};
    }

    static PasswordEntry passwordEntry(Value json)
    {
        const Reader in(json, "PasswordEntry", kPasswordEntryKeys);
        PasswordEntry entry;
        entry.id = in.requiredText("id");
        entry.title = in.requiredText("title");
        entry.note = in.text("note");
        entry.userId = in.text("userId");
        entry.password = in.text("password");
        entry.url = in.text("url");
        // The key's presence decides, not the number of attachments:
        // {"attachments":[],"imageIds":["a"]} gives no attachments, so deleted images do not come
        // back from the older list.
        if (in.find("attachments")) {
            entry.attachments = in.template recordList<Attachment>("attachments", &attachment);
        } else {
            // Memos written before attachments existed list only the ids of their JPEG images.
            for (const QString &id : in.textList("imageIds"))
                entry.attachments.append(Attachment::legacyImage(id));
        }
        entry.eventDate = in.template optionalRecord<EventDate>("eventDate", &eventDate);
        // An undated memo from writeMemo has eventDate null and none of the older keys, so nothing
        // is found here and it stays undated.
        if (!entry.eventDate) {
            // Memos written before EventDate existed kept month, day and year as separate keys.
            const std::optional<int> month = in.optionalInt("eventMonth");
            const std::optional<int> day = in.optionalInt("eventDay");
            const std::optional<int> year = in.optionalInt("eventYear");
            // Month and day are both needed; the year may be missing. Month 3 and day 1 give a
            // date without a year, while month 3 alone gives no date. Kind, calendar and alarms
            // take the constructor's defaults.
            if (month && day)
                entry.eventDate = EventDate(*month, *day, year);
        }
        entry.ruleYear = in.optionalInt("ruleYear");
        entry.ruleMonth = in.optionalInt("ruleMonth");
        entry.categoryId = in.optionalText("categoryId");
        entry.history = in.template recordList<EditRecord>("history", &editRecord);
        // Both times are required, so a memo without one fails the whole document and does not get
        // a made-up time.
        entry.createdAt = in.requiredTimestamp("createdAt");
        entry.updatedAt = in.requiredTimestamp("updatedAt");
        return entry;
    }

    static ArchiveEntry archiveEntry(Value json)
    {
        const Reader in(json, "ArchiveEntry", kArchiveEntryKeys);
        ArchiveEntry entry;
        entry.id = in.requiredText("id");
        entry.title = in.requiredText("title");
        entry.description = in.text("description");
        entry.categoryId = in.optionalText("categoryId");
        // Unlike in passwordEntry, a missing key is not looked up under an older name.
        entry.attachments = in.template recordList<Attachment>("attachments", &attachment);
        entry.history = in.template recordList<EditRecord>("history", &editRecord);
        entry.createdAt = in.requiredTimestamp("createdAt");
        entry.updatedAt = in.requiredTimestamp("updatedAt");
        return entry;
    }

    static Vault vault(Value json)
    {
        // "schemaVersion" is not consulted: every version so far reads with the same rules.
        const Reader in(json, "vault document", kVaultKeys);
        // Filled one list at a time and returned only at the end: a FormatError from a nested
        // record leaves through here, so the caller never gets a partly read vault.
        Vault vault;
        vault.passwords = in.template recordList<PasswordEntry>("passwords", &passwordEntry);
        vault.archives = in.template recordList<ArchiveEntry>("archives", &archiveEntry);
        vault.categories = in.template recordList<MemoCategory>("categories", &memoCategory);
        vault.passwordRule = in.template optionalRecord<PasswordRule>("passwordRule", &passwordRule);
        return vault;
    }
};

} // namespace zevrin
