/*
 * Pins down how vault records are read from and written to JSON and how they behave in memory.
 * Many read tests take one complete document, change or drop a single value by JSON pointer, and
 * expect either a FormatError naming the trouble or a successful read. Others cover older key
 * forms, defaults, the password rule, and copying and comparing records. The helpers hand out
 * fresh documents and records, so the slots do not affect each other. A slot ending in _data fills
 * the table for the slot of the same name, which runs once per row.
 */
#include "data/models/archive_entry.h"
#include "data/models/format_error.h"
#include "data/models/password_entry.h"
#include "data/models/password_rule.h"
#include "data/models/vault.h"

#include <QTest>

#include <functional>

using namespace zevrin;
using Json = nlohmann::ordered_json;

namespace {

// One document in the stored form with every kind of record and every field set, so a table row
// can break exactly one value in it.
constexpr const char *kBaseDocument =
    R"({"schemaVersion":5,"passwords":[{"id":"m1","title":"Mail","note":"note #tag",)"
    R"("userId":"kim","password":"pw","url":"mail.example","attachments":[{"id":"a1","fileName":"scan.pdf",)"
    R"("mime":"application/pdf","ext":"pdf","sizeBytes":10,"kind":"file"}],"eventDate":{"month":5,"day":8,)"
    R"("year":1990,"kind":"expiry","calendar":"lunar","repeatYearly":true,"preAlarms":["oneWeek","oneDay"]},)"
    R"("ruleYear":2025,"ruleMonth":3,"categoryId":"c1","history":[{"at":"2025-03-01T14:05:09.123",)"
    R"("fields":["password"],"oldPassword":"old"}],"createdAt":"2025-03-01T14:05:09.123",)"
    R"("updatedAt":"2025-03-01T14:05:09.123456"}],"archives":[{"id":"r1","title":"Lease","description":"flat",)"
    R"("categoryId":null,"attachments":[],"history":[{"at":"2025-03-02T10:00:00.000","fields":["title"]}],)"
    R"("createdAt":"2025-03-02T09:00:00.000","updatedAt":"2025-03-02T10:00:00.000"}],)"
    R"("categories":[{"id":"c1","name":"Work"}],"passwordRule":{"segments":[{"type":"site","siteLen":2,)"
    R"("siteUpper":true,"digitMode":"fixed","fixedDigits":"77","symbol":"#"}],"base":"cat","storeBase":true,)"
    R"("upperPos":"front","minLength":10,"enforceMix":false}})";

// Parses the text anew on each call, so a test may alter its document freely. The ordered JSON
// type keeps the keys in the order they have in the text.
Json baseDocument()
{
    return Json::parse(kBaseDocument);
}

// `pointer` names the value to change; a replacement of "<remove>" drops the key.
Json changed(const std::string &pointer, const std::string &replacement)
{
    // The replacement is JSON text, so a string needs its own quotes. An empty pointer replaces
    // the whole document, and a pointer to a key that does not exist yet, such as "/extra", adds
    // it. Removal works on object keys alone and needs a non-empty pointer; naming a key that is
    // not there leaves the document unchanged without an error, so a misspelt row would test
    // nothing.
    Json document = baseDocument();
    const Json::json_pointer path(pointer);
    if (replacement == "<remove>")
        document.at(path.parent_pointer()).erase(path.back());
    else
        document[path] = Json::parse(replacement);
    return document;
}

QString t(const char *text)
{
    return QString::fromUtf8(text);
}

// items() walks an ordered object in insertion order, so the list shows the order in which the
// writer put the keys and not an alphabetical one.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(QString::fromStdString(key));
    return keys;
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromUtf8(name));
    return result;
}

// Attachments made here differ in their id alone, which lets the tests tell them apart by id.
Attachment file(const char *id)
{
    return Attachment{.id = QString::fromUtf8(id),
                      .fileName = QStringLiteral("f"),
                      .mime = QStringLiteral("text/plain"),
                      .ext = QStringLiteral("txt"),
                      .sizeBytes = 1,
                      .kind = AttachmentKind::file};
}

// The memo fills its optional fields, so tests that copy or clear them start from a real value.
// The diff and copy tests depend on the details: two attachments in this order, a birthday with a
// year, category "c1" and one history record.
PasswordEntry sampleMemo()
{
    PasswordEntry memo =
        PasswordEntry::create(QStringLiteral("Mail"), QStringLiteral("note"), QStringLiteral("pw"), Timestamp::now());
    memo.userId = QStringLiteral("kim");
    memo.url = QStringLiteral("mail.example");
    memo.attachments = {file("a1"), file("a2")};
    memo.eventDate = EventDate(5, 8, 1990, EventKind::birthday);
    memo.ruleYear = 2025;
    memo.ruleMonth = 3;
    memo.categoryId = QStringLiteral("c1");
    memo.history = {EditRecord{.at = Timestamp::now(), .fields = names({"title"}), .oldPassword = std::nullopt}};
    return memo;
}

using MemoEdit = std::function<void(PasswordEntry &)>;

} // namespace

// The test tables carry these two types as Qt metatypes. The macro has to stand at global scope,
// which is why it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(MemoEdit)
Q_DECLARE_METATYPE(std::optional<zevrin::EventDate>)

class TestVaultRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Holds the base text itself to the stored form: compact, keys in writing order, fractions
    // such as .123, .123456 and .000 with the digits the writer gives them. The event has to stay
    // an expiry, because repeatYearly is dropped for the other kinds and the text would no longer
    // come back the same.
    void baseDocumentRoundTrips()
    {
        const QByteArray text(kBaseDocument);
        const Vault vault = Vault::fromJsonBytes(text);
        QCOMPARE(vault.toJsonBytes(), text);
        QCOMPARE(QByteArray::fromStdString(vault.toJson().dump()), text);
    }

    void writesKeysInStoredOrder_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QStringList>("keys");
        // The empty pointer stands for the document itself.
        QTest::newRow("vault") << t("")
                               << names({"schemaVersion", "passwords", "archives", "categories", "passwordRule"});
        QTest::newRow("memo") << t("/passwords/0")
                              << names({"id", "title", "note", "userId", "password", "url", "attachments", "eventDate",
                                        "ruleYear", "ruleMonth", "categoryId", "history", "createdAt", "updatedAt"});
        QTest::newRow("archive") << t("/archives/0")
                                 << names({"id", "title", "description", "categoryId", "attachments", "history",
                                           "createdAt", "updatedAt"});
        QTest::newRow("attachment") << t("/passwords/0/attachments/0")
                                    << names({"id", "fileName", "mime", "ext", "sizeBytes", "kind"});
        // oldPassword is listed because the first history record of the memo has one; the writer
        // leaves the key out when there is none, as in the archive's record.
        QTest::newRow("edit record") << t("/passwords/0/history/0") << names({"at", "fields", "oldPassword"});
        QTest::newRow("category") << t("/categories/0") << names({"id", "name"});
        QTest::newRow("event date") << t("/passwords/0/eventDate")
                                    << names({"month", "day", "year", "kind", "calendar", "repeatYearly", "preAlarms"});
        QTest::newRow("rule") << t("/passwordRule")
                              << names({"segments", "base", "storeBase", "upperPos", "minLength", "enforceMix"});
        QTest::newRow("segment") << t("/passwordRule/segments/0")
                                 << names({"type", "siteLen", "siteUpper", "digitMode", "fixedDigits", "symbol"});
    }
    void writesKeysInStoredOrder()
    {
        QFETCH(QString, pointer);
        QFETCH(QStringList, keys);
        // Read a document whose keys are shuffled: the written order must not depend on the input.
        Json shuffled = baseDocument();
        // Turns the key order around at every depth, so {"id","name"} becomes {"name","id"}. It is
        // held in a std::function because the lambda calls itself by name.
        std::function<void(Json &)> reverse = [&](Json &value) {
            if (value.is_object()) {
                Json reversed = Json::object();
                auto &object = value.get_ref<Json::object_t &>();
                for (auto it = object.rbegin(); it != object.rend(); ++it) {
                    // The child is reversed before it is copied, so the copy already has its keys
                    // in the new order.
                    reverse(it->second);
                    reversed[it->first] = it->second;
                }
                // Assigned after the loop, since `object` refers into `value` and replacing it
                // earlier would leave the iterators dangling.
                value = std::move(reversed);
            } else if (value.is_array()) {
                // Elements keep their places, because the order of an array is data; just the
                // objects inside them are turned around.
                for (Json &element : value)
                    reverse(element);
            }
        };
        reverse(shuffled);
        // Goes through the tree in both directions. The writer must set the order itself and not
        // echo the one it was given.
        const Json written = Vault::fromJson(shuffled).toJson();
        QCOMPARE(keysOf(written.at(Json::json_pointer(pointer.toStdString()))), keys);
    }

    void rejectsMalformedRecords_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("mentioned");
        // `mentioned` is a part of the error message that must appear, so a row fails if the
        // document is refused for another reason than the one it was made for.
        auto row = [](const char *name, const char *pointer, const char *replacement, const char *mentioned) {
            QTest::newRow(name) << QString::fromUtf8(pointer) << QString::fromUtf8(replacement)
                                << QString::fromUtf8(mentioned);
        };
        // With an empty pointer this row and the next replace the whole document. The second is a
        // JSON text that merely contains braces, and it must not be parsed again as an object.
        row("document is an array", "", "[]", "vault document");
        row("document is a text", "", R"("{}")", "vault document");
        row("passwords is an object", "/passwords", "{}", "passwords");
        row("archives is a text", "/archives", R"("none")", "archives");
        row("categories is a number", "/categories", "5", "categories");
        row("memo is null", "/passwords/0", "null", "PasswordEntry");
        // For a required value a missing key and a null are reported alike, as this row and the
        // next show; a value of the wrong type gets a message of its own.
        row("memo id missing", "/passwords/0/id", "<remove>", "\"id\" is missing");
        row("memo id null", "/passwords/0/id", "null", "\"id\" is missing");
        row("memo id number", "/passwords/0/id", "7", "\"id\" must be a text");
        row("memo title missing", "/passwords/0/title", "<remove>", "\"title\"");
        row("memo note number", "/passwords/0/note", "1", "\"note\"");
        row("memo password array", "/passwords/0/password", "[]", "\"password\"");
        row("memo createdAt missing", "/passwords/0/createdAt", "<remove>", "\"createdAt\"");
        // The shape of the timestamp is right but February has no 30th day, so the date itself has
        // to be checked as well as the pattern.
        row("memo updatedAt malformed", "/passwords/0/updatedAt", R"("2025-02-30T00:00:00")", "\"updatedAt\"");
        row("memo createdAt number", "/passwords/0/createdAt", "1740837909", "\"createdAt\"");
        // A whole number written with a fraction is parsed as floating point, and it is refused
        // rather than rounded to 2025.
        row("ruleYear with fraction", "/passwords/0/ruleYear", "2025.0", "\"ruleYear\" must be an integer");
        row("ruleYear as text", "/passwords/0/ruleYear", R"("2025")", "\"ruleYear\"");
        row("ruleYear as boolean", "/passwords/0/ruleYear", "true", "\"ruleYear\"");
        // The value is 2 to the power 32. It fits the parser's 64-bit integer but not an int, and
        // cutting it to 32 bits would quietly give 0, so the range has to be checked before
        // narrowing.
        row("ruleYear past int", "/passwords/0/ruleYear", "4294967296", "\"ruleYear\" is out of range");
        row("ruleMonth exponent", "/passwords/0/ruleMonth", "3e0", "\"ruleMonth\"");
        row("categoryId number", "/passwords/0/categoryId", "1", "\"categoryId\"");
        row("attachments object", "/passwords/0/attachments", "{}", "\"attachments\"");
        row("attachment id missing", "/passwords/0/attachments/0/id", "<remove>", "Attachment");
        row("attachment size fraction", "/passwords/0/attachments/0/sizeBytes", "1.0", "\"sizeBytes\"");
        row("attachment size text", "/passwords/0/attachments/0/sizeBytes", R"("1")", "\"sizeBytes\"");
        // One more than the largest signed 64-bit integer, 9223372036854775807. The parser keeps
        // it as an unsigned number, and a plain conversion would turn it negative.
        row("attachment size past int64", "/passwords/0/attachments/0/sizeBytes", "9223372036854775808",
            "\"sizeBytes\"");
        row("attachment kind unknown", "/passwords/0/attachments/0/kind", R"("video")", "\"video\"");
        // Names of kinds are matched with their case, so "Image" is as unknown as "video".
        row("attachment kind capitalised", "/passwords/0/attachments/0/kind", R"("Image")", "\"Image\"");
        row("attachment kind with type", "/passwords/0/attachments/0/kind", R"("AttachmentKind.image")", "\"kind\"");
        row("attachment kind index", "/passwords/0/attachments/0/kind", "0", "\"kind\"");
        row("event month missing", "/passwords/0/eventDate/month", "<remove>", "\"month\"");
        row("event day fraction", "/passwords/0/eventDate/day", "8.5", "\"day\"");
        row("event year text", "/passwords/0/eventDate/year", R"("1990")", "\"year\"");
        row("event kind unknown", "/passwords/0/eventDate/kind", R"("wedding")", "\"kind\"");
        row("event calendar unknown", "/passwords/0/eventDate/calendar", R"("hebrew")", "\"calendar\"");
        row("event repeat as number", "/passwords/0/eventDate/repeatYearly", "1", "\"repeatYearly\"");
        // One unknown name in the list fails the read; it is not skipped while the rest is kept.
        row("event alarm unknown", "/passwords/0/eventDate/preAlarms", R"(["oneYear"])", "\"oneYear\"");
        row("event alarms object", "/passwords/0/eventDate/preAlarms", "{}", "\"preAlarms\"");
        row("event date text", "/passwords/0/eventDate", R"("05-08")", "EventDate");
        row("history element null", "/passwords/0/history/0", "null", "EditRecord");
        row("history at missing", "/passwords/0/history/0/at", "<remove>", "\"at\"");
        row("history fields numbers", "/passwords/0/history/0/fields", "[1]", "\"fields\"");
        row("history old password number", "/passwords/0/history/0/oldPassword", "5", "\"oldPassword\"");
        row("archive title missing", "/archives/0/title", "<remove>", "ArchiveEntry");
        row("archive description number", "/archives/0/description", "5", "\"description\"");
        // An empty text does not pass for an empty list. A null in the same place would be
        // accepted.
        row("archive history text", "/archives/0/history", R"("")", "\"history\"");
        row("category name missing", "/categories/0/name", "<remove>", "MemoCategory");
        row("category id null", "/categories/0/id", "null", "MemoCategory");
        row("rule is a text", "/passwordRule", R"("rule")", "PasswordRule");
        row("rule is an array", "/passwordRule", "[]", "PasswordRule");
        row("rule min length text", "/passwordRule/minLength", R"("8")", "\"minLength\"");
        // Numbers do not stand in for booleans, so 0 is refused and not read as false.
        row("rule storeBase number", "/passwordRule/storeBase", "0", "\"storeBase\"");
        row("rule upperPos unknown", "/passwordRule/upperPos", R"("start")", "\"upperPos\"");
        row("segment type missing", "/passwordRule/segments/0/type", "<remove>", "\"type\"");
        row("segment type unknown", "/passwordRule/segments/0/type", R"("emoji")", "\"emoji\"");
        row("segment siteLen fraction", "/passwordRule/segments/0/siteLen", "1.5", "\"siteLen\"");
        row("segment siteUpper text", "/passwordRule/segments/0/siteUpper", R"("no")", "\"siteUpper\"");
        row("segment digitMode unknown", "/passwordRule/segments/0/digitMode", R"("yyyymm")", "\"digitMode\"");
    }
    void rejectsMalformedRecords()
    {
        QFETCH(QString, pointer);
        QFETCH(QString, replacement);
        QFETCH(QString, mentioned);
        // The changed tree is turned back into bytes to test the byte reader. dump() keeps the
        // number types, so 2025.0 stays a fraction, while 3e0 arrives as 3.0. The string is a
        // named variable because the view passed on does not own its bytes.
        const std::string document = changed(pointer.toStdString(), replacement.toStdString()).dump();
        try {
            (void)Vault::fromJsonBytes(QByteArrayView(document.data(), qsizetype(document.size())));
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            QFAIL("the document was read");
        } catch (const FormatError &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(mentioned), qPrintable(message));
        }
    }

    void acceptsMissingOptionalValuesAndUnknownKeys_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("replacement");
        auto row = [](const char *name, const char *pointer, const char *replacement) {
            QTest::newRow(name) << QString::fromUtf8(pointer) << QString::fromUtf8(replacement);
        };
        // The version is not needed for reading and, as the next row shows, not even its type is
        // checked.
        row("no schema version", "/schemaVersion", "<remove>");
        row("odd schema version", "/schemaVersion", R"("five")");
        // This row and the next two add keys that no record has. They must be passed over at the
        // top level and inside records.
        row("unknown top-level key", "/extra", R"({"nested":[1,2]})");
        row("unknown memo key", "/passwords/0/colour", R"("red")");
        row("unknown attachment key", "/passwords/0/attachments/0/thumbnail", "null");
        // For an optional value a null and a missing key are both accepted, in contrast to the
        // required ids, titles, names and timestamps of the table above.
        row("null memo note", "/passwords/0/note", "null");
        row("no memo url", "/passwords/0/url", "<remove>");
        row("null history", "/passwords/0/history", "null");
        row("null attachments", "/passwords/0/attachments", "null");
        row("null event date", "/passwords/0/eventDate", "null");
        row("null archive category", "/archives/0/categoryId", "null");
        row("no archive description", "/archives/0/description", "<remove>");
        row("no attachment kind", "/passwords/0/attachments/0/kind", "<remove>");
        row("null event year", "/passwords/0/eventDate/year", "null");
        row("no pre-alarms", "/passwords/0/eventDate/preAlarms", "<remove>");
        row("null rule", "/passwordRule", "null");
        row("no rule", "/passwordRule", "<remove>");
        row("null segments", "/passwordRule/segments", "null");
        row("no passwords", "/passwords", "<remove>");
        row("null categories", "/categories", "null");
        // The size has to be an integer that fits, but its sign is not checked on reading.
        row("negative size", "/passwords/0/attachments/0/sizeBytes", "-1");
        // A timestamp with an offset is accepted here, though the base document holds timestamps
        // without one.
        row("zoned timestamp", "/passwords/0/createdAt", R"("2025-03-01T14:05:09+09:00")");
    }
    void acceptsMissingOptionalValuesAndUnknownKeys()
    {
        QFETCH(QString, pointer);
        QFETCH(QString, replacement);
        const Json document = changed(pointer.toStdString(), replacement.toStdString());
        // Reads from the tree, while the comparison below writes and reads bytes, so the row
        // exercises both readers.
        const Vault vault = Vault::fromJson(document);
        // Whatever was read writes back in the stored form and reads again to the same records.
        QCOMPARE(Vault::fromJsonBytes(vault.toJsonBytes()), vault);
    }

    void fillsDefaultsForMissingKeys()
    {
        // The memo, attachment, event and segment carry little more than their required keys, so
        // what is checked below has to come from defaults.
        const Vault vault = Vault::fromJson(Json::parse(
            R"({"passwords":[{"id":"m","title":"t","createdAt":"2025-03-01T00:00:00","updatedAt":"2025-03-01T00:00:00",)"
            R"("attachments":[{"id":"a"}],"eventDate":{"month":1,"day":2}}],)"
            R"("passwordRule":{"segments":[{"type":"digits"}]}})"));
        const PasswordEntry &memo = vault.passwords.at(0);
        QVERIFY(memo.note.isEmpty() && memo.userId.isEmpty() && memo.password.isEmpty() && memo.url.isEmpty());
        // An attachment known by nothing but its id becomes a plain file of unknown content and
        // size 0, not an image.
        QCOMPARE(memo.attachments.at(0), (Attachment{.id = QStringLiteral("a"),
                                                     .fileName = {},
                                                     .mime = QStringLiteral("application/octet-stream"),
                                                     .ext = {},
                                                     .sizeBytes = 0,
                                                     .kind = AttachmentKind::file}));
        // Reading without the optional keys must give the same event as the constructor with its
        // own default arguments, so the two sets of defaults have to be kept in step.
        QCOMPARE(*memo.eventDate, EventDate(1, 2, std::nullopt));
        QCOMPARE(memo.eventDate->kind, EventKind::anniversary);
        QCOMPARE(memo.eventDate->calendar, CalendarType::solar);
        QVERIFY(!memo.ruleYear && !memo.ruleMonth && !memo.categoryId && memo.history.isEmpty());
        // A segment that was read with just its type must equal a default-made one with that type
        // set. The list also stays at this one segment and is not filled up with the four default
        // ones.
        RuleSegment digits;
        digits.type = SegmentType::digits;
        QCOMPARE(vault.passwordRule->segments, QList<RuleSegment>{digits});
        QCOMPARE(vault.passwordRule->storeBase, true);
        QCOMPARE(vault.passwordRule->minLength, 8);
        QCOMPARE(vault.passwordRule->enforceMix, true);
        QCOMPARE(vault.passwordRule->upperPos, CasePos::none);
    }

    // Writing is fuller than reading needs: from "{}" come schema version 5, three empty lists and
    // an explicit null for the rule. Both writers must agree on this.
    void emptyDocumentIsEmptyVault()
    {
        const Vault vault = Vault::fromJsonBytes("{}");
        QCOMPARE(vault, Vault());
        QVERIFY(!vault.passwordRule);
        const QByteArray expected(
            R"({"schemaVersion":5,"passwords":[],"archives":[],"categories":[],"passwordRule":null})");
        QCOMPARE(vault.toJsonBytes(), expected);
        QCOMPARE(QByteArray::fromStdString(vault.toJson().dump()), expected);
    }

    void readsLegacyImageIds()
    {
        // Copies the memo out of a temporary document within the one statement. Binding a
        // reference here instead would leave it dangling.
        Json memo = baseDocument()["passwords"][0];
        // The current key has to go, because the old one is ignored while attachments are present.
        memo.erase("attachments");
        memo["imageIds"] = Json::parse(R"(["0b7c9f64-8f7e-4d52-9d1b-1e2f3a4b5c6d"])");
        const PasswordEntry entry = PasswordEntry::fromJson(memo);
        const QString id = QStringLiteral("0b7c9f64-8f7e-4d52-9d1b-1e2f3a4b5c6d");
        // An old id says nothing about its file, so the entry is filled with fixed values: type
        // JPEG, a name made of the id and ".jpg", and size 0 for a size that is not known.
        const Attachment expected{.id = id,
                                  .fileName = id + QStringLiteral(".jpg"),
                                  .mime = QStringLiteral("image/jpeg"),
                                  .ext = QStringLiteral("jpg"),
                                  .sizeBytes = 0,
                                  .kind = AttachmentKind::image};
        QCOMPARE(entry.attachments, QList<Attachment>{expected});
        QCOMPARE(entry.attachments.at(0), Attachment::legacyImage(id));
        // Writing uses the new key alone, so an old document is carried over to the current form
        // the first time it is saved.
        const Json written = entry.toJson();
        QVERIFY(written.contains("attachments"));
        QVERIFY(!written.contains("imageIds"));
        QCOMPARE(written["attachments"][0]["fileName"].get<std::string>(), id.toStdString() + ".jpg");
    }

    // The old key is held to the same strictness as the new ones: a number in the list throws and
    // is not skipped or turned into a text.
    void legacyImageIdsMustBeTexts()
    {
        Json memo = baseDocument()["passwords"][0];
        memo.erase("attachments");
        memo["imageIds"] = Json::parse("[1]");
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)PasswordEntry::fromJson(memo));
    }

    // With both keys present the lists are not merged: the result is "a1" alone and "old" is
    // dropped.
    void attachmentsWinOverLegacyImageIds()
    {
        Json memo = baseDocument()["passwords"][0];
        memo["imageIds"] = Json::parse(R"(["old"])");
        QCOMPARE(PasswordEntry::fromJson(memo).attachmentIds(), QStringList{QStringLiteral("a1")});
    }

    void readsLegacyEventKeys_data()
    {
        QTest::addColumn<QString>("legacyKeys");
        QTest::addColumn<std::optional<EventDate>>("expected");
        QTest::newRow("month and day") << t(R"({"eventMonth":5,"eventDay":8})")
                                       << std::optional<EventDate>(EventDate(5, 8, std::nullopt));
        QTest::newRow("with year") << t(R"({"eventMonth":5,"eventDay":8,"eventYear":1990})")
                                   << std::optional<EventDate>(EventDate(5, 8, 1990));
        QTest::newRow("null year") << t(R"({"eventMonth":5,"eventDay":8,"eventYear":null})")
                                   << std::optional<EventDate>(EventDate(5, 8, std::nullopt));
        // Month and day are both needed to make an event. If one is missing or null, the memo has
        // no event, and this is not an error; a year without a month does not help.
        QTest::newRow("month only") << t(R"({"eventMonth":5})") << std::optional<EventDate>();
        QTest::newRow("day only") << t(R"({"eventDay":8,"eventYear":1990})") << std::optional<EventDate>();
        QTest::newRow("null day") << t(R"({"eventMonth":5,"eventDay":null})") << std::optional<EventDate>();
        // The current key wins as a whole, so the result is January 2 with its kind and takes
        // nothing from May 8. In the next row a null counts as absent and the old keys are used.
        QTest::newRow("event date wins")
            << t(R"({"eventDate":{"month":1,"day":2,"kind":"birthday"},"eventMonth":5,"eventDay":8})")
            << std::optional<EventDate>(EventDate(1, 2, std::nullopt, EventKind::birthday));
        QTest::newRow("null event date falls back") << t(R"({"eventDate":null,"eventMonth":5,"eventDay":8})")
                                                    << std::optional<EventDate>(EventDate(5, 8, std::nullopt));
    }
    void readsLegacyEventKeys()
    {
        QFETCH(QString, legacyKeys);
        QFETCH(std::optional<EventDate>, expected);
        Json memo = baseDocument()["passwords"][0];
        // The base event is removed first, or it would win over the old keys in the rows. update()
        // then merges the row's keys, which may bring an eventDate of their own.
        memo.erase("eventDate");
        memo.update(Json::parse(legacyKeys.toStdString()));
        const PasswordEntry entry = PasswordEntry::fromJson(memo);
        QCOMPARE(entry.eventDate, expected);
        // The old keys have no place for calendar, repetition or alarms, so these must come out as
        // solar, off and empty. The row with its own eventDate names none of them either, so the
        // checks hold there too.
        if (expected) {
            QCOMPARE(entry.eventDate->calendar, CalendarType::solar);
            QVERIFY(!entry.eventDate->repeatYearly);
            QVERIFY(entry.eventDate->preAlarms.isEmpty());
        }
        // The old keys are not written again, whether they were used or lost to an eventDate.
        const Json written = entry.toJson();
        QVERIFY(!written.contains("eventMonth") && !written.contains("eventDay") && !written.contains("eventYear"));
    }

    void repeatsYearlyOnlyForExpiries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("repeats");
        QTest::newRow("birthday") << t("birthday") << false;
        QTest::newRow("anniversary") << t("anniversary") << false;
        QTest::newRow("expiry") << t("expiry") << true;
    }
    // The rule is tested where a flag can enter, the reader and the constructor, and once more in
    // the written JSON. A birthday that asks for yearly repetition ends up with the flag off and
    // raises no error.
    void repeatsYearlyOnlyForExpiries()
    {
        QFETCH(QString, kind);
        QFETCH(bool, repeats);
        const Json json = {{"month", 5}, {"day", 8}, {"kind", kind.toStdString()}, {"repeatYearly", true}};
        const EventDate read = EventDate::fromJson(json);
        QCOMPARE(read.repeatYearly, repeats);
        const EventDate made(5, 8, std::nullopt, read.kind, CalendarType::solar, true);
        QCOMPARE(made.repeatYearly, repeats);
        QCOMPARE(made.toJson()["repeatYearly"].get<bool>(), repeats);
    }

    // A rule made in code starts with four segments, while one read from a document without
    // segments has none. Filling in the defaults on reading would make an unfinished rule look
    // defined: here the base "cat" is present and isDefined() is still false.
    void ruleSegmentsDependOnOrigin()
    {
        const PasswordRule constructed;
        QCOMPARE(constructed.segments, PasswordRule::defaultSegments());
        const QList<RuleSegment> defaults = PasswordRule::defaultSegments();
        QCOMPARE(defaults.size(), 4);
        // The order is part of the default, so the segments are compared by place and not as a
        // set.
        const SegmentType order[] = {SegmentType::base, SegmentType::digits, SegmentType::special, SegmentType::site};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(defaults[i].type, order[i]);
            QCOMPARE(defaults[i].siteLen, 1);
            QCOMPARE(defaults[i].siteUpper, false);
            QCOMPARE(defaults[i].digitMode, DigitMode::yy);
            QCOMPARE(defaults[i].fixedDigits, QString());
            QCOMPARE(defaults[i].symbol, QStringLiteral("@"));
        }
        const PasswordRule read = PasswordRule::fromJson(Json::parse(R"({"base":"cat"})"));
        QVERIFY(read.segments.isEmpty());
        QVERIFY(!read.isDefined());
    }

    // The rows amount to this: a rule is defined if it has segments and either has a base word or
    // does not store one. With storeBase off an empty base is expected and does not count against
    // the rule.
    void isDefinedNeedsSegmentsAndBase_data()
    {
        QTest::addColumn<bool>("hasSegments");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("storeBase");
        QTest::addColumn<bool>("defined");
        QTest::newRow("segments and base") << true << t("cat") << true << true;
        QTest::newRow("no base stored") << true << t("") << true << false;
        QTest::newRow("base kept elsewhere") << true << t("") << false << true;
        QTest::newRow("no segments") << false << t("cat") << true << false;
        QTest::newRow("nothing") << false << t("") << false << false;
    }
    void isDefinedNeedsSegmentsAndBase()
    {
        QFETCH(bool, hasSegments);
        QFETCH(QString, base);
        QFETCH(bool, storeBase);
        QFETCH(bool, defined);
        PasswordRule rule;
        // A new rule already has its default segments, so the rows that want segments need no
        // further step.
        if (!hasSegments)
            rule.segments.clear();
        rule.base = base;
        rule.storeBase = storeBase;
        QCOMPARE(rule.isDefined(), defined);
    }

    // With storeBase off the word may stay in memory but must be written as an empty text by both
    // writers. The flag itself is stored, so a reader can tell a word held back from one that was
    // never set.
    void unstoredBaseWordNeverReachesStorage()
    {
        Vault vault;
        vault.passwordRule = PasswordRule();
        vault.passwordRule->base = QStringLiteral("secret-word");
        vault.passwordRule->storeBase = false;
        QCOMPARE(vault.passwordRule->toJson()["base"].get<std::string>(), std::string());
        const QByteArray bytes = vault.toJsonBytes();
        QVERIFY(!bytes.contains("secret-word"));
        QCOMPARE(bytes, QByteArray::fromStdString(vault.toJson().dump()));
        const Vault read = Vault::fromJsonBytes(bytes);
        QVERIFY(read.passwordRule->base.isEmpty());
        QCOMPARE(read.passwordRule->storeBase, false);
    }

    void segmentCopyWithKeepsType()
    {
        RuleSegment segment;
        segment.type = SegmentType::site;
        // Values left out of the argument keep what the segment had. The type is not among those
        // given here, so it has to come from the original.
        const RuleSegment copy = segment.copyWith({.siteLen = 3, .symbol = QStringLiteral("!")});
        QCOMPARE(copy.type, SegmentType::site);
        QCOMPARE(copy.siteLen, 3);
        QCOMPARE(copy.symbol, QStringLiteral("!"));
        QCOMPARE(copy.digitMode, DigitMode::yy);
        QCOMPARE(segment.copyWith({}), segment);
    }

    // A missing old password and an empty one are different things: without a value the key is
    // left out, with an empty text it is written. Merging the two would lose the fact that the
    // password was recorded as empty.
    void editRecordLeavesOutMissingOldPassword()
    {
        const EditRecord withoutPassword{
            .at = Timestamp::now(), .fields = names({"title"}), .oldPassword = std::nullopt};
        QCOMPARE(keysOf(withoutPassword.toJson()), names({"at", "fields"}));
        const EditRecord withPassword{.at = Timestamp::now(), .fields = names({"password"}), .oldPassword = QString()};
        QCOMPARE(keysOf(withPassword.toJson()), names({"at", "fields", "oldPassword"}));
        // Both forms must also survive reading, so an absent key comes back as no value and an
        // empty text as a value.
        QCOMPARE(EditRecord::fromJson(withPassword.toJson()), withPassword);
        QCOMPARE(EditRecord::fromJson(withoutPassword.toJson()), withoutPassword);
    }

    void createMakesFreshEntries()
    {
        // The caller's clock says when; a record never reads the wall clock itself.
        const Timestamp at = *Timestamp::parseIso(u"2025-03-01T14:05:09.123456");
        const PasswordEntry memo =
            PasswordEntry::create(QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("p"), at);
        QCOMPARE(memo.id.size(), 36);
        QCOMPARE(memo.createdAt, at);
        QCOMPARE(memo.updatedAt, at);
        // The inputs are equal, so the ids have to differ by themselves; two entries made alike
        // must not share one.
        QVERIFY(memo.id != PasswordEntry::create({}, {}, {}, Timestamp::now()).id);
        const ArchiveEntry entry =
            ArchiveEntry::create(QStringLiteral("t"), QStringLiteral("d"), std::nullopt, {file("a")}, Timestamp::now());
        QCOMPARE(entry.id.size(), 36);
        // The entry gets a single time from the caller and uses it for both stamps, so they are
        // equal and not two readings of a clock.
        QCOMPARE(entry.createdAt, entry.updatedAt);
        QCOMPARE(entry.attachmentIds(), QStringList{QStringLiteral("a")});
    }

    void memoCopyWithKeepsIdentityAndHistory()
    {
        PasswordEntry memo = sampleMemo();
        // The stamps are moved away from the present so that a copy which kept the old time, or
        // took the current one, could not be mistaken for one that used `later`.
        memo.updatedAt = *Timestamp::parseIso(u"2000-01-01T00:00:00");
        memo.createdAt = memo.updatedAt;
        const Timestamp later = *Timestamp::parseIso(u"2001-02-03T04:05:06.007");
        const PasswordEntry copy = memo.copyWith({.title = QStringLiteral("New")}, later);
        QCOMPARE(copy.id, memo.id);
        QCOMPARE(copy.title, QStringLiteral("New"));
        QCOMPARE(copy.history, memo.history);
        QCOMPARE(copy.createdAt, memo.createdAt);
        QCOMPARE(copy.updatedAt, later);
        // Everything not given is kept.
        PasswordEntry expected = memo;
        // The expected memo is the original with just the title and time replaced. Comparing whole
        // memos means that a field lost by copyWith shows up here, including one added to the
        // comparison later.
        expected.title = copy.title;
        expected.updatedAt = copy.updatedAt;
        QCOMPARE(copy, expected);
    }

    // In the changes an empty optional means "not given", so it cannot ask for removal; that is
    // what the two clear flags are for. The last row settles the conflict: a flag beats a value
    // given with it.
    void memoCopyWithClearFlagsWin_data()
    {
        QTest::addColumn<bool>("giveDate");
        QTest::addColumn<bool>("clearDate");
        QTest::addColumn<bool>("giveCategory");
        QTest::addColumn<bool>("clearCategory");
        QTest::newRow("nothing given") << false << false << false << false;
        QTest::newRow("new values") << true << false << true << false;
        QTest::newRow("clear only") << false << true << false << true;
        QTest::newRow("clear beats new values") << true << true << true << true;
    }
    void memoCopyWithClearFlagsWin()
    {
        QFETCH(bool, giveDate);
        QFETCH(bool, clearDate);
        QFETCH(bool, giveCategory);
        QFETCH(bool, clearCategory);
        const PasswordEntry memo = sampleMemo();
        // Differs from the sample's event in date, kind and calendar, so the old one cannot pass
        // for it. It is an expiry, because the repeat flag would be dropped for another kind.
        const EventDate newDate(12, 24, std::nullopt, EventKind::expiry, CalendarType::lunar, true);
        PasswordEntryChanges changes;
        if (giveDate)
            changes.eventDate = newDate;
        changes.clearEventDate = clearDate;
        if (giveCategory)
            changes.categoryId = QStringLiteral("c2");
        changes.clearCategory = clearCategory;
        const PasswordEntry copy = memo.copyWith(changes, Timestamp::now());
        // The conditions repeat the order of precedence: cleared first, then the new value, then
        // the one the memo had.
        QCOMPARE(copy.eventDate, clearDate ? std::nullopt : giveDate ? std::optional(newDate) : memo.eventDate);
        QCOMPARE(copy.categoryId, clearCategory  ? std::nullopt
                                  : giveCategory ? std::optional(QStringLiteral("c2"))
                                                 : memo.categoryId);
        QCOMPARE(copy.ruleYear, memo.ruleYear);
    }

    void memoCopyWithKeepsRuleDateAndCopiesLists()
    {
        const PasswordEntry memo = sampleMemo();
        // The rule year is given without the month. The two are independent in a copy: 2026
        // replaces 2025 while month 3 stays.
        const PasswordEntry copy =
            memo.copyWith({.attachments = QList<Attachment>{file("b")}, .ruleYear = 2026}, Timestamp::now());
        QCOMPARE(copy.ruleYear, std::optional<int>(2026));
        QCOMPARE(copy.ruleMonth, memo.ruleMonth);
        // A given list replaces the old one and is not added to it, and the memo it was copied
        // from still has its two attachments.
        QCOMPARE(copy.attachmentIds(), QStringList{QStringLiteral("b")});
        QCOMPARE(memo.attachmentIds(), names({"a1", "a2"}));
        // The copy's lists are its own: changing them leaves the original as it was.
        PasswordEntry other = memo.copyWith({}, Timestamp::now());
        // Qt lists share their data until one of them is changed. The original must keep its 2
        // attachments and 1 history record after these edits.
        other.attachments.append(file("c"));
        other.history.clear();
        QCOMPARE(memo.attachments.size(), 2);
        QCOMPARE(memo.history.size(), 1);
    }

    void archiveCopyWith()
    {
        ArchiveEntry entry = ArchiveEntry::create(QStringLiteral("Lease"), QStringLiteral("flat"), QStringLiteral("c1"),
                                                  {file("a")}, Timestamp::now());
        entry.history = {EditRecord{.at = Timestamp::now(), .fields = names({"note"}), .oldPassword = std::nullopt}};
        // Set back to 2000 so that the strict comparison of updatedAt below does not hang on two
        // calls to now() giving different times.
        entry.createdAt = *Timestamp::parseIso(u"2000-01-01T00:00:00");
        entry.updatedAt = entry.createdAt;
        const ArchiveEntry renamed = entry.copyWith({.title = QStringLiteral("Lease 2")}, Timestamp::now());
        QCOMPARE(renamed.id, entry.id);
        QCOMPARE(renamed.title, QStringLiteral("Lease 2"));
        QCOMPARE(renamed.description, entry.description);
        QCOMPARE(renamed.attachments, entry.attachments);
        QCOMPARE(renamed.categoryId, entry.categoryId);
        QCOMPARE(renamed.history, entry.history);
        QCOMPARE(renamed.createdAt, entry.createdAt);
        QVERIFY(renamed.updatedAt > entry.updatedAt);
        QCOMPARE(entry.copyWith({.categoryId = QStringLiteral("c2")}, Timestamp::now()).categoryId,
                 std::optional(QStringLiteral("c2")));
        // As with memos, the clear flag wins over a category given in the same call.
        QCOMPARE(
            entry.copyWith({.categoryId = QStringLiteral("c2"), .clearCategory = true}, Timestamp::now()).categoryId,
            std::nullopt);
    }

    void memoDiffFields_data()
    {
        QTest::addColumn<MemoEdit>("edit");
        QTest::addColumn<QStringList>("fields");
        // The parameter type turns the lambda into a MemoEdit, which is the type of the column; a
        // bare lambda has a type of its own that the table would not take.
        auto row = [](const char *name, MemoEdit edit, QStringList fields) { QTest::newRow(name) << edit << fields; };
        row("nothing", [](PasswordEntry &) {}, {});
        // Changed alarms do not count as an edit of the date, although they are stored inside the
        // event.
        row("pre-alarms only", [](PasswordEntry &m) { m.eventDate->preAlarms = {PreAlarm::oneMonth}; }, {});
        // Attachments are compared by their ids in order: swapping "a1" and "a2" is a change,
        // while a new file name under the same id, in the row after this, is not.
        row(
            "same ids reordered", [](PasswordEntry &m) { std::swap(m.attachments[0], m.attachments[1]); },
            names({"attachments"}));
        row("attachment metadata only", [](PasswordEntry &m) { m.attachments[0].fileName = QStringLiteral("x"); }, {});
        row(
            "attachment added", [](PasswordEntry &m) { m.attachments.append(file("a3")); }, names({"attachments"}));
        // Texts are compared exactly, so a difference in case counts, and so does the trailing
        // space in the next row.
        row(
            "title case", [](PasswordEntry &m) { m.title = m.title.toLower(); }, names({"title"}));
        row(
            "note whitespace", [](PasswordEntry &m) { m.note += QLatin1Char(' '); }, names({"note"}));
        // The url is reported under the name "site", which is not its key in the stored document.
        row(
            "site", [](PasswordEntry &m) { m.url = QStringLiteral("x.example"); }, names({"site"}));
        row(
            "date removed", [](PasswordEntry &m) { m.eventDate.reset(); }, names({"date"}));
        row(
            "date year", [](PasswordEntry &m) { m.eventDate->year = std::nullopt; }, names({"date"}));
        row(
            "date calendar", [](PasswordEntry &m) { m.eventDate->calendar = CalendarType::lunar; }, names({"date"}));
        // The flag is set directly on the sample's birthday, past the constructor that would have
        // dropped it, so the comparison sees a real difference.
        row(
            "date repeat", [](PasswordEntry &m) { m.eventDate->repeatYearly = true; }, names({"date"}));
        row(
            "category cleared", [](PasswordEntry &m) { m.categoryId.reset(); }, names({"category"}));
        // An empty text is still a category value and differs from "c1", so the change is reported
        // as it is for a category taken away.
        row(
            "category empty text", [](PasswordEntry &m) { m.categoryId = QString(); }, names({"category"}));
        // The rule's year is kept with the memo but is left out of the comparison, so changing it
        // alone gives an empty list.
        row("rule year is not a field", [](PasswordEntry &m) { m.ruleYear = 1999; }, {});
        row(
            "all in order",
            [](PasswordEntry &m) {
                // The edits run in the reverse of the expected order. The names must come back in
                // the fixed order of the comparison and not in the order of the edits.
                m.categoryId = QStringLiteral("c9");
                m.eventDate->kind = EventKind::anniversary;
                m.attachments.removeLast();
                m.note = QStringLiteral("n2");
                m.password = QStringLiteral("p2");
                m.userId = QStringLiteral("u2");
                m.url = QStringLiteral("s2");
                m.title = QStringLiteral("t2");
            },
            names({"title", "site", "userId", "password", "note", "attachments", "date", "category"}));
    }
    void memoDiffFields()
    {
        QFETCH(MemoEdit, edit);
        QFETCH(QStringList, fields);
        const PasswordEntry stored = sampleMemo();
        PasswordEntry edited = stored;
        edit(edited);
        // Called on the stored memo with the edited one as argument. The edit ran on a copy, so
        // the stored memo is unchanged at this point.
        QCOMPARE(stored.diffFields(edited), fields);
    }

    void archiveDiffFields()
    {
        const ArchiveEntry stored = ArchiveEntry::create(QStringLiteral("t"), QStringLiteral("d"), std::nullopt,
                                                         {file("a"), file("b")}, Timestamp::now());
        // Comparing an entry with itself gives an empty list, not one with blank names.
        QCOMPARE(stored.diffFields(stored), QStringList());
        ArchiveEntry edited = stored;
        edited.categoryId = QStringLiteral("c");
        // The same two ids in another order count as a change here too. The description below is
        // reported as "note", the name memos use for their text, and the names again come in a
        // fixed order although the fields are set from last to first.
        edited.attachments = {file("b"), file("a")};
        edited.description = QStringLiteral("D");
        edited.title = QStringLiteral("T");
        QCOMPARE(stored.diffFields(edited), names({"title", "note", "attachments", "category"}));
    }
};

// Provides the main() that runs the slots, without a GUI application. The .moc include stays below
// the class, since the generated code needs its full definition.
QTEST_GUILESS_MAIN(TestVaultRecords)
#include "test_vault_records.moc"
