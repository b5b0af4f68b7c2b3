/*
 * Reads the password exports of several programs into one report of memos, row errors and folder
 * names. The text is decoded strictly, its format is taken from the caller or guessed from the
 * header or JSON shape, and one reader per format maps its columns or keys onto a common set of
 * fields. Those fields pass through one function that settles title and times and appends the
 * memo. Trouble with a single entry becomes a row error, while a broken file structure throws and
 * yields no report. A last pass over the finished memos refuses NUL characters.
 */
#include "core/importer/export_importer.h"

#include "core/importer/import_text.h"
#include "core/util/site_url.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <string>

namespace zevrin {

namespace {

using namespace Qt::StringLiterals;
using Json = nlohmann::json;

// Row messages are fixed texts, the same in every interface language, like those of the CSV import.
const QString kNoTitle = u"제목과 사이트가 모두 비어 있습니다 / title and site empty"_s;
const QString kUnknownType = u"알 수 없는 항목 종류 / unknown item type: "_s;

// Nested JSON deeper than any export needs is refused before it can exhaust the stack.
constexpr int kMaxJsonDepth = 32;

// Being marked as never returning lets callers end on it without a return value, as the JSON text
// reader does.
[[noreturn]] void damaged(const QString &why)
{
    throw ImportError(ImportFailure::malformedExport, why);
}

QString inQuotes(const QString &text)
{
    return u'"' + text + u'"';
}

// Columns by their lower-cased, trimmed header names.
class Columns
{
public:
    // When two headers have the same name after trimming and lower-casing, the first column wins
    // and the later one cannot be reached by name.
    explicit Columns(const QStringList &header)
    {
        for (qsizetype i = 0; i < header.size(); ++i) {
            const QString name = header[i].trimmed().toLower();
            if (!m_index.contains(name))
                m_index.insert(name, int(i));
        }
    }
    [[nodiscard]] bool has(QStringView name) const { return m_index.contains(name.toString()); }
    [[nodiscard]] bool hasAll(std::initializer_list<QStringView> names) const
    {
        for (const QStringView name : names) {
            if (!has(name))
                return false;
        }
        return true;
    }
    // Counts distinct names, so repeated headers count once. The format guess compares this number
    // with the columns it knows.
    [[nodiscard]] qsizetype count() const { return m_index.size(); }
    // A column the file lacks and a record too short for it both read as empty, so readers can ask
    // for optional columns without testing for them first.
    [[nodiscard]] QString value(const QStringList &record, QStringView name) const
    {
        const int index = m_index.value(name.toString(), -1);
        return index >= 0 && index < record.size() ? record.at(index) : QString();
    }
    // Needed because a format chosen by the user comes here without its header having been
    // matched. Stopping at once avoids a list of memos with empty passwords.
    void require(std::initializer_list<QStringView> names) const
    {
        for (const QStringView name : names) {
            if (!has(name))
                damaged(u"the file has no %1 column"_s.arg(inQuotes(name.toString())));
        }
    }

private:
    QHash<QString, int> m_index;
};

// A memo's note: the export's own note first, then its other fields one per line with a label.
class NoteBuilder
{
public:
    // Goes before the labelled fields whatever the order of the calls, as the two kinds are kept
    // in separate lists.
    void text(const QString &value)
    {
        if (!value.trimmed().isEmpty())
            m_parts << value.trimmed();
    }
    // A blank value leaves no line behind, so callers pass optional values without checking them.
    void field(const QString &label, const QString &value)
    {
        if (!value.trimmed().isEmpty())
            m_fields << label + u": "_s + value.trimmed();
    }
    void line(const QString &value)
    {
        if (!value.trimmed().isEmpty())
            m_fields << value.trimmed();
    }
    // The fields form one block, set off from the note by an empty line: the text "hi" with a
    // field "Brand" of "X" gives "hi", an empty line and "Brand: X".
    [[nodiscard]] QString result() const
    {
        QStringList all = m_parts;
        if (!m_fields.isEmpty())
            all << m_fields.join(u'\n');
        return all.join(u"\n\n"_s);
    }

private:
    QStringList m_parts;
    QStringList m_fields;
};

// The site's host without a leading "www.", for a title the export left empty.
QString hostOf(const QString &url)
{
    // Text that cannot be read as a site gives an empty host, and the caller then falls back to
    // the text itself.
    const auto normalized = normalizeSiteUrl(url.trimmed());
    if (!normalized)
        return {};
    QString host = normalized->host();
    if (host.startsWith(u"www."_s))
        host.remove(0, 4);
    return host;
}

// What a reader gathers for one entry before it becomes a memo. Each member has a default, so a
// reader names only what its export holds; an unset time means the source gave none.
struct Fields
{
    QString title{};
    QString url{};
    QString userId{};
    QString password{};
    QString note{};
    QString folder{};
    std::optional<Timestamp> createdAt{};
    std::optional<Timestamp> updatedAt{};
};

// Appends the memo for `f`, or a row error when it has neither title nor site.
void add(ExportReport &report, int row, Fields f, Timestamp now)
{
    QString title = f.title.trimmed();
    // The title is the export's own, else the site's host, else the site text as written. Only an
    // entry with none of the three is refused.
    if (title.isEmpty())
        title = hostOf(f.url);
    if (title.isEmpty())
        title = f.url.trimmed();
    if (title.isEmpty()) {
        report.errors.append({row, kNoTitle});
        return;
    }
    PasswordEntry memo = PasswordEntry::create(title, f.note, f.password, now);
    memo.url = f.url.trimmed();
    // User name and site are trimmed, but the password above is passed on exactly as exported,
    // since its spaces may count.
    memo.userId = f.userId.trimmed();
    // The source's own times are kept: a password's age matters to the password check.
    if (f.createdAt && f.createdAt->isValid())
        memo.createdAt = *f.createdAt;
    // With only a creation time known, the update time follows it; left at the moment of import,
    // an old password would look freshly changed.
    if (f.updatedAt && f.updatedAt->isValid())
        memo.updatedAt = *f.updatedAt;
    else if (f.createdAt && f.createdAt->isValid())
        memo.updatedAt = *f.createdAt;
    // Keeps the order of the two times: created in 2020 but updated in 2019 becomes updated in
    // 2020.
    if (memo.updatedAt < memo.createdAt)
        memo.updatedAt = memo.createdAt;
    // The folder travels beside the memo as plain text; no category is looked up or made here.
    report.memos.append({std::move(memo), f.folder.trimmed()});
}

std::optional<Timestamp> fromMilliseconds(const QString &text)
{
    // Text that is no number, and zero or less, gives no time, so the memo falls back on its other
    // time or the import's. 1700000000000 is a moment in November 2023.
    bool ok = false;
    const qint64 ms = text.trimmed().toLongLong(&ok);
    // Between 1970 and 9999: anything else is not a time a browser wrote.
    if (!ok || ms <= 0 || ms > 253'402'300'799'000LL)
        return std::nullopt;
    return Timestamp::fromDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

std::optional<Timestamp> fromIso(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return Timestamp::parseIso(text.trimmed());
}

bool blank(const QStringList &record)
{
    for (const QString &field : record) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Progress is optional, so a null pointer is fine. Relaxed order is enough because the number
// stands alone: a reader of it learns nothing about other memory.
void raise(std::atomic<int> *progress, int done)
{
    if (progress)
        progress->store(done, std::memory_order_relaxed);
}

// The headers with telling columns are tried first and the loose Chrome shape last, since a
// Firefox header also holds the url, username and password that the final test asks for.
FormatGuess guessCsv(const Columns &c)
{
    if (c.hasAll({u"url", u"username", u"password", u"httprealm", u"formactionorigin"}))
        return {ExportFormat::firefoxCsv, true};
    if (c.hasAll({u"group", u"title", u"username", u"password", u"url", u"notes"}))
        return {ExportFormat::keepassxcCsv, true};
    if (c.hasAll({u"type", u"name", u"login_uri", u"login_username", u"login_password"}))
        return {ExportFormat::bitwardenCsv, true};
    if (c.hasAll({u"name", u"url", u"username", u"password"})) {
        // Chrome and Edge write exactly these, with "note" in newer versions; other columns
        // mean another program whose columns only look alike.
        const qsizetype known = 4 + (c.has(u"note") ? 1 : 0);
        // With "name, url, username, password, group" the count is 5 against 4 known, so the
        // format is offered but not sure.
        return {ExportFormat::chromeCsv, c.count() == known};
    }
    // Enough for the Chrome reader, which can do without a name, but too common a set to be sure
    // of.
    if (c.hasAll({u"url", u"username", u"password"}))
        return {ExportFormat::chromeCsv, false};
    return {};
}

// Decides on the first character that is not white space; whether the rest is valid JSON is left
// to the parser.
bool looksLikeJson(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        return c == u'{' || c == u'[';
    }
    return false;
}

// ---- CSV exports ----

void readChrome(ExportReport &report, const QList<QStringList> &records, const Columns &c, Timestamp now,
                std::atomic<int> *progress)
{
    // The name column is not demanded, because a missing title is filled from the site.
    c.require({u"url", u"username", u"password"});
    // Record 0 is the header. Row numbers in errors are 1-based and count it, so record 1 is
    // reported as row 2.
    for (qsizetype i = 1; i < records.size(); ++i) {
        // Set before the blank test, so skipped rows move the progress on as well.
        raise(progress, int(i));
        const QStringList &r = records[i];
        if (blank(r))
            continue;
        add(report, int(i + 1),
            {.title = c.value(r, u"name"),
             .url = c.value(r, u"url"),
             .userId = c.value(r, u"username"),
             .password = c.value(r, u"password"),
             .note = c.value(r, u"note").trimmed()},
            now);
    }
}

void readFirefox(ExportReport &report, const QList<QStringList> &records, const Columns &c, Timestamp now,
                 std::atomic<int> *progress)
{
    c.require({u"url", u"username", u"password"});
    for (qsizetype i = 1; i < records.size(); ++i) {
        raise(progress, int(i));
        const QStringList &r = records[i];
        if (blank(r))
            continue;
        // Firefox exports no title and no note: the title comes from the site, and the note holds
        // at most the realm.
        NoteBuilder note;
        note.field(u"HTTP realm"_s, c.value(r, u"httprealm"));
        const auto changed = fromMilliseconds(c.value(r, u"timepasswordchanged"));
        add(report, int(i + 1),
            {.url = c.value(r, u"url"),
             .userId = c.value(r, u"username"),
             .password = c.value(r, u"password"),
             .note = note.result(),
             .createdAt = fromMilliseconds(c.value(r, u"timecreated")),
             .updatedAt = changed},
            now);
    }
}

void readKeePassXc(ExportReport &report, const QList<QStringList> &records, const Columns &c, Timestamp now,
                   std::atomic<int> *progress)
{
    // Group, notes, one-time password and times are optional and read as empty when their columns
    // are absent.
    c.require({u"title", u"username", u"password", u"url"});
    for (qsizetype i = 1; i < records.size(); ++i) {
        raise(progress, int(i));
        const QStringList &r = records[i];
        if (blank(r))
            continue;
        NoteBuilder note;
        note.text(c.value(r, u"notes"));
        note.field(u"One-time password (TOTP)"_s, c.value(r, u"totp"));
        // "Root/Work/Mail": the database's root group is every entry's, not a category.
        QStringList group = c.value(r, u"group").split(u'/', Qt::SkipEmptyParts);
        // "Root/Work/Mail" becomes "Work/Mail", and "Root" alone leaves no folder.
        if (!group.isEmpty())
            group.removeFirst();
        add(report, int(i + 1),
            {.title = c.value(r, u"title"),
             .url = c.value(r, u"url"),
             .userId = c.value(r, u"username"),
             .password = c.value(r, u"password"),
             .note = note.result(),
             .folder = group.join(u'/'),
             .createdAt = fromIso(c.value(r, u"created")),
             .updatedAt = fromIso(c.value(r, u"last modified"))},
            now);
    }
}

void readBitwardenCsv(ExportReport &report, const QList<QStringList> &records, const Columns &c, Timestamp now,
                      std::atomic<int> *progress)
{
    c.require({u"type", u"name", u"login_uri", u"login_username", u"login_password"});
    for (qsizetype i = 1; i < records.size(); ++i) {
        raise(progress, int(i));
        const QStringList &r = records[i];
        if (blank(r))
            continue;
        const QString type = c.value(r, u"type").trimmed().toLower();
        // The CSV reader takes only these two types. Another one costs its own row and the reading
        // goes on.
        if (type != u"login" && type != u"note") {
            report.errors.append({int(i + 1), kUnknownType + inQuotes(c.value(r, u"type").trimmed())});
            continue;
        }
        NoteBuilder note;
        note.text(c.value(r, u"notes"));
        // Custom fields come one per line as "name: value".
        for (const QString &line : c.value(r, u"fields").split(u'\n'))
            note.line(line);
        // Several sites are separated by commas; the first is the memo's site.
        QStringList uris = c.value(r, u"login_uri").split(u',', Qt::SkipEmptyParts);
        // Trimmed after splitting, so "a, b,c" gives the site "a" and the line "Other sites: b,
        // c".
        for (QString &uri : uris)
            uri = uri.trimmed();
        // Taking the first site out of the list leaves just the others for the note; with one site
        // that list is empty and adds no line.
        const QString url = uris.isEmpty() ? QString() : uris.takeFirst();
        note.field(u"Other sites"_s, uris.join(u", "_s));
        note.field(u"One-time password (TOTP)"_s, c.value(r, u"login_totp"));
        // An organisation's export names collections instead of a folder.
        QString folder = c.value(r, u"folder");
        // Only the first collection is used, because a memo has a single folder. An empty column
        // gives an empty name.
        if (folder.trimmed().isEmpty())
            folder = c.value(r, u"collections").split(u',').value(0);
        add(report, int(i + 1),
            {.title = c.value(r, u"name"),
             .url = url,
             .userId = c.value(r, u"login_username"),
             .password = c.value(r, u"login_password"),
             .note = note.result(),
             .folder = folder},
            now);
    }
}

// ---- Bitwarden JSON ----

QString text(const Json &object, const char *key)
{
    // An absent key and a null both read as empty text. Keys are looked up without a type check on
    // the parent, so callers make sure it is an object first.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get_ref<const std::string &>());
    // Numbers become text, so the item type and a card's month can be handled alike whether the
    // export wrote 4 or "4".
    if (it->is_number_integer())
        return QString::number(it->get<qint64>());
    if (it->is_boolean())
        return it->get<bool>() ? u"true"_s : u"false"_s;
    // A list, an object or a fraction stops the whole import. The message names the key only and
    // never shows the value, which might be a secret.
    damaged(u"the value of %1 is not a text"_s.arg(inQuotes(QString::fromLatin1(key))));
}

// Null for an absent or null key, an exception for another type. The pointer leads into the parsed
// document and is valid only while that document lives.
const Json *objectAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    if (!it->is_object())
        damaged(u"%1 is not an object"_s.arg(inQuotes(QString::fromLatin1(key))));
    return &*it;
}

const Json *arrayAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        damaged(u"%1 is not a list"_s.arg(inQuotes(QString::fromLatin1(key))));
    return &*it;
}

// Maps ids to names for folders or collections. A missing list gives an empty map, so lookups find
// nothing and items stay without a folder; if an id repeats, the last name wins.
QHash<QString, QString> namesById(const Json &root, const char *key)
{
    QHash<QString, QString> names;
    if (const Json *list = arrayAt(root, key)) {
        for (const Json &entry : *list) {
            if (!entry.is_object())
                damaged(u"an entry of %1 is not an object"_s.arg(inQuotes(QString::fromLatin1(key))));
            names.insert(text(entry, "id"), text(entry, "name"));
        }
    }
    return names;
}

void cardNote(NoteBuilder &note, const Json &card)
{
    note.field(u"Cardholder"_s, text(card, "cardholderName"));
    note.field(u"Brand"_s, text(card, "brand"));
    note.field(u"Number"_s, text(card, "number"));
    const QString month = text(card, "expMonth");
    const QString year = text(card, "expYear");
    // The slash appears only when both parts are there: "4" and "2027" give "4/2027", a lone year
    // stays "2027", and with neither the line is left out.
    note.field(u"Expires"_s, month.isEmpty() || year.isEmpty() ? QString(month + year) : QString(month + u'/' + year));
    note.field(u"Security code"_s, text(card, "code"));
}

void identityNote(NoteBuilder &note, const Json &identity)
{
    // Each pair is the JSON key and the label shown in the note, and the order here is the order
    // of the lines. Keys the item lacks add nothing.
    static const std::pair<const char *, const char *> kFields[] = {
        {"title", "Title"},
        {"firstName", "First name"},
        {"middleName", "Middle name"},
        {"lastName", "Last name"},
        {"company", "Company"},
        {"email", "Email"},
        {"phone", "Phone"},
        {"address1", "Address"},
        {"address2", "Address 2"},
        {"address3", "Address 3"},
        {"city", "City"},
        {"state", "State"},
        {"postalCode", "Postal code"},
        {"country", "Country"},
        {"username", "Username"},
        {"ssn", "Social security number"},
        {"passportNumber", "Passport number"},
        {"licenseNumber", "Licence number"},
    };
    for (const auto &[key, label] : kFields)
        note.field(QString::fromLatin1(label), text(identity, key));
}

void readBitwardenJson(ExportReport &report, const QString &source, Timestamp now, std::atomic<int> *progress)
{
    // The JSON library works on UTF-8, so the decoded text is converted back whatever encoding the
    // file had.
    const std::string utf8 = source.toStdString();
    Json root;
    try {
        // Called by the parser as it descends, so too deep a file is refused during parsing and
        // not after the tree is built. Returning true keeps the value just read.
        const Json::parser_callback_t depthLimit = [](int depth, Json::parse_event_t, Json &) {
            if (depth > kMaxJsonDepth)
                throw ImportError(ImportFailure::malformedExport, u"the JSON is nested too deeply"_s);
            return true;
        };
        root = Json::parse(utf8, depthLimit);
    } catch (const Json::exception &error) {
        damaged(u"the JSON cannot be read: "_s + QString::fromUtf8(error.what()));
    }
    // Valid JSON can still be a list or a bare value, on which the key lookups below would not
    // work.
    if (!root.is_object())
        damaged(u"the JSON is not a Bitwarden export"_s);
    // Tested before the items are read, so that an encrypted file is reported as such and its
    // ciphertext never ends up in memos. Either sign is enough; an "encrypted" that is not a
    // boolean is ignored.
    const auto encrypted = root.find("encrypted");
    if ((encrypted != root.end() && encrypted->is_boolean() && encrypted->get<bool>()) ||
        root.contains("encKeyValidation_DO_NOT_EDIT"))
        throw ImportError(ImportFailure::encryptedExport,
                          u"the export is encrypted; export the vault again as unencrypted JSON"_s);
    // An empty list is accepted and gives a report without memos; only an absent or null one is
    // refused.
    const Json *items = arrayAt(root, "items");
    if (!items)
        damaged(u"the JSON has no \"items\" list"_s);
    if (qsizetype(items->size()) > ImportText::kMaxRecords)
        throw ImportError(
            ImportFailure::tooManyRows,
            u"the file has more than %1 items; split it into smaller files"_s.arg(ImportText::kMaxRecords));
    // Built once before the loop, so each item finds its folder by a hash lookup and not by
    // searching the lists again.
    const QHash<QString, QString> folders = namesById(root, "folders");
    const QHash<QString, QString> collections = namesById(root, "collections");

    int index = 0;
    for (const Json &item : *items) {
        // Counted from 1 and raised for skipped items too; it serves as progress, as the row of an
        // error and in the messages.
        ++index;
        raise(progress, index);
        if (!item.is_object())
            damaged(u"item %1 is not an object"_s.arg(index));
        NoteBuilder note;
        note.text(text(item, "notes"));
        Fields f{.title = text(item, "name")};
        // Compared as text, since a numeric type has been converted. A missing type reads as empty
        // and ends up as an unknown one.
        const QString type = text(item, "type");
        if (type == u"1") {
            // A login item without its login object still becomes a memo if it has a name; it just
            // has no user, password or site.
            if (const Json *login = objectAt(item, "login")) {
                f.userId = text(*login, "username");
                f.password = text(*login, "password");
                QStringList others;
                if (const Json *uris = arrayAt(*login, "uris")) {
                    for (const Json &uri : *uris) {
                        if (!uri.is_object())
                            damaged(u"a site of item %1 is not an object"_s.arg(index));
                        const QString address = text(uri, "uri").trimmed();
                        if (address.isEmpty())
                            continue;
                        // The first address that is not blank becomes the memo's site and the
                        // later ones go into the note, so blank entries at the front do not cost
                        // the memo its site.
                        if (f.url.isEmpty())
                            f.url = address;
                        else
                            others << address;
                    }
                }
                note.field(u"Other sites"_s, others.join(u", "_s));
                note.field(u"One-time password (TOTP)"_s, text(*login, "totp"));
            }
        } else if (type == u"3") {
            if (const Json *card = objectAt(item, "card"))
                cardNote(note, *card);
            // Counted for the report even if the card object is missing, as the item is still
            // handled as a note.
            ++report.cardsAsNotes;
        } else if (type == u"4") {
            if (const Json *identity = objectAt(item, "identity"))
                identityNote(note, *identity);
            ++report.identitiesAsNotes;
        } else if (type == u"5") {
            if (const Json *key = objectAt(item, "sshKey")) {
                note.field(u"Public key"_s, text(*key, "publicKey"));
                note.field(u"Fingerprint"_s, text(*key, "keyFingerprint"));
                note.field(u"Private key"_s, text(*key, "privateKey"));
            }
        } else if (type != u"2") {
            // An unknown type loses only this item, unlike a value of the wrong shape, which ends
            // the import. Type 2 has no object of its own to read and goes straight on to the
            // shared part below.
            report.errors.append({index, kUnknownType + inQuotes(type)});
            continue;
        }
        if (const Json *fields = arrayAt(item, "fields")) {
            for (const Json &field : *fields) {
                if (!field.is_object())
                    damaged(u"a field of item %1 is not an object"_s.arg(index));
                // A field without a name gets a general label so that its value is kept; one
                // without a value is dropped by the builder.
                const QString name = text(field, "name").trimmed();
                note.field(name.isEmpty() ? u"Field"_s : name, text(field, "value"));
            }
        }
        // Taken only now, after the type's own fields and the custom ones have been added.
        f.note = note.result();
        // An id that is null, absent or not in the list normally gives an empty name, and the
        // collections are tried next.
        f.folder = folders.value(text(item, "folderId"));
        if (f.folder.isEmpty()) {
            // Only the first id counts, and one that is not a string is passed over without an
            // error.
            if (const Json *ids = arrayAt(item, "collectionIds"); ids && !ids->empty() && ids->front().is_string())
                f.folder = collections.value(QString::fromStdString(ids->front().get<std::string>()));
        }
        f.createdAt = fromIso(text(item, "creationDate"));
        f.updatedAt = fromIso(text(item, "revisionDate"));
        add(report, index, std::move(f), now);
    }
}

// A NUL escaped in JSON ("\u0000") decodes into a text only after the file's own check.
void refuseNul(const ExportReport &report)
{
    // Has to run after the readers, because the escape turns into a real NUL only in the parsed
    // texts. One hit refuses the whole import, not just the memo.
    for (const ImportedMemo &m : report.memos) {
        for (const QString *field :
             {&m.memo.title, &m.memo.note, &m.memo.password, &m.memo.url, &m.memo.userId, &m.folder}) {
            if (field->contains(QChar(0)))
                throw ImportError(ImportFailure::nulCharacter, u"the file contains a NUL character in a text"_s);
        }
    }
}

} // namespace

