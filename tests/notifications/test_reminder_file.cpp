/*
 * Checks the reminder file at each of its layers: JSON text through serialize() and parse(),
 * encrypted bytes through seal() and open(), and the file on disk through write(), read() and
 * recordShown(). Each kind of bad input has its own exception: FormatError for malformed lists,
 * DecryptionException for a wrong key or changed bytes, FileError for a file over the size limit.
 * A missing file is no error and reads as an empty list. The later cases cover the optional record
 * of the moment up to which reminders were shown.
 */
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/secret_key.h"
#include "core/notifications/reminder_file.h"
#include "core/storage/file_error.h"
#include "data/models/format_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;

namespace {

// The first item is an ordinary one. The second holds the edges: the largest id that fits 31 bits,
// a title outside Latin-1, an empty body and a date far ahead. Moments are in UTC so that the
// machine's time zone plays no part.
QList<PendingNotification> sample()
{
    return {
        {8, QStringLiteral("Mother's birthday"), QStringLiteral("Call before noon"),
         QDateTime(QDate(2026, 3, 4), QTime(0, 0), Qt::UTC), QStringLiteral("5f0e0c2a-6b1d-4c1e-9a7e-0b7f3c1d2e4f")},
        {2147483647, QStringLiteral("한국어 제목"), QString(), QDateTime(QDate(2099, 12, 31), QTime(23, 59), Qt::UTC),
         QStringLiteral("x")},
    };
}

// Compares field by field so that a failure names the field. The size check returns early, which
// keeps the loop from indexing past a shorter list.
void compare(const QList<PendingNotification> &actual, const QList<PendingNotification> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual[i].id, expected[i].id);
        QCOMPARE(actual[i].title, expected[i].title);
        QCOMPARE(actual[i].body, expected[i].body);
        QCOMPARE(actual[i].instant, expected[i].instant);
        QCOMPARE(actual[i].payload, expected[i].payload);
    }
}

} // namespace

class TestReminderFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesSealedOwnerOnlyAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        const SecretKey key = CryptoService::instance().newDataKey();
        ReminderFile::write(path, sample(), key);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        // Title, body and memo id are each looked for in the raw bytes, since any of them in clear
        // would give away what the reminder is about.
        QVERIFY(!onDisk.contains("birthday"));
        QVERIFY(!onDisk.contains("Call before"));
        QVERIFY(!onDisk.contains("5f0e0c2a"));
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // A leftover temporary file would mean that the write did not end with the finished file
        // alone in place.
        QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));

        compare(ReminderFile::read(path, key), sample());
    }

    void aMissingFileHoldsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(
            ReminderFile::read(dir.filePath(QStringLiteral("none")), CryptoService::instance().newDataKey()).isEmpty());
    }

    void anotherKeyOrDamagedBytesAreRefused()
    {
        const SecretKey key = CryptoService::instance().newDataKey();
        QByteArray sealed = ReminderFile::seal(sample(), key);
        // The bytes are intact here and the key is a freshly made one, so the wrong key alone must
        // cause the refusal.
        QVERIFY_THROWS_EXCEPTION(DecryptionException,
                                 (void)ReminderFile::open(sealed, CryptoService::instance().newDataKey()));
        // Flips the lowest bit of the last byte. With the right key this single changed bit must
        // still be detected, not decoded into altered text.
        sealed[sealed.size() - 1] = char(sealed[sealed.size() - 1] ^ 0x01);
        QVERIFY_THROWS_EXCEPTION(DecryptionException, (void)ReminderFile::open(sealed, key));
        // Five bytes are too short to be a sealed file. This has to end in the same exception and
        // not in a read past the end.
        QVERIFY_THROWS_EXCEPTION(DecryptionException, (void)ReminderFile::open(QByteArray(5, 'x'), key));
    }

    void aFileTooLargeIsNotRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit. FileError, and not DecryptionException, shows that the size is
        // judged before the content is decrypted.
        QVERIFY(file.resize(ReminderFile::kMaxFileSize + 1)); // sparse: no disk space used
        file.close();
        QVERIFY_THROWS_EXCEPTION(FileError, (void)ReminderFile::read(path, CryptoService::instance().newDataKey()));
    }

    void malformedListsAreRefused_data()
    {
        // The rows go to parse() as plain JSON, without the encryption, so that a refusal can only
        // concern the form of the list.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("{\"version\":1,");
        QTest::newRow("an array") << QByteArray("[]");
        QTest::newRow("no version") << QByteArray(R"({"reminders":[]})");
        QTest::newRow("a later version") << QByteArray(R"({"version":2,"reminders":[]})");
        QTest::newRow("no list") << QByteArray(R"({"version":1})");
        QTest::newRow("item not an object") << QByteArray(R"({"version":1,"reminders":[3]})");
        QTest::newRow("missing title") << QByteArray(
            R"({"version":1,"reminders":[{"id":1,"body":"","at":0,"memo":"m"}]})");
        QTest::newRow("negative id") << QByteArray(
            R"({"version":1,"reminders":[{"id":-1,"title":"t","body":"","at":0,"memo":"m"}]})");
        // 2147483648 is 2^31, one more than the largest id accepted in sample().
        QTest::newRow("id beyond 31 bits")
            << QByteArray(R"({"version":1,"reminders":[{"id":2147483648,"title":"t","body":"","at":0,"memo":"m"}]})");
        QTest::newRow("fractional moment")
            << QByteArray(R"({"version":1,"reminders":[{"id":1,"title":"t","body":"","at":0.5,"memo":"m"}]})");
        // 1e300 is a whole number as a double, so a test for fractions would let it through. The
        // range of the moment has to be checked as well.
        QTest::newRow("moment beyond 9999")
            << QByteArray(R"({"version":1,"reminders":[{"id":1,"title":"t","body":"","at":1e300,"memo":"m"}]})");
        QTest::newRow("shown-up-to a text") << QByteArray(R"({"version":1,"shownUpTo":"today","reminders":[]})");
        QTest::newRow("shown-up-to negative") << QByteArray(R"({"version":1,"shownUpTo":-5,"reminders":[]})");
        QTest::newRow("memo id a number")
            << QByteArray(R"({"version":1,"reminders":[{"id":1,"title":"t","body":"","at":0,"memo":7}]})");
    }
    void malformedListsAreRefused()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)ReminderFile::parse(json));
    }

    // An empty list still serializes to a complete document. The row "no list" above shows that
    // leaving the list out would be refused.
    void anEmptyListIsValid() { QVERIFY(ReminderFile::parse(ReminderFile::serialize({})).isEmpty()); }

    void aFileOfAnEarlierVersionReadsWithNothingRecordedAsShown()
    {
        // "at" counts milliseconds since the epoch in UTC, so 1000 is 00:00:01 on 1 January 1970.
        // The absent "shownUpTo" becomes an empty optional, not an error.
        const ReminderFile::Content content = ReminderFile::parseContent(
            R"({"version":1,"reminders":[{"id":1,"title":"t","body":"b","at":1000,"memo":"m"}]})");
        QCOMPARE(content.reminders.size(), 1);
        QCOMPARE(content.reminders.first().instant, QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
        QVERIFY(!content.shownUpTo);
        QVERIFY(!ReminderFile::serialize(sample()).contains("shownUpTo")); // nothing recorded, nothing written
    }

    void whatWasShownIsRecordedAndNeverMovesBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        const SecretKey key = CryptoService::instance().newDataKey();
        const QDateTime nine(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC);
        ReminderFile::write(path, sample(), key, nine);
        QCOMPARE(ReminderFile::readContent(path, key).shownUpTo, nine);

        // Moves the record from 09:00 to 10:00 in the existing file, using the key it was sealed
        // with.
        ReminderFile::recordShown(path, key, nine.addSecs(3600));
        ReminderFile::Content content = ReminderFile::readContent(path, key);
        QCOMPARE(content.shownUpTo, nine.addSecs(3600));
        compare(content.reminders, sample()); // the list stays as it was on disk

        ReminderFile::recordShown(path, key, nine); // an earlier moment (a clock set back) changes nothing
        QCOMPARE(ReminderFile::readContent(path, key).shownUpTo, nine.addSecs(3600));

        // A file the program removed meanwhile is not brought back.
        QVERIFY(QFile::remove(path));
        // The moment is later than any recorded so far, so it is the missing file alone that makes
        // this call do nothing.
        ReminderFile::recordShown(path, key, nine.addDays(1));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestReminderFile)
#include "test_reminder_file.moc"
