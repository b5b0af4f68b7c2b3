#include "core/backup/backup_service.h"
#include "core/backup/base64_stream_decoder.h"
#include "core/backup/invalid_backup_exception.h"
#include "core/backup/staged_attachment_writer.h"
#include "core/crypto/aes_gcm.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/storage/file_error.h"
#include "data/models/format_error.h"
#include "storage/faulty_file_system_ops.h"
#include "support/wait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace zevrin;
using namespace zevrin::testing;

namespace {

const QString kPassword = QStringLiteral("backup pässword");

Attachment attachment(const QString &id)
{
    Attachment a;
    a.id = id;
    a.fileName = id + QStringLiteral(".png");
    a.mime = QStringLiteral("image/png");
    a.ext = QStringLiteral("png");
    return a;
}

Vault buildSampleVault()
{
    Vault vault;
    PasswordEntry memo = PasswordEntry::create(QStringLiteral("Bank"), QStringLiteral("노트 #bank"),
                                               QStringLiteral("pw"), Timestamp::now());
    memo.attachments = {attachment(QStringLiteral("b")), attachment(QStringLiteral("a"))};
    PasswordEntry second =
        PasswordEntry::create(QStringLiteral("Mail"), QStringLiteral("n"), QString(), Timestamp::now());
    second.attachments = {attachment(QStringLiteral("a")), attachment(QStringLiteral("missing"))};
    vault.passwords = {memo, second};
    vault.archives = {ArchiveEntry::create(QStringLiteral("Passport"), QString(), std::nullopt,
                                           {attachment(QStringLiteral("c"))}, Timestamp::now())};
    return vault;
}

// One vault for the whole run: its ids and times are random.
const Vault &sampleVault()
{
    static const Vault vault = buildSampleVault();
    return vault;
}

QByteArray pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + (i >> 9));
    return bytes;
}

nlohmann::ordered_json parse(const QByteArray &bytes)
{
    return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
}

// The payload's plaintext, decrypted in one piece the plain way.
QByteArray openPayload(const QByteArray &file, const QString &password)
{
    const auto json = parse(file);
    const QByteArray salt = QByteArray::fromBase64(QByteArray::fromStdString(json["salt"].get<std::string>()));
    const SecretKey key = CryptoService::instance().deriveKeyBlocking(KdfParams{}, password, salt);
    const QByteArray envelope = QByteArray::fromBase64(QByteArray::fromStdString(json["payload"].get<std::string>()));
    return decryptEnvelope(envelope, key);
}

// A file around a given plaintext, written the simple way, for reader cases the writer never makes.
QByteArray handMade(const QByteArray &plaintext, const std::string &extraMembers = {},
                    const std::string &format = R"("zevrin-backup")")
{
    const QByteArray salt = CryptoService::instance().newSalt();
    const SecretKey key = CryptoService::instance().deriveKeyBlocking(KdfParams{}, kPassword, salt);
    const QByteArray payload = CryptoService::instance().encrypt(plaintext, key).toBase64();
    std::string text = "{" + extraMembers + R"("format":)" + format +
                       R"(,"kdf":{"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1},"salt":")" +
                       salt.toBase64().toStdString() + R"(","payload":")" + payload.toStdString() + "\"}";
    return QByteArray::fromStdString(text);
}

// The real file operations, each call noted in order as "<step> <file name>".
class RecordingFileSystemOps final : public FileSystemOps
{
public:
    QString writeAll(const QString &path, QByteArrayView bytes) override
    {
        note("write", path);
        return real().writeAll(path, bytes);
    }
    QString syncFile(const QString &path) override
    {
        note("sync", path);
        return real().syncFile(path);
    }
    QString rename(const QString &from, const QString &to) override
    {
        note("rename", from);
        return real().rename(from, to);
    }
    QString syncDirectory(const QString &dir) override
    {
        calls.append(QStringLiteral("sync folder"));
        return real().syncDirectory(dir);
    }
    QStringList calls;

private:
    void note(const char *step, const QString &path)
    {
        calls.append(QLatin1String(step) + QLatin1Char(' ') + QFileInfo(path).fileName());
    }
};