QString exportFormatName(ExportFormat format)
{
    switch (format) {
    case ExportFormat::chromeCsv:
        return u"chrome"_s;
    case ExportFormat::firefoxCsv:
        return u"firefox"_s;
    // The two share a name, so it cannot tell them apart; the parser makes up for this by reading
    // JSON when the CSV format was chosen but the text is JSON.
    case ExportFormat::bitwardenCsv:
    case ExportFormat::bitwardenJson:
        return u"bitwarden"_s;
    case ExportFormat::keepassxcCsv:
        return u"keepassxc"_s;
    }
    return {};
}

QString exportFormatTitle(ExportFormat format)
{
    switch (format) {
    case ExportFormat::chromeCsv:
        return u"Chrome/Edge CSV"_s;
    case ExportFormat::firefoxCsv:
        return u"Firefox CSV"_s;
    case ExportFormat::bitwardenCsv:
        return u"Bitwarden CSV"_s;
    case ExportFormat::bitwardenJson:
        return u"Bitwarden JSON"_s;
    case ExportFormat::keepassxcCsv:
        return u"KeePassXC CSV"_s;
    }
    return {};
}

// Only makes a guess: bytes that cannot be decoded or a first record that cannot be split give an
// empty guess, and the import errors behind them are not passed on.
FormatGuess ExportImporter::detect(QByteArrayView bytes)
{
    QString text;
    try {
        text = ImportText::decode(bytes, ImportText::Fallback::none);
    } catch (const ImportError &) {
        return {};
    }
    if (looksLikeJson(text)) {
        // The shape, not the file name: an unencrypted export is an object with an "items" list.
        const qsizetype items = text.indexOf(u"\"items\""_s);
        // A plain text search without parsing, so damaged or encrypted JSON can still be
        // recognised here; the reader then gives the precise reason for refusing it.
        return items >= 0 ? FormatGuess{ExportFormat::bitwardenJson, true} : FormatGuess{};
    }
    // Only the first record is needed: it ends at the first line break outside quotes.
    qsizetype end = 0;
    // A doubled quote inside a field flips this twice and leaves it as it was, so such a field
    // does not end the record early.
    bool inQuotes = false;
    for (; end < text.size(); ++end) {
        if (text[end] == u'"')
            inQuotes = !inQuotes;
        else if (text[end] == u'\n' && !inQuotes)
            break;
    }
    QList<QStringList> first;
    try {
        // Just the header is split, so a mistake further down the file does not hide its format.
        first = ImportText::records(text.left(end), 1);
    } catch (const ImportError &) {
        return {};
    }
    return first.isEmpty() ? FormatGuess{} : guessCsv(Columns(first.first()));
}

