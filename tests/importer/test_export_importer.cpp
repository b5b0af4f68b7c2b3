/*
 * Feeds export files and inline byte strings to ExportImporter::detect and ExportImporter::parse,
 * then hands parsed memos to ImportPlan::make. Passing std::nullopt to parse lets it work out the
 * format from the content, while passing a format forces that reader. Trouble shows up in two
 * ways: an unusable row lands in report.errors and the remaining rows are kept, whereas a refused
 * file throws ImportError with a reason and gives no report. The expected notes are compared as
 * whole strings, so wording, order and line breaks are all part of what is checked.
 */
#include "core/importer/export_importer.h"
#include "core/importer/import_plan.h"
#include "core/importer/import_text.h"

#include <QFile>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH carry values by metatype, so both enums have to be declared to it.
// The macro must stand at global scope, which is why it comes before the unnamed namespace and
// spells the names in full.
Q_DECLARE_METATYPE(zevrin::ExportFormat)
Q_DECLARE_METATYPE(zevrin::ImportFailure)

namespace {

// Reads a whole test file as raw bytes, with no text conversion, so encoding checks see what is on
// disk. A missing file ends the entire test program through qFatal, not just one row.
QByteArray fixture(const QString &name)
{
    // The directory macro must expand to a quoted string, because it is joined to "/importer/" as
    // adjacent literals.
    QFile file(QStringLiteral(ZEVRIN_TEST_DATA_DIR "/importer/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

const Timestamp kNow = Timestamp::fromLocal(QDate(2025, 6, 1), 0);

// Builds expected times in UTC so they do not shift with the machine's time zone. Omitted parts
// are zero: utc(2021, 6, 1, 8) means 08:00:00.
Timestamp utc(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return Timestamp::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC));
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once for each row.
class TestExportImporter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void detectsTheProgram_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("sure");
        QTest::newRow("Chrome") << fixture(u"chrome.csv"_s) << ExportFormat::chromeCsv << true;
        // A header with no rows and no note column is still a sure match, so detection must not
        // depend on data rows or on the optional column.
        QTest::newRow("Chrome without notes")
            << QByteArray("name,url,username,password\n") << ExportFormat::chromeCsv << true;
        QTest::newRow("Firefox") << fixture(u"firefox.csv"_s) << ExportFormat::firefoxCsv << true;
        QTest::newRow("Bitwarden CSV") << fixture(u"bitwarden.csv"_s) << ExportFormat::bitwardenCsv << true;
        QTest::newRow("Bitwarden JSON") << fixture(u"bitwarden.json"_s) << ExportFormat::bitwardenJson << true;
        QTest::newRow("KeePassXC") << fixture(u"keepassxc.csv"_s) << ExportFormat::keepassxcCsv << true;
        // Columns that only look like a browser's: the user chooses.
        QTest::newRow("unknown columns") << QByteArray("site,url,username,password,category\n")
                                         << ExportFormat::chromeCsv << false;
    }
    void detectsTheProgram()
    {
        QFETCH(QByteArray, file);
        QFETCH(ExportFormat, format);
        QFETCH(bool, sure);
        const FormatGuess guess = ExportImporter::detect(file);
        // guess.format is an optional. QVERIFY leaves the function when it is empty, so the
        // dereference below is reached only with a value.
        QVERIFY(guess.format);
        QCOMPARE(*guess.format, format);
        QCOMPARE(guess.sure, sure);
    }

    void unknownFilesAreNotGuessed()
    {
        // Neither a password column alone nor a valid JSON object is enough for a guess. These
        // cases expect no format at all, unlike the "unknown columns" row above, which yields one
        // with sure set to false.
        QVERIFY(!ExportImporter::detect("title,content,password\n").format);
        QVERIFY(!ExportImporter::detect("{\"passwords\":[]}").format);
        QVERIFY(!ExportImporter::detect("\xFF\xFE\x00\xD8").format);
        try {
            (void)ExportImporter::parse("site,url,username,password,x\nA,b,c,d,e\n", std::nullopt, kNow);
            QFAIL("an unsure guess was imported");
        } catch (const ImportError &error) {
            QCOMPARE(error.reason(), ImportFailure::unknownFormat);
        }
        // Chosen explicitly, the same file reads as the chosen program's.
        const ExportReport report = ExportImporter::parse("site,url,username,password,x\nA,https://b.example,c,d,e\n",
                                                          ExportFormat::chromeCsv, kNow);
        QCOMPARE(report.memos.size(), 1);
        QCOMPARE(report.memos[0].memo.title, u"b.example"_s);
    }

    void chrome()
    {
        const ExportReport report = ExportImporter::parse(fixture(u"chrome.csv"_s), std::nullopt, kNow);
        QCOMPARE(report.format, ExportFormat::chromeCsv);
        // The file yields four memos and one row error together: a bad row costs only itself and
        // does not stop the import.
        QCOMPARE(report.memos.size(), 4);
        const PasswordEntry &first = report.memos[0].memo;
        QCOMPARE(first.title, u"example.com"_s);
        QCOMPARE(first.url, u"https://www.example.com/login"_s);
        QCOMPARE(first.userId, u"alice"_s);
        QCOMPARE(first.password, u"Tr0ub4dor&3"_s);
        QCOMPARE(first.note, QString());
        QCOMPARE(first.createdAt, kNow);
        // The password contains a comma and a double quote, both special in CSV. It comes back
        // whole only if the field's quoting is undone correctly.
        QCOMPARE(report.memos[1].memo.password, u"pa,ss\"word"_s);
        QCOMPARE(report.memos[1].memo.note, u"first line"_s);
        // No name: the site's host, without "www.".
        QCOMPARE(report.memos[2].memo.title, u"shop.example.net"_s);
        // Neither name nor site.
        QCOMPARE(report.errors, (QList<RowError>{{5, u"제목과 사이트가 모두 비어 있습니다 / title and site empty"_s}}));
    }

    void firefox()
    {
        const ExportReport report = ExportImporter::parse(fixture(u"firefox.csv"_s), std::nullopt, kNow);
        QCOMPARE(report.memos.size(), 2);
        const PasswordEntry &carol = report.memos[0].memo;
        QCOMPARE(carol.title, u"accounts.example.com"_s);
        QCOMPARE(carol.userId, u"carol"_s);
        QCOMPARE(carol.password, u"c4r0l-S3cret"_s);
        // The file's own times take precedence over kNow. They are milliseconds since the epoch,
        // so treating them as seconds would give wildly wrong dates.
        QCOMPARE(carol.createdAt, Timestamp::fromDateTime(QDateTime::fromMSecsSinceEpoch(1600000000000, Qt::UTC)));
        QCOMPARE(carol.updatedAt, Timestamp::fromDateTime(QDateTime::fromMSecsSinceEpoch(1650000000000, Qt::UTC)));
        QCOMPARE(report.memos[1].memo.note, u"HTTP realm: Intranet realm"_s);
        QVERIFY(report.errors.isEmpty());
    }

    void bitwardenCsv()
    {
        const ExportReport report = ExportImporter::parse(fixture(u"bitwarden.csv"_s), std::nullopt, kNow);
        QCOMPARE(report.memos.size(), 3);
        const ImportedMemo &git = report.memos[0];
        QCOMPARE(git.folder, u"Work"_s);
        QCOMPARE(git.memo.url, u"https://git.example.com"_s);
        QCOMPARE(git.memo.userId, u"erin"_s);
        QCOMPARE(git.memo.password, u"3rin!Git"_s);
        // A memo has one note and one url, so everything else is appended as labelled lines. The
        // order is the entry's own note, a blank line, the custom fields, further sites, then the
        // one-time password. Only the first site goes into memo.url.
        QCOMPARE(git.memo.note,
                 u"deploy key in vault\n\nPIN: 1234\nRecovery: none\nOther sites: https://git2.example.com\n"
                 u"One-time password (TOTP): otpauth://totp/Git:erin?secret=JBFHX9CSUMMI2IFV"_s);
        QCOMPARE(report.memos[1].memo.title, u"Wi-Fi"_s);
        // With nothing to append, the note keeps its text with no trailing blank line.
        QCOMPARE(report.memos[1].memo.note, u"SSID home\npassphrase on the router"_s);
        // Folders keep the file's spelling here, "Work" for one memo and "work" for another.
        // Matching them regardless of case is left to ImportPlan::make.
        QCOMPARE(report.memos[2].folder, u"work"_s);
        QCOMPARE(report.errors, (QList<RowError>{{5, u"알 수 없는 항목 종류 / unknown item type: \"card\""_s}}));
    }

    void bitwardenJson()
    {
        const ExportReport report = ExportImporter::parse(fixture(u"bitwarden.json"_s), std::nullopt, kNow);
        QCOMPARE(report.format, ExportFormat::bitwardenJson);
        QCOMPARE(report.memos.size(), 4);
        // Cards and identities become ordinary memos and are also counted, so these two are
        // included in the four above.
        QCOMPARE(report.cardsAsNotes, 1);
        QCOMPARE(report.identitiesAsNotes, 1);
        const ImportedMemo &bank = report.memos[0];
        QCOMPARE(bank.memo.title, u"bank.example.com"_s);
        QCOMPARE(bank.folder, u"Banking"_s);
        QCOMPARE(bank.memo.userId, u"frank"_s);
        QCOMPARE(bank.memo.password, u"Fr4nk-B4nk-2019"_s);
        // The one-time password line comes before "Customer number" here, while the CSV reader's
        // expected note ends with it. Sharing the note-building code between the two readers would
        // have to preserve both orders.
        QCOMPARE(bank.memo.note,
                 u"Branch: main street\n\nOne-time password (TOTP): otpauth://totp/Bank:frank?secret=KRSXG5A\n"
                 u"Customer number: 778899"_s);
        QCOMPARE(bank.memo.createdAt, utc(2019, 2, 3, 4, 5, 6));
        QCOMPARE(bank.memo.updatedAt, utc(2023, 5, 1, 10, 20, 30));
        QCOMPARE(report.memos[1].memo.note, u"Left locker: 4711"_s);
        // Card details are flattened to one labelled line each. The password stays empty, so the
        // card number is found only in the note.
        QCOMPARE(report.memos[2].memo.note, u"Cardholder: Frank Example\nBrand: Visa\nNumber: 4111111111111111\n"
                                            u"Expires: 7/2030\nSecurity code: 123"_s);
        QCOMPARE(report.memos[2].memo.password, QString());
        QVERIFY(report.memos[3].memo.note.contains(u"Passport number: X1234567"_s));
    }

    void keePassXc()
    {
        const ExportReport report = ExportImporter::parse(fixture(u"keepassxc.csv"_s), std::nullopt, kNow);
        QCOMPARE(report.memos.size(), 3);
        QCOMPARE(report.memos[0].folder, QString()); // the root group is no category
        QCOMPARE(report.memos[0].memo.updatedAt, utc(2021, 6, 1, 8));
        QCOMPARE(report.memos[0].memo.createdAt, utc(2020, 1, 1, 8));
        const ImportedMemo &mail = report.memos[1];
        QCOMPARE(mail.folder, u"Email"_s);
        QCOMPARE(mail.memo.note,
                 u"two lines\nof notes\n\nOne-time password (TOTP): otpauth://totp/Mail:grace?secret=ORSXG5A"_s);
        // A nested group becomes a single folder name joined with a slash, not two folders.
        QCOMPARE(report.memos[2].folder, u"Email/Old"_s);
    }

    // Whole files refused: nothing is imported and the reason is named.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ImportFailure>("reason");
        QTest::newRow("encrypted Bitwarden")
            << fixture(u"bitwarden-encrypted.json"_s) << ImportFailure::encryptedExport;
        // Turns a good file into a bad one by changing a single byte. In UTF-8, E9 opens a
        // three-byte sequence, and the "c" after it is no continuation byte. The literal is split
        // because "\xE9ce" would be read as one long hex escape.
        QByteArray latin1 = fixture(u"chrome.csv"_s);
        latin1.replace("alice,", "al\xE9"
                                 "ce,");
        QTest::newRow("Latin-1, not UTF-8") << latin1 << ImportFailure::malformedUtf8;
        QTest::newRow("broken JSON") << QByteArray("{\"items\": [ {\"type\": 1, ") << ImportFailure::malformedExport;
        QTest::newRow("items not a list") << QByteArray("{\"items\": {}}") << ImportFailure::malformedExport;
        QTest::newRow("item not an object") << QByteArray("{\"items\": [1]}") << ImportFailure::malformedExport;
        QTest::newRow("a name of the wrong type")
            << QByteArray("{\"items\": [{\"type\": 2, \"name\": []}]}") << ImportFailure::malformedExport;
        // The hundred nested arrays are balanced, so the refusal does not come from broken syntax.
        // They also sit in the field "x", which shows that depth counts outside the fields that
        // are imported.
        QTest::newRow("nested too deeply")
            << (QByteArray("{\"items\": [{\"type\": 2, \"x\": ") + QByteArray(100, '[') + QByteArray(100, ']') + "}]}")
            << ImportFailure::malformedExport;
        QTest::newRow("password with an escaped NUL")
            << QByteArray("{\"items\": [{\"type\": 1, \"name\": \"a\", \"login\": {\"password\": \"p\\u0000w\"}}]}")
            << ImportFailure::nulCharacter;
        // The length is needed because a plain C string would end at the NUL. It is 27 bytes for
        // the header line plus 10 for the row, 37 in all; change both together.
        QTest::newRow("password with a NUL byte")
            << QByteArray("name,url,username,password\na,b,c,p\0w\n", 37) << ImportFailure::nulCharacter;
        // The rows are bare line breaks, one more than the limit, so empty records count towards
        // it too.
        QTest::newRow("huge row count") << (QByteArray("name,url,username,password\n") +
                                            QByteArray(int(ImportText::kMaxRecords) + 1, '\n'))
                                        << ImportFailure::tooManyRows;
        QTest::newRow("open quote") << QByteArray("name,url,username,password\na,\"b\n")
                                    << ImportFailure::unclosedQuote;
    }
    void hostileFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(ImportFailure, reason);
        try {
            // Choosing the format here takes detection out of the picture. Otherwise a damaged
            // file could fail as unknownFormat before reaching the check its row is about.
            const ExportFormat format =
                file.trimmed().startsWith('{') ? ExportFormat::bitwardenJson : ExportFormat::chromeCsv;
            (void)ExportImporter::parse(file, format, kNow);
            QFAIL("the file was imported");
        } catch (const ImportError &error) {
            QCOMPARE(error.reason(), reason);
        }
    }

    void aChosenProgramNeedsItsColumns()
    {
        try {
            (void)ExportImporter::parse(fixture(u"chrome.csv"_s), ExportFormat::keepassxcCsv, kNow);
            QFAIL("the file was imported");
        } catch (const ImportError &error) {
            // A forced format whose columns are absent is malformedExport, not unknownFormat, and
            // the message has to name the column in quotes.
            QCOMPARE(error.reason(), ImportFailure::malformedExport);
            QVERIFY(error.message().contains(u"\"title\""_s));
        }
    }

    void planSkipsDuplicatesAndMakesCategories()
    {
        Vault vault;
        // The upper-case name must match both "Work" and "work" from the file. A case-sensitive
        // comparison would add categories and break the newCategories check below.
        vault.categories.append({u"c-work"_s, u"WORK"_s});
        PasswordEntry existing = PasswordEntry::create(u"Git"_s, {}, u"vpn-pass"_s, kNow);
        // The stored address has an upper-case scheme and a trailing slash, and must still match
        // the file's VPN login.
        existing.url = u"HTTPS://vpn.example.com/"_s;
        existing.userId = u"erin"_s;
        vault.passwords.append(existing);
        const ExportReport report = ExportImporter::parse(fixture(u"bitwarden.csv"_s), std::nullopt, kNow);
        const ImportPlan plan = ImportPlan::make(report.memos, vault);
        // The VPN login is the existing memo; "Work" is the existing category "WORK".
        QCOMPARE(plan.duplicates, 1);
        // Three parsed memos less one duplicate leave two. The indices below refer to this
        // shortened list, not to report.memos.
        QCOMPARE(plan.memos.size(), 2);
        QCOMPARE(plan.memos[0].categoryId, std::optional(u"c-work"_s));
        QCOMPARE(plan.memos[1].categoryId, std::nullopt);
        QVERIFY(plan.newCategories.isEmpty());

        // A duplicate inside the file counts too; a new folder becomes one new category.
        const ExportReport chrome = ExportImporter::parse(fixture(u"chrome.csv"_s), std::nullopt, kNow);
        // The vault is empty, so the duplicate can only be another row of the same file.
        QCOMPARE(ImportPlan::make(chrome.memos, Vault()).duplicates, 1);
        const ExportReport json = ExportImporter::parse(fixture(u"bitwarden.json"_s), std::nullopt, kNow);
        const ImportPlan banking = ImportPlan::make(json.memos, Vault());
        QCOMPARE(banking.newCategories.size(), 1);
        QCOMPARE(banking.newCategories[0].name, u"Banking"_s);
        // Both memos point at the id of the one planned category, so a folder seen again reuses it
        // instead of planning a second.
        QCOMPARE(banking.memos[0].categoryId, std::optional(banking.newCategories[0].id));
        QCOMPARE(banking.memos[2].categoryId, std::optional(banking.newCategories[0].id));
    }

    void progressIsRaised()
    {
        std::atomic<int> progress{0};
        (void)ExportImporter::parse(fixture(u"keepassxc.csv"_s), std::nullopt, kNow, &progress);
        // The counter ends at 3, the same number of memos keePassXc() gets from this file.
        QCOMPARE(progress.load(), 3);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestExportImporter)
#include "test_export_importer.moc"
