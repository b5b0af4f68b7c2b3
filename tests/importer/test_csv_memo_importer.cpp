/*
 * Follows an import from raw bytes to memos: choosing the encoding, splitting records, skipping
 * the header and checking each cell. Faults come at two levels. A bad row adds an error with its
 * record number to the report while the other rows are still imported, whereas a file that cannot
 * be read as a whole throws and yields nothing. Large tables cover the cell rules and encodings,
 * and the CP949 decoder is also tested directly, down to a digest of its full table.
 */
#include "core/importer/cp949_decoder.h"
#include "core/importer/csv_memo_importer.h"
#include "core/importer/import_text.h"
#include "core/importer/sample_csv.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;

// Qt Test can carry the enum in a data column only once it is known as a metatype. The macro has
// to stand outside any namespace and ahead of its first use in a column.
Q_DECLARE_METATYPE(zevrin::ImportFailure)

namespace {

// The length is found by searching for the terminating zero, so this helper cannot carry text with
// an embedded NUL; such rows pass an explicit length instead.
QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

// "제목" and "한글" in CP949.
const QByteArray kCp949Title = QByteArray("\xC1\xA6\xB8\xF1");
const QByteArray kCp949Hangul = QByteArray("\xC7\xD1\xB1\xDB");

} // namespace