ExportReport ExportImporter::parse(QByteArrayView bytes, std::optional<ExportFormat> format, Timestamp now,
                                   std::atomic<int> *progress)
{
    // Exports are UTF-8 (UTF-16 only with its mark): another encoding is refused, never guessed.
    const QString text = ImportText::decode(bytes, ImportText::Fallback::none);
    if (!format) {
        // A probable format is not enough here: without a choice by the caller, an unsure guess is
        // refused, as wrongly matched columns would fill memos with the wrong values.
        const FormatGuess guess = detect(bytes);
        if (!guess.format || !guess.sure)
            throw ImportError(ImportFailure::unknownFormat,
                              u"the file is not an export the importer recognises; choose its program"_s);
        format = guess.format;
    }
    ExportReport report;
    report.format = *format;
    // JSON text is accepted under either Bitwarden format and recorded as JSON in the report. Text
    // that is not JSON but was declared as such also goes this way and fails in the parser.
    if (*format == ExportFormat::bitwardenJson || looksLikeJson(text)) {
        if (*format != ExportFormat::bitwardenJson && *format != ExportFormat::bitwardenCsv)
            damaged(u"the file is JSON, not a CSV export"_s);
        report.format = ExportFormat::bitwardenJson;
        readBitwardenJson(report, text, now, progress);
    } else {
        const QList<QStringList> records = ImportText::records(text);
        // A file with only a header passes and gives an empty report.
        if (records.isEmpty())
            damaged(u"the file is empty"_s);
        const Columns columns(records.first());
        switch (*format) {
        case ExportFormat::chromeCsv:
            readChrome(report, records, columns, now, progress);
            break;
        case ExportFormat::firefoxCsv:
            readFirefox(report, records, columns, now, progress);
            break;
        case ExportFormat::bitwardenCsv:
        case ExportFormat::bitwardenJson:
            readBitwardenCsv(report, records, columns, now, progress);
            break;
        case ExportFormat::keepassxcCsv:
            readKeePassXc(report, records, columns, now, progress);
            break;
        }
    }
    // Done once for all formats, just before the report is handed out.
    refuseNul(report);
    return report;
}

} // namespace zevrin