void stage(StagedAttachmentWriter &writer, const QString &id, const QByteArray &bytes)
{
    writer.begin(id);
    // In two pieces, as a backup's reader hands them over.
    writer.write(QByteArrayView(bytes).first(bytes.size() / 2));
    writer.write(QByteArrayView(bytes).sliced(bytes.size() / 2));
    writer.end();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBackupService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The file is exactly the one-piece form: compact outer object in its member order, and the
    // encrypted text is {"vault":<document>,"attachments":{id:Base64}} in gathering order.
    void writesTheFormat_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("empty attachment") << qsizetype(0);
        QTest::newRow("one byte") << qsizetype(1);
        QTest::newRow("two bytes") << qsizetype(2);
        QTest::newRow("three bytes") << qsizetype(3);
        QTest::newRow("across chunks") << qsizetype(3 * 256 * 1024 + 5);
    }
    void writesTheFormat()
    {
        QFETCH(qsizetype, size);
        const Vault vault = sampleVault();
        // In gathering order, as the controller hands them over.
        const AttachmentList attachments = {{QStringLiteral("b"), pattern(size + 1, 'b')},
                                            {QStringLiteral("a"), pattern(size, 'a')},
                                            {QStringLiteral("c"), pattern(7, 'c')}};
        const BackupService service(CryptoService::instance());
        const QByteArray file = wait(service.exportBytes(vault, kPassword, attachments));

        const auto json = parse(file);
        QCOMPARE(QByteArray::fromStdString(json.dump()), file);
        std::vector<std::string> keys;
        for (const auto &[key, value] : json.items())
            keys.push_back(key);
        QVERIFY(keys == (std::vector<std::string>{"app", "format", "version", "createdAt", "kdf", "salt", "payload"}));
        QVERIFY(json["app"] == "zevrin");
        QVERIFY(json["format"] == "zevrin-backup");
        QVERIFY(json["version"] == 2);
        QVERIFY(json["kdf"].dump() == R"({"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1})");
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?$)"))
                    .match(QString::fromStdString(json["createdAt"].get<std::string>()))
                    .hasMatch());
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(json["salt"].get<std::string>())).size(), 16);

        const QByteArray expected = "{\"vault\":" + vault.toJsonBytes() + ",\"attachments\":{\"b\":\"" +
                                    pattern(size + 1, 'b').toBase64() + "\",\"a\":\"" + pattern(size, 'a').toBase64() +
                                    "\",\"c\":\"" + pattern(7, 'c').toBase64() + "\"}}";
        QCOMPARE(openPayload(file, kPassword), expected);

        const RestoreResult result = wait(service.restore(file, kPassword));
        QCOMPARE(result.vault, vault);
        QCOMPARE(result.attachments.size(), 3);
        QCOMPARE(result.attachments[0].first, QStringLiteral("b"));
        QCOMPARE(result.attachments[0].second, pattern(size + 1, 'b'));
        QCOMPARE(result.attachments[1].second, pattern(size, 'a'));
    }

    void aVaultWithoutAttachmentsHasAnEmptyMap()
    {
        const BackupService service(CryptoService::instance());
        const QByteArray file = wait(service.exportBytes(Vault{}, kPassword, {}));
        QCOMPARE(openPayload(file, kPassword),
                 QByteArray("{\"vault\":" + Vault{}.toJsonBytes() + ",\"attachments\":{}}"));
        const QByteArray again = wait(service.exportBytes(Vault{}, kPassword, {}));
        QVERIFY(parse(file)["salt"] != parse(again)["salt"]);
        QVERIFY(parse(file)["payload"] != parse(again)["payload"]);
    }

    // Files other writers may produce: other versions, another member order, white space,
    // escaped characters, a bare vault document.
    void readsWhatItShould_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("attachments");
        const Vault vault = sampleVault();
        const QByteArray content = "{\"vault\":" + vault.toJsonBytes() + ",\"attachments\":{\"a\":\"AAEC\"}}";
        QTest::newRow("version 1") << handMade(content, R"("version":1,)") << 1;
        QTest::newRow("version 3") << handMade(content, R"("version":3,)") << 1;
        QTest::newRow("no version, unknown members") << handMade(content, R"("x":[1,{"y":null}],"app":"other",)") << 1;
        QTest::newRow("bare vault document") << handMade(vault.toJsonBytes()) << 0;
        QTest::newRow("attachments before vault")
            << handMade("{\"attachments\":{\"a\":\"AAEC\"},\"vault\":" + vault.toJsonBytes() + "}") << 1;
        QByteArray spaced = handMade(content);
        spaced.replace("\":", "\" :\n ").replace(",\"", " ,\t\"");
        QTest::newRow("white space") << spaced << 1;
        QByteArray escaped = handMade(content);
        escaped.replace("/", "\\/");
        QTest::newRow("escaped slashes") << escaped << 1;
        // Read through to its end, past the payload.
        QByteArray after = handMade(content);
        after.insert(after.size() - 1, ",\"note\":{\"a\":[1,\"}\"]}");
        QTest::newRow("members after the payload") << after << 1;
        // The key's inputs known only past the payload: the file is read twice.
        const auto json = parse(handMade(content));
        const std::string payloadFirst = R"({"payload":)" + json["payload"].dump() +
                                         R"(,"format":"zevrin-backup","kdf":)" + json["kdf"].dump() + R"(,"salt":)" +
                                         json["salt"].dump() + "}";
        QTest::newRow("payload first") << QByteArray::fromStdString(payloadFirst) << 1;
    }
    void readsWhatItShould()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, attachments);
        const BackupService service(CryptoService::instance());
        const RestoreResult result = wait(service.restore(file, kPassword));
        QCOMPARE(result.vault, sampleVault());
        QCOMPARE(result.attachments.size(), attachments);
        if (attachments)
            QCOMPARE(result.attachments[0].second, QByteArray("\x00\x01\x02", 3));
    }

    void refusesWhatItShould_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected"); // "unreadable", "foreign", "format"
        const QByteArray good = handMade("{\"vault\":{},\"attachments\":{}}");
        QTest::newRow("empty") << QByteArray() << "unreadable";
        QTest::newRow("text") << QByteArray("hello") << "unreadable";
        QTest::newRow("array") << QByteArray("[1,2]") << "unreadable";
        QTest::newRow("byte-order mark") << QByteArray(QByteArray("\xEF\xBB\xBF") + good) << "unreadable";
        QTest::newRow("bad UTF-8") << QByteArray("{\"format\":\"zevrin-backup\",\"x\":\"\xC3\x28\"}") << "unreadable";
        QTest::newRow("truncated") << good.left(good.size() - 20) << "unreadable";
        QTest::newRow("trailing data") << QByteArray(good + "x") << "unreadable";
        QByteArray formatAgain = good;
        formatAgain.insert(formatAgain.size() - 1, ",\"format\":\"zevrin-backup\"");
        QTest::newRow("format again after the payload") << formatAgain << "unreadable";
        QByteArray brokenAfter = good;
        brokenAfter.insert(brokenAfter.size() - 1, ",\"note\":[1,]");
        QTest::newRow("broken member after the payload") << brokenAfter << "unreadable";
        QTest::newRow("no format") << QByteArray("{\"app\":\"zevrin\"}") << "foreign";
        QTest::newRow("other format") << handMade("{}", {}, R"("zevrin-backup2")") << "foreign";
        QTest::newRow("format not a string") << handMade("{}", {}, "1") << "foreign";
        QTest::newRow("no kdf") << QByteArray(R"({"format":"zevrin-backup","salt":"AAAA","payload":"AAAA"})")
                                << "format";
        QTest::newRow("kdf memory as text")
            << QByteArray(
                   R"({"format":"zevrin-backup","kdf":{"memory":"1","iterations":3,"parallelism":1},"salt":"AAAA","payload":"AAAA"})")
            << "format";
        QByteArray badSalt = good;
        badSalt.replace("\"salt\":\"", "\"salt\":\"*");
        QTest::newRow("bad salt Base64") << badSalt << "format";
        QByteArray badPayload = good;
        badPayload.replace("\"payload\":\"", "\"payload\":\"A");
        QTest::newRow("bad payload Base64") << badPayload << "format";
        QTest::newRow("payload not a string")
            << QByteArray(
                   R"({"format":"zevrin-backup","kdf":{"memory":19456,"iterations":3,"parallelism":1},"salt":"AAAAAAAAAAAAAAAAAAAAAA==","payload":5})")
            << "format";
        QTest::newRow("content not an object") << handMade("[]") << "format";
        QTest::newRow("attachment id with a slash")
            << handMade("{\"vault\":{},\"attachments\":{\"../x\":\"AAAA\"}}") << "format";
        QTest::newRow("attachment not Base64") << handMade("{\"vault\":{},\"attachments\":{\"a\":\"AA\"}}") << "format";
        QTest::newRow("vault not a vault") << handMade("{\"vault\":{\"passwords\":5}}") << "format";
    }
    void refusesWhatItShould()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        const BackupService service(CryptoService::instance());
        try {
            (void)wait(service.restore(file, kPassword));
            QFAIL("accepted");
        } catch (const InvalidBackupException &error) {
            QCOMPARE(error.message(), expected == u"unreadable" ? InvalidBackupException::kUnreadable
                                                                : InvalidBackupException::kForeign);
            QVERIFY(expected != u"format");
            QVERIFY(QByteArray(error.what()).startsWith("InvalidBackupException: "));
        } catch (const FormatError &) {
            QCOMPARE(expected, QStringLiteral("format"));
        }
    }

    // A wrong password and every single-bit change of the encrypted payload are told as
    // DecryptionException, and nothing of the content reaches the sink as authentic.
    void wrongPasswordAndEveryBitFlip()
    {
        const BackupService service(CryptoService::instance());
        const QByteArray file =
            wait(service.exportBytes(Vault{}, kPassword, {{QStringLiteral("a"), QByteArray("xyz")}}));
        QVERIFY_THROWS_EXCEPTION(DecryptionException, (void)wait(service.restore(file, QStringLiteral("wrong"))));
        // A file that is not whole is told as such, whatever the password.
        QVERIFY_THROWS_EXCEPTION(InvalidBackupException,
                                 (void)wait(service.restore(file.left(file.size() - 10), QStringLiteral("wrong"))));
        QVERIFY_THROWS_EXCEPTION(InvalidBackupException,
                                 (void)wait(service.restore(file + "x", QStringLiteral("wrong"))));

        const auto json = parse(file);
        const QByteArray envelope =
            QByteArray::fromBase64(QByteArray::fromStdString(json["payload"].get<std::string>()));
        QBuffer original;
        original.setData(file);
        original.open(QIODevice::ReadOnly);
        const BackupHeader header = service.readHeader(original);
        const SecretKey key = CryptoService::instance().deriveKeyBlocking(header.kdf, kPassword, header.salt);
        for (qsizetype bit = 0; bit < envelope.size() * 8; ++bit) {
            QByteArray flipped = envelope;
            flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
            auto copy = json;
            copy["payload"] = flipped.toBase64().toStdString();
            QBuffer device;
            device.setData(QByteArray::fromStdString(copy.dump()));
            device.open(QIODevice::ReadOnly);
            const BackupHeader changed = service.readHeader(device);
            QVERIFY_THROWS_EXCEPTION(DecryptionException, (void)service.readPayload(device, changed, key, nullptr));
        }
        QVERIFY_THROWS_EXCEPTION(DecryptionException, ([&] {
                                     auto copy = json;
                                     copy["payload"] = envelope.left(27).toBase64().toStdString();
                                     QBuffer device;
                                     device.setData(QByteArray::fromStdString(copy.dump()));
                                     device.open(QIODevice::ReadOnly);
                                     (void)service.readPayload(device, service.readHeader(device), key, nullptr);
                                 }()));
    }

    // The decoder gives what a whole-text decode gives, however the text is cut into pieces, and
    // refuses what a strict decoder refuses wherever the fault sits.
    void base64InPieces_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QByteArray bytes(3000, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 131 + (i >> 5));
        QTest::newRow("long") << bytes.toBase64() << true;
        QTest::newRow("one padding") << bytes.first(2999).toBase64() << true;
        QTest::newRow("two paddings") << bytes.first(2998).toBase64() << true;
        QTest::newRow("empty") << QByteArray() << true;
        QByteArray bad = bytes.toBase64();
        bad[2001] = '-';
        QTest::newRow("bad character inside") << bad << false;
        QTest::newRow("padding inside") << bytes.first(2998).toBase64() + "AAAA" << false;
        QTest::newRow("ends inside a group") << bytes.toBase64().chopped(1) << false;
        QTest::newRow("lone padding") << QByteArray("QQ==Q===") << false;
    }
    void base64InPieces()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(5), qsizetype(4096)}) {
            Base64StreamDecoder decoder;
            QByteArray out;
            bool ok = true;
            for (qsizetype at = 0; ok && at < text.size(); at += piece)
                ok = decoder.feed(QByteArrayView(text).sliced(at, std::min(piece, text.size() - at)), out);
            ok = ok && decoder.finish();
            QCOMPARE(ok, valid);
            if (valid)
                QCOMPARE(out, QByteArray::fromBase64(text));
        }
    }

    // Staged files are written first and made durable together before any takes its name: no
    // flush while the backup is still being read, all flushes before the first rename.
    void stagedFilesAreFlushedTogetherBeforeTheRenames()
    {
        QTemporaryDir folder;
        const SecretKey key = CryptoService::instance().newDataKey();
        RecordingFileSystemOps ops;
        StagedAttachmentWriter writer(CryptoService::instance(), folder.path(), key, ops);
        const QStringList ids = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        for (const QString &id : ids)
            stage(writer, id, pattern(70'000, char(id.size())));
        QCOMPARE(ops.calls, QStringList());
        writer.flush();
        writer.commit();
        QCOMPARE(ops.calls, QStringLiteral("sync one.tmp.enc|sync two.tmp.enc|sync three.tmp.enc|rename one.tmp.enc|"
                                           "rename two.tmp.enc|rename three.tmp.enc|sync folder")
                                .split(u'|'));
        for (const QString &id : ids) {
            const QByteArray stored = readFile(folder.filePath(id + QStringLiteral(".enc")));
            QCOMPARE(CryptoService::instance().decrypt(stored, key), pattern(70'000, char(id.size())));
            // For the user alone.
            const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther | QFileDevice::ExeOther;
            QCOMPARE(QFile::permissions(folder.filePath(id + QStringLiteral(".enc"))) & others,
                     QFileDevice::Permissions());
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);

        // A commit without its own flush still flushes before it renames.
        ops.calls.clear();
        StagedAttachmentWriter second(CryptoService::instance(), folder.path(), key, ops);
        stage(second, QStringLiteral("four"), QByteArray("4"));
        second.commit();
        QCOMPARE(ops.calls, QStringLiteral("sync four.tmp.enc|rename four.tmp.enc|sync folder").split(u'|'));
    }

    // A stored attachment that already holds the backup's bytes is compared, not written again:
    // its file stays as it was and nothing is renamed over it. Any difference, a damaged file or
    // one under another key has the backup's bytes written in its place.
    void storedAttachmentWithTheSameBytesStays_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("restored");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("kept");
        const QByteArray bytes = pattern(300'000, 'q');
        QByteArray lastDiffers = bytes;
        lastDiffers[bytes.size() - 1] = char(lastDiffers[bytes.size() - 1] ^ 1);
        QTest::newRow("same bytes") << bytes << bytes << QString() << true;
        QTest::newRow("empty") << QByteArray() << QByteArray() << QString() << true;
        QTest::newRow("last byte differs") << bytes << lastDiffers << QString() << false;
        QTest::newRow("longer") << bytes << QByteArray(bytes + "more") << QString() << false;
        QTest::newRow("shorter") << bytes << bytes.first(200'000) << QString() << false;
        QTest::newRow("stored file damaged") << bytes << bytes << QStringLiteral("bit") << false;
        QTest::newRow("stored under another key") << bytes << bytes << QStringLiteral("key") << false;
    }
    void storedAttachmentWithTheSameBytesStays()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, restored);
        QFETCH(QString, damage);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        const CryptoService &crypto = CryptoService::instance();
        const SecretKey key = crypto.newDataKey();
        {
            StagedAttachmentWriter earlier(crypto, folder.path(), damage == u"key" ? crypto.newDataKey() : key);
            stage(earlier, QStringLiteral("one"), stored);
            earlier.commit();
        }
        const QString path = folder.filePath(QStringLiteral("one.enc"));
        if (damage == u"bit") {
            QByteArray bytes = readFile(path);
            bytes[40] = char(bytes[40] ^ 1);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        const QByteArray before = readFile(path);

        RecordingFileSystemOps ops;
        StagedAttachmentWriter writer(crypto, folder.path(), key, ops);
        stage(writer, QStringLiteral("one"), restored);
        writer.flush();
        writer.commit();
        QCOMPARE(readFile(path) == before, kept);
        QCOMPARE(ops.calls.contains(QStringLiteral("rename one.tmp.enc")), !kept);
        QCOMPARE(crypto.decrypt(readFile(path), key), restored);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("one.enc")});
    }

    // A failing flush or rename throws, and the discard that follows leaves no staged file and
    // the attachment already stored under the same id as it was.
    void failedPlacingLeavesTheStoredFiles_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("flush") << int(test::FaultyFileSystemOps::Step::syncFile);
        QTest::newRow("rename") << int(test::FaultyFileSystemOps::Step::rename);
    }
    void failedPlacingLeavesTheStoredFiles()
    {
        QFETCH(int, step);
        QTemporaryDir folder;
        const QString stored = folder.filePath(QStringLiteral("one.enc"));
        QFile file(stored);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the attachment stored before");
        file.close();
        test::FaultyFileSystemOps ops(static_cast<test::FaultyFileSystemOps::Step>(step));
        StagedAttachmentWriter writer(CryptoService::instance(), folder.path(), CryptoService::instance().newDataKey(),
                                      ops);
        stage(writer, QStringLiteral("one"), pattern(5000, 'a'));
        stage(writer, QStringLiteral("two"), pattern(5000, 'b'));
        QVERIFY_THROWS_EXCEPTION(FileError, {
            writer.flush();
            writer.commit();
        });
        writer.discard();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("one.enc")});
        QCOMPARE(readFile(stored), QByteArray("the attachment stored before"));
    }

    void names()
    {
        QCOMPARE(BackupService::suggestedFileName(QDateTime(QDate(2025, 3, 1), QTime(9, 5, 59))),
                 QStringLiteral("zevrin-backup-20250301-0905.zevrin"));
        QCOMPARE(BackupService::suggestedFileName(QDateTime(QDate(987, 12, 31), QTime(23, 0))),
                 QStringLiteral("zevrin-backup-9871231-2300.zevrin"));
        QCOMPARE(
            BackupService::gatheringOrder(sampleVault()),
            (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("missing"), QStringLiteral("c")}));
    }
};

QTEST_GUILESS_MAIN(TestBackupService)
#include "test_backup_service.moc"