class TestCsvMemoImporter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sampleImportsAsOneLunarBirthday()
    {
        const QByteArray sample = SampleCsv::bytes();
        // The sample begins with the UTF-8 byte-order mark, which the parser has to drop or it
        // would stick to the first header cell.
        QVERIFY(sample.startsWith("\xEF\xBB\xBF"));
        QVERIFY(sample.endsWith("lunar\n"));
        // Two line feeds mean a header and one data row, which is why exactly one memo is expected
        // below.
        QCOMPARE(sample.count('\n'), 2);
        const ImportReport report = CsvMemoImporter::parse(sample, Timestamp::now());
        QVERIFY(report.errors.isEmpty());
        QCOMPARE(report.memos.size(), 1);
        const PasswordEntry &memo = report.memos.first();
        QCOMPARE(memo.title, QStringLiteral("title"));
        QCOMPARE(memo.note, QStringLiteral("contents"));
        QCOMPARE(memo.password, QStringLiteral("qx5830"));
        QVERIFY(memo.eventDate);
        QCOMPARE(memo.eventDate->month, 7);
        QCOMPARE(memo.eventDate->day, 17);
        QCOMPARE(memo.eventDate->year, 2002);
        QCOMPARE(memo.eventDate->kind, EventKind::birthday);
        QCOMPARE(memo.eventDate->calendar, CalendarType::lunar);
        QVERIFY(memo.url.isEmpty() && memo.userId.isEmpty() && memo.attachments.isEmpty());
        QVERIFY(!memo.id.isEmpty());
    }

    // One row after a header; the memo's fields or the row's error.
    void rows_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("error"); // empty: a memo
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("date"); // "kind calendar month/day year repeat" or empty
        QTest::newRow("plain") << utf8("a,b,c") << ""
                               << "a"
                               << "c"
                               << "";
        // The title loses its surrounding blanks, but a password is kept to the letter because
        // blanks may belong to it.
        QTest::newRow("trimmed title, exact password") << utf8(" a , b , p w ") << ""
                                                       << "a"
                                                       << " p w "
                                                       << "";
        // The exception to the exact password: a cell of nothing but blanks counts as no password.
        QTest::newRow("password of spaces") << utf8("a,b,   ") << ""
                                            << "a"
                                            << ""
                                            << "";
        QTest::newRow("fewer columns") << utf8("a,b") << ""
                                       << "a"
                                       << ""
                                       << "";
        // Title, content, password, date, year, kind and calendar fill the first seven cells. Here
        // "x" and "y" are the eighth and ninth and are ignored.
        QTest::newRow("more columns") << utf8("a,b,c,,,,,x,y") << ""
                                      << "a"
                                      << "c"
                                      << "";
        QTest::newRow("no title") << utf8(" ,b,c") << "제목이 비어 있습니다 / title empty"
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("no content") << utf8("a, ,c") << "내용이 비어 있습니다 / content empty"
                                    << ""
                                    << ""
                                    << "";
        // Both required cells are empty, yet one error is reported: the title is checked first and
        // ends the row.
        QTest::newRow("title before content") << utf8(",,c") << "제목이 비어 있습니다 / title empty"
                                              << ""
                                              << ""
                                              << "";
        // Cells are not read as numbers, so leading zeros survive in title and password.
        QTest::newRow("cells stay text") << utf8("007,1e3,0012") << ""
                                         << "007"
                                         << "0012"
                                         << "";
        // The day is not checked against the length of the solar month, so 2/30 passes. The row
        // also shows the defaults for missing cells: anniversary, solar, no year and no yearly
        // repeat.
        QTest::newRow("2/30 solar") << utf8("a,b,,2/30") << ""
                                    << "a"
                                    << ""
                                    << "anniversary solar 2/30 - 0";
        // Blanks around the month, the slash and the day are tolerated, and the Korean words for
        // birthday and solar work like the English ones.
        QTest::newRow("date spaces") << utf8("a,b,, 3 / 4 ,1990,생일,양력") << ""
                                     << "a"
                                     << ""
                                     << "birthday solar 3/4 1990 0";
        // Lunar months have at most 30 days, so 31 gets an error of its own.
        QTest::newRow("1/31 lunar") << utf8("a,b,,1/31,,,lunar") << "음력 날짜 오류 (1~30일): \"1/31\""
                                    << ""
                                    << ""
                                    << "";
        // A date must have exactly two parts. Too many parts, or no slash as in the next row, is a
        // format error; two parts with an impossible month or day is a value error with a
        // different message.
        QTest::newRow("three parts") << utf8("a,b,,1/2/3") << "날짜 형식 오류 (MM/DD): \"1/2/3\""
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("no slash") << utf8("a,b,,0102") << "날짜 형식 오류 (MM/DD): \"0102\""
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("month 13") << utf8("a,b,,13/1") << "날짜 값 오류 (MM/DD): \"13/1\""
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("day 0") << utf8("a,b,,1/0") << "날짜 값 오류 (MM/DD): \"1/0\""
                               << ""
                               << ""
                               << "";
        QTest::newRow("day letters") << utf8("a,b,,1/x") << "날짜 값 오류 (MM/DD): \"1/x\""
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("two-digit year") << utf8("a,b,,1/2,99") << "연도 형식 오류 (4자리): \"99\""
                                        << ""
                                        << ""
                                        << "";
        // "+999" is four characters long and an ordinary number parser would take it, so the rule
        // has to look for four digits, not four characters or a readable number.
        QTest::newRow("signed year") << utf8("a,b,,1/2,+999") << "연도 형식 오류 (4자리): \"+999\""
                                     << ""
                                     << ""
                                     << "";
        // Full-width digits count as digits in Unicode, but only the ASCII ones are accepted in a
        // year.
        QTest::newRow("full-width year") << QStringLiteral("a,b,,1/2,２０２０").toUtf8()
                                         << QStringLiteral("연도 형식 오류 (4자리): \"２０２０\"") << ""
                                         << ""
                                         << "";
        // Without a date, the year, kind and calendar cells are not even checked: three invalid
        // values raise no error.
        QTest::newRow("year ignored without date") << utf8("a,b,,,xx,yy,zz") << ""
                                                   << "a"
                                                   << ""
                                                   << "";
        QTest::newRow("unknown kind") << utf8("a,b,,1/2,,weekly")
                                      << "종류 값 오류 (birthday/anniversary/expiry/repeat-expiry): \"weekly\""
                                      << ""
                                      << ""
                                      << "";
        QTest::newRow("unknown calendar") << utf8("a,b,,1/2,,,moon") << "양력/음력 값 오류 (solar/lunar): \"moon\""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("kind in capitals") << utf8("a,b,,1/2,,BIRTHDAY,LUNAR") << ""
                                          << "a"
                                          << ""
                                          << "birthday lunar 1/2 - 0";
        // This word means an anniversary and leaves the repeat flag at 0. In this table the flag
        // becomes 1 only for the two repeating expiry kinds.
        QTest::newRow("반복") << utf8("a,b,,1/2,,반복,음력") << ""
                              << "a"
                              << ""
                              << "anniversary lunar 1/2 - 0";
        // A one-time expiry is forced to the solar calendar even when the row says lunar, without
        // an error. The repeating expiry in the next row keeps its lunar calendar.
        QTest::newRow("expiry lunar becomes solar") << utf8("a,b,,1/2,2030,expiry,lunar") << ""
                                                    << "a"
                                                    << ""
                                                    << "expiry solar 1/2 2030 0";
        QTest::newRow("repeat-expiry stays lunar") << utf8("a,b,,1/2,,repeat-expiry,lunar") << ""
                                                   << "a"
                                                   << ""
                                                   << "expiry lunar 1/2 - 1";
        // The calendar cell is present but empty, which means solar just like a missing one.
        QTest::newRow("만기") << utf8("a,b,,1/2,,만기,") << ""
                              << "a"
                              << ""
                              << "expiry solar 1/2 - 0";
        QTest::newRow("반복만기") << utf8("a,b,,1/2,,반복만기,양력") << ""
                                  << "a"
                                  << ""
                                  << "expiry solar 1/2 - 1";
    }
    // Puts the row under a fixed header and parses the small file. The header is record 1, so any
    // error must carry row number 2. A row with an expected error must yield no memo and exactly
    // that one error.
    void rows()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, error);
        QFETCH(QString, title);
        QFETCH(QString, password);
        QFETCH(QString, date);
        const ImportReport report =
            CsvMemoImporter::parse(QByteArray(QByteArray("제목,내용\n") + row + "\n"), Timestamp::now());
        if (!error.isEmpty()) {
            QCOMPARE(report.memos.size(), 0);
            QCOMPARE(report.errors, (QList<RowError>{{2, error}}));
            return;
        }
        // value(0) gives a default error when the list is empty, so the failure text can be built
        // in either case, which at(0) would not allow.
        QVERIFY2(report.errors.isEmpty(), qPrintable(report.errors.value(0).message));
        QCOMPARE(report.memos.size(), 1);
        const PasswordEntry &memo = report.memos.first();
        QCOMPARE(memo.title, title);
        QCOMPARE(memo.password, password);
        // The slot returns here because the code below dereferences the optional date.
        if (date.isEmpty()) {
            QVERIFY(!memo.eventDate);
            return;
        }
        QVERIFY(memo.eventDate);
        const EventDate &e = *memo.eventDate;
        const QString kind = e.kind == EventKind::birthday ? u"birthday"_qs
                             : e.kind == EventKind::expiry ? u"expiry"_qs
                                                           : u"anniversary"_qs;
        // Flattens the date into one string that can be compared with the table, such as "birthday
        // solar 3/4 1990 0". A missing year appears as a dash and the repeat flag as 0 or 1.
        const QString shown = kind + (e.calendar == CalendarType::lunar ? u" lunar "_qs : u" solar "_qs) +
                              QString::number(e.month) + u'/' + QString::number(e.day) + u' ' +
                              (e.year ? QString::number(*e.year) : u"-"_qs) + u' ' + QString::number(e.repeatYearly);
        QCOMPARE(shown, date);
    }

    // The same memos from every sound form of the same file.
    void encodingsAndLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The second record spans two lines: its quoted cell holds a line break, a comma and
        // doubled quotes. Of the three quotes at its end, the first two stand for one quote
        // character and the third closes the cell.
        const QString text =
            QStringLiteral("제목,내용,비밀번호\n한글,\"줄 하나\n줄 둘, 쉼표 \"\"인용\"\"\",p\nb,c,d\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with BOM") << QByteArray(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        QByteArray crlf = text.toUtf8();
        // This also changes the break inside the quoted cell. The expected note still has a bare
        // line feed, so the parser must normalise breaks within quotes too.
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR LF") << crlf;
        QByteArray cr = text.toUtf8();
        cr.replace("\n", "\r");
        QTest::newRow("CR") << cr;
        // Removing the last byte leaves "b,c,d" ended by the end of the file alone, and it must
        // still count as a record.
        QTest::newRow("no final line break") << text.toUtf8().chopped(1);
        // "줄 하나/줄 둘/쉼표/인용/내용/비밀번호" in CP949.
        const QByteArray cp949 = QByteArray() + kCp949Title + "," + QByteArray("\xB3\xBB\xBF\xEB") + "," +
                                 QByteArray("\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3") + "\r\n" + kCp949Hangul + ",\"" +
                                 QByteArray("\xC1\xD9 \xC7\xCF\xB3\xAA") + "\r\n" + QByteArray("\xC1\xD9 \xB5\xD1") +
                                 ", " + QByteArray("\xBD\xB0\xC7\xA5") + " \"\"" + QByteArray("\xC0\xCE\xBF\xEB") +
                                 "\"\"\",p\r\nb,c,d\r\n";
        // The first byte, C1, never occurs in valid UTF-8, so the file cannot pass as UTF-8 and
        // has to be read as CP949.
        QTest::newRow("CP949") << cp949;
    }
    void encodingsAndLineBreaks()
    {
        QFETCH(QByteArray, file);
        const ImportReport report = CsvMemoImporter::parse(file, Timestamp::now());
        QVERIFY(report.errors.isEmpty());
        QCOMPARE(report.memos.size(), 2);
        QCOMPARE(report.memos[0].title, QStringLiteral("한글"));
        QCOMPARE(report.memos[0].note, QStringLiteral("줄 하나\n줄 둘, 쉼표 \"인용\""));
        QCOMPARE(report.memos[0].password, QStringLiteral("p"));
        QCOMPARE(report.memos[1].title, QStringLiteral("b"));
        QCOMPARE(report.unreadableCharacters, 0);
    }

    void headerAndBlankRows()
    {
        // The header rule holds for the first record only; blank records count.
        const ImportReport report = CsvMemoImporter::parse("TITLE,x\n\n , ,\ntitle,c\n,\n,d\n", Timestamp::now());
        // Record 1 is the header in capitals; 2, 3 and 5 hold only blanks or empty cells and are
        // skipped silently. Record 4 has "title" as its first cell but is a memo, since only the
        // first record can be a header. Record 6 lacks a title, and its number shows that skipped
        // records are counted.
        QCOMPARE(report.memos.size(), 1);
        QCOMPARE(report.memos[0].title, QStringLiteral("title"));
        QCOMPARE(report.errors, (QList<RowError>{{6, QStringLiteral("제목이 비어 있습니다 / title empty")}}));
        // A file of blank records is an empty report, not a failure.
        const ImportReport blank = CsvMemoImporter::parse("\n\n\r\n", Timestamp::now());
        QVERIFY(blank.memos.isEmpty() && blank.errors.isEmpty());
    }

    // When a pair cannot be decoded, one replacement character stands for its first byte and
    // decoding resumes at the very next byte. That way a damaged byte does not swallow a readable
    // character after it.
    void cp949Decoding()
    {
        QCOMPARE(Cp949::decode(QByteArray("\xB0\xA1")), QStringLiteral("가"));
        QCOMPARE(Cp949::decode(QByteArray("\xFF")), QString(QChar(0xFFFD)));
        // The literal is split because "A" is a hexadecimal digit and would otherwise become part
        // of the escape.
        QCOMPARE(Cp949::decode(QByteArray("\x80"
                                          "A")),
                 QString(QString(QChar(0xFFFD)) + u'A'));
        QCOMPARE(Cp949::decode(QByteArray("\xB0")), QString(QChar(0xFFFD))); // lead byte at the end
        QCOMPARE(Cp949::decode(QByteArray("\xB0\x30")),
                 QString(QString(QChar(0xFFFD)) + u'0')); // trail outside the ranges
        // Both bytes are replaced separately: the pair has no mapping, and A1 is then tried as a
        // new lead byte with nothing after it.
        QCOMPARE(Cp949::decode(QByteArray("\xC9\xA1")),
                 QString(QString(QChar(0xFFFD)) + QChar(0xFFFD)));             // user-defined area
        QCOMPARE(Cp949::decode(QByteArray("\x81\x41")), QStringLiteral("갂")); // the extension
        QCOMPARE(Cp949::decode(QByteArray("\xA2\xE6")), QStringLiteral("€"));
        QCOMPARE(Cp949::decode(QByteArray("\xA2\xE7")), QStringLiteral("®"));
        // 0xFFFF is the marker for "no mapping". The trail byte 5B lies in the gap between the
        // ranges 41 to 5A and 61 to 7A.
        QCOMPARE(Cp949::lookup(0x81, 0x5B), char16_t(0xFFFF));
        // The whole table (126 rows of 190 big-endian entries) agrees with an independent CP949
        // implementation (Python's CJKCodecs), which gave this digest and count.
        QByteArray table;
        int mapped = 0;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int index = 0; index < 190; ++index) {
                // Turns a column into its trail byte: 0 to 25 give 41 to 5A, 26 to 51 give 61 to
                // 7A, and 52 to 177 give 81 to FE. Column 52, for example, is 81.
                const int trail = index < 26 ? 0x41 + index : index < 52 ? 0x61 + index - 26 : 0x81 + index - 52;
                // Columns 178 to 189 have no trail byte, since the formula would run past FE, so
                // they are filled with the marker to complete the row of 190.
                const char16_t unit = index < 178 ? Cp949::lookup(uchar(lead), uchar(trail)) : char16_t(0xFFFF);
                mapped += unit != 0xFFFF;
                // The high byte goes first, so the digest does not depend on the byte order of the
                // machine. The finished table has 126 × 190 × 2 = 47880 bytes.
                table.append(char(unit >> 8)).append(char(unit & 0xFF));
            }
        }
        // The count comes first because it tells more on failure: a wrong count means missing or
        // surplus mappings, while a right count with a wrong digest points to wrong values.
        QCOMPARE(mapped, 17048);
        QCOMPARE(QCryptographicHash::hash(table, QCryptographicHash::Sha256).toHex(),
                 QByteArray("f6f3d8e703828497999dd0ede59c963a05e54e2d8dc03129651f781ee32aa117"));
    }

    void garbledFilesAreFlagged()
    {
        // Not UTF-8, and not sensible CP949 either: the import goes on, with a warning and the
        // garbled password refused.
        const QByteArray file = "a,b,p\xFFw\nc,\xFF,q\n";
        const ImportReport report = CsvMemoImporter::parse(file, Timestamp::now());
        QVERIFY(report.readAsCp949);
        // Each FF byte becomes one replacement character, one per row. In row 1 it falls in the
        // password, where it costs the whole row; in row 2 it falls in the note, which is kept
        // with the replacement character in it.
        QCOMPARE(report.unreadableCharacters, 2);
        QCOMPARE(report.errors.size(), 1);
        QCOMPARE(report.errors[0].row, 1);
        QCOMPARE(report.memos.size(), 1);
        QCOMPARE(report.memos[0].note, QString(QChar(0xFFFD)));
    }

    // UTF-16 with its byte-order mark reads as the same memos as UTF-8.
    void utf16WithByteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QString text = QStringLiteral("제목,내용,비밀번호\r\n한글,\"줄,둘\",p😀w\r\n");
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        // Writes every UTF-16 code unit in both byte orders. The emoji consists of two units, a
        // surrogate pair; their sequence stays the same and only the bytes within each unit are
        // swapped.
        for (const QChar c : text) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-16 LE") << le;
        QTest::newRow("UTF-16 BE") << be;
    }
    void utf16WithByteOrderMark()
    {
        QFETCH(QByteArray, file);
        const ImportReport report = CsvMemoImporter::parse(file, Timestamp::now());
        QVERIFY(report.errors.isEmpty());
        // The mark must decide the encoding, without a detour through the CP949 fallback.
        QVERIFY(!report.readAsCp949);
        QCOMPARE(report.memos.size(), 1);
        QCOMPARE(report.memos[0].title, QStringLiteral("한글"));
        QCOMPARE(report.memos[0].note, QStringLiteral("줄,둘"));
        QCOMPARE(report.memos[0].password, QStringLiteral("p😀w"));
    }

    // Files refused as a whole: nothing of them is imported, and the reason is named.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ImportFailure>("reason");
        // The length is given explicitly in these rows, because a plain C string would end at the
        // first NUL and the test would lose the very byte it is about.
        QTest::newRow("NUL in UTF-8") << QByteArray("a,b,p\0w\n", 8) << ImportFailure::nulCharacter;
        QTest::newRow("NUL in CP949") << QByteArray("a,b,\xB0\xA1\0\n", 8) << ImportFailure::nulCharacter;
        // Every second byte is zero and the rest is ASCII, so without the mark this is formally
        // valid UTF-8 with NUL characters and is refused for those.
        QTest::newRow("UTF-16 LE without its mark") << QByteArray("a\0,\0b\0\n\0", 8) << ImportFailure::nulCharacter;
        QTest::newRow("UTF-16 LE with a NUL") << QByteArray("\xFF\xFE"
                                                            "a\0,\0\0\0",
                                                            8)
                                              << ImportFailure::nulCharacter;
        // Three bytes follow the mark, which makes one complete code unit and half of another.
        QTest::newRow("UTF-16 odd length") << QByteArray("\xFF\xFE"
                                                         "a\0,",
                                                         5)
                                           << ImportFailure::malformedUtf16;
        // After the big-endian mark comes D800, the first half of a surrogate pair, followed by an
        // ordinary "a" instead of the second half. The literal is split so that the "a" is not
        // read as part of the hexadecimal escape.
        QTest::newRow("UTF-16 lone surrogate") << QByteArray("\xFE\xFF\xD8\x00\x00"
                                                             "a",
                                                             6)
                                               << ImportFailure::malformedUtf16;
        QByteArray binary(5000, '\0');
        quint32 state = 12345;
        for (char &byte : binary) {
            // A fixed start value gives the same bytes in every run. The unsigned 32-bit
            // arithmetic wraps by definition, and the top byte is used because the low bits of
            // such a generator repeat after short periods.
            state = state * 1103515245u + 12345u;
            byte = char(state >> 24);
        }
        QTest::newRow("random binary") << binary << ImportFailure::nulCharacter;
        // Blank records count towards the limit although they produce no memos, so one line break
        // too many is enough.
        QTest::newRow("line breaks only")
            << QByteArray(int(ImportText::kMaxRecords) + 1, '\n') << ImportFailure::tooManyRows;
        QByteArray rows;
        // The comparison includes the limit, so the file has exactly one row more than allowed.
        for (qsizetype i = 0; i <= ImportText::kMaxRecords; ++i)
            rows += "t,c\n";
        QTest::newRow("too many rows") << rows << ImportFailure::tooManyRows;
        // The mark commits the file to UTF-8. In garbledFilesAreFlagged the same stray FF without
        // a mark leads to the CP949 fallback; here it is a failure.
        QTest::newRow("malformed UTF-8 after its mark") << QByteArray("\xEF\xBB\xBF"
                                                                      "a,b\n\xFF")
                                                        << ImportFailure::malformedUtf8;
        // The quote never closes, so the cell would swallow every later row. The whole file is
        // refused instead of importing one memo with the rest inside it.
        QTest::newRow("open quote") << QByteArray("a,\"b\nc,d\n") << ImportFailure::unclosedQuote;
    }
    void hostileFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(ImportFailure, reason);
        // The exception is caught by hand because its reason and message are checked as well, not
        // just its type.
        try {
            (void)CsvMemoImporter::parse(file, Timestamp::now());
            QFAIL("the file was imported");
        } catch (const ImportError &error) {
            QCOMPARE(error.reason(), reason);
            QVERIFY(!error.message().isEmpty());
        }
    }

    void rowLimitCountsRecordsNotFields()
    {
        // Exactly the limit is accepted; columns past the last kept one are dropped as they are read.
        QByteArray rows;
        // One line break fewer than in the refused "line breaks only" file, which pins the limit
        // from both sides.
        for (qsizetype i = 0; i < ImportText::kMaxRecords; ++i)
            rows += "\n";
        QVERIFY(CsvMemoImporter::parse(rows, Timestamp::now()).memos.isEmpty());
        // Three cells followed by a million commas make 1,000,003 fields, with the "x" in the
        // last. Only kMaxFields of them may be kept, so one very wide record cannot fill the
        // memory with empty strings.
        const QString wide = QStringLiteral("t,c,p") + QString(1'000'000, QLatin1Char(',')) + QStringLiteral("x\n");
        const QList<QStringList> records = ImportText::records(wide);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].size(), ImportText::kMaxFields);
    }

    void wholeFileFailures()
    {
        // The same two inputs are caught as ImportError in hostileFiles, so what is thrown has to
        // match both exception types.
        QVERIFY_THROWS_EXCEPTION(CsvImportError, (void)CsvMemoImporter::parse(QByteArray("\xEF\xBB\xBF"
                                                                                         "a,b\n\xFF"),
                                                                              Timestamp::now()));
        QVERIFY_THROWS_EXCEPTION(CsvImportError,
                                 (void)CsvMemoImporter::parse(QByteArray("a,\"b\nc,d\n"), Timestamp::now()));
        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("big.csv")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Resizing reaches one byte over the limit without writing any content.
        QVERIFY(big.resize(CsvMemoImporter::kMaxFileBytes + 1));
        big.close();
        QVERIFY_THROWS_EXCEPTION(CsvImportError, (void)CsvMemoImporter::readFile(big.fileName()));
    }
};

QTEST_GUILESS_MAIN(TestCsvMemoImporter)
#include "test_csv_memo_importer.moc"
