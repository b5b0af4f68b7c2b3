/*
 * Checks that a vault exported to an encrypted backup comes back whole, into an open vault or into
 * a folder still to be set up, and that a refused restore leaves nothing changed. The tests drive
 * a Fixture through its controller and block on each asynchronous call with wait(). Where one
 * vault's backup goes into another, the first fixture is gone before the second is made, and just
 * the backup file and a copy of the expected vault pass between them. The failure tests take
 * disk() before the call and compare it afterwards, so the snapshot has to come after all
 * preparation.
 */
#include "core/backup/invalid_backup_exception.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/util/clock.h"
#include "state/controller_fixture.h"
#include "state/leftover_vault_error.h"
#include "state/state_error.h"
#include "state/state_test_support.h"
#include "state/vault_backup.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/inspectable_controller.h"
#include "support/wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>

using namespace zevrin;
using namespace zevrin::testing;

namespace {

// Differs from kBackupPassword, so an unlock with one of the two shows which password the vault
// really took.
const QString kMaster = QStringLiteral("Master1!pw");
const QString kBackupPassword = QStringLiteral("backup words");

// The controller fixture, started, with the vault's own set-up and a look at the whole data folder.
struct Fixture : ControllerFixture
{
    // Bootstrapping has finished when the constructor returns, so a test can read status() at
    // once; the set-up tests rely on this to see needsSetup.
    Fixture() { wait(controller->bootstrap()); }

    // The set-up tests skip this call, because setupAndRestore() has to start from needsSetup.
    void setUp(const QString &password = kMaster) { wait(vc().setupMasterPassword(password, QStringLiteral("hint"))); }

    // Every file of the data folder with a digest of its content.
    QMap<QString, QByteArray> disk() const
    {
        QMap<QString, QByteArray> files;
        const QString root = AppPaths::root();
        // Lists files only, so an empty folder leaves no trace in the result. QMap sorts by
        // relative path, which makes two snapshots equal whatever order the iterator gives.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            files.insert(QDir(root).relativeFilePath(path),
                         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
        }
        return files;
    }
};

// Makes only the record an entry carries and writes no file. The id therefore has to come from
// storeAttachment(), unless the test wants an attachment whose file is missing.
Attachment attachment(const QString &id)
{
    Attachment a;
    a.id = id;
    a.fileName = id + QStringLiteral(".bin");
    a.ext = QStringLiteral("bin");
    return a;
}

// Gives repeatable bytes that differ from one 256-byte block to the next, so a lost or swapped
// block shows. For seed 'a' (97) byte 0 is 97 * 31 = 3007, cut to 191; at byte 256 the term i * 13
// is again 0 modulo 256, but i >> 8 adds 1 and gives 192. The pattern starts over after 65536
// bytes.
QByteArray bytesOf(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed * 31 + i * 13 + (i >> 8));
    return bytes;
}

// A file that cannot be opened gives the same empty array as an empty file, so call it on a backup
// that an export has just written.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets up a vault of its own holding one memo with one attachment of `bytes`, exports it to `file`
// under kBackupPassword, and returns that vault.
Vault exportOneMemoBackup(const QString &file, const QByteArray &bytes)
{
    Fixture a;
    a.setUp();
    PasswordEntry memo = PasswordEntry::create(QStringLiteral("A"), QStringLiteral("n"), QString(), Timestamp::now());
    // The bytes are stored first because the memo needs the id that storing them returns.
    memo.attachments = {attachment(a.storeAttachment(bytes))};
    wait(a.vc().upsertPassword(memo));
    wait(a.vc().exportBackupTo(kBackupPassword, file));
    // Returned by value, as the fixture and its controller end here; the backup file lies outside
    // and stays.
    return a.vc().vault();
}

// The file with one bit of its encrypted envelope flipped; bit -1 is the last one.
QByteArray withEnvelopeBitFlipped(const QByteArray &file, qsizetype bit)
{
    // The ordered variant keeps the keys in file order, so the payload stays the one value that
    // changes.
    auto json = nlohmann::ordered_json::parse(file.begin(), file.end());
    QByteArray envelope = QByteArray::fromBase64(QByteArray::fromStdString(json["payload"].get<std::string>()));
    if (bit < 0)
        bit += envelope.size() * 8;
    // Traced for bit -1 and an envelope of 40 bytes: -1 + 320 is 319, which is byte 39 and bit 7,
    // the highest bit of the last byte.
    envelope[bit / 8] = char(envelope[bit / 8] ^ (1 << (bit % 8)));
    json["payload"] = envelope.toBase64().toStdString();
    return QByteArray::fromStdString(json.dump());
}

} // namespace

// Qt Test runs a slot once for each row of the table that the slot of the same name with "_data"
// fills, and a slot without such a table once.
class TestVaultBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A backup made by one vault, restored into another: the same records, the attachments byte
    // for byte, the other vault's unreferenced files gone, its master password unchanged.
    void oneVaultIntoAnother()
    {
        QTemporaryDir outside;
        const QString file = outside.filePath(QStringLiteral("b.zevrin"));
        // One byte more than 3 MiB, so code that works in blocks of, say, 64 KiB or 1 MiB is left
        // with a last block of a single byte.
        const QByteArray big = bytesOf(3 * 1024 * 1024 + 1, 'x');
        const QByteArray small = bytesOf(10, 'y');
        Vault original;
        // No file is stored under this id. The export has to go through although the memo lists an
        // attachment without bytes, and the record has to survive the restore.
        QString missing = QStringLiteral("0f0f0f0f-aaaa-4bbb-8ccc-000000000001");
        {
            Fixture a;
            a.setUp();
            const QString bigId = a.storeAttachment(big);
            const QString smallId = a.storeAttachment(small);
            PasswordEntry memo = PasswordEntry::create(QStringLiteral("Bank"), QStringLiteral("n"), QStringLiteral("p"),
                                                       Timestamp::now());
            memo.attachments = {attachment(bigId), attachment(missing)};
            wait(a.vc().upsertPassword(memo));
            // The second attachment hangs on an archive entry, so the export has to collect files
            // from both lists and not from the memos alone.
            wait(a.vc().upsertArchive(ArchiveEntry::create(QStringLiteral("Scan"), QString(), std::nullopt,
                                                           {attachment(smallId)}, Timestamp::now())));
            wait(a.vc().exportBackupTo(kBackupPassword, file));
            original = a.vc().vault();
            // The backup is alone in its folder: the export leaves no temporary file beside its
            // target.
            QVERIFY(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden) ==
                    QStringList{QStringLiteral("b.zevrin")});
        }

        Fixture b;
        // Neither kMaster nor the backup password, so the unlock further down can succeed only if
        // the restore left this vault's own password in place.
        b.setUp(QStringLiteral("Other2@pw"));
        const QString keptId = b.storeAttachment(bytesOf(5, 'k')); // referenced by the backup's memo: kept
        const QString droppedId = b.storeAttachment(bytesOf(5, 'd'));
        Q_UNUSED(droppedId);
        // The backup's memo refers to `missing`; a file of that id in this vault survives.
        Q_UNUSED(keptId);
        wait(b.vc().restoreBackupFile(file, kBackupPassword));

        QCOMPARE(b.vc().vault(), original);
        // Fetched after the restore: the attachment files have to open with the key the controller
        // holds now.
        const SecretKey key = b.vc().requireKey();
        const QString bigId = original.passwords[0].attachments[0].id;
        const QString smallId = original.archives[0].attachments[0].id;
        QCOMPARE(b.vc().attachmentStore().load(bigId, key), big);
        QCOMPARE(b.vc().attachmentStore().load(smallId, key), small);
        // The two files loaded above are all that is left, so both files stored in this vault
        // before the restore are gone and `missing` has not gained one.
        QCOMPARE(QDir(b.vc().attachmentStore().directory()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        // The master password stays; the data on disk is the restored vault.
        b.vc().lock();
        QVERIFY(wait(b.vc().unlockWithPassword(QStringLiteral("Other2@pw"))).opened());
        QCOMPARE(b.vc().vault(), original);
        // Read after the unlock, so it holds whichever of the restore and the unlock did the last
        // sync.
        QCOMPARE(b.reminders.syncs.last(), original.passwords);
    }

    // A restore must prune by what the restored vault refers to, not by which bytes the backup
    // carries. Otherwise a backup made while a file was away would delete the good copy.
    void restoreKeepsReferencedFilesThatExistedBefore()
    {
        Fixture f;
        f.setUp();
        const QString id = f.storeAttachment(bytesOf(4, 'a'));
        PasswordEntry memo =
            PasswordEntry::create(QStringLiteral("A"), QStringLiteral("n"), QString(), Timestamp::now());
        memo.attachments = {attachment(id)};
        wait(f.vc().upsertPassword(memo));
        QTemporaryDir outside;
        const QString file = outside.filePath(QStringLiteral("b.zevrin"));
        // The file goes missing before the backup: the backup lists the memo's attachment, not its bytes.
        QVERIFY(QFile::rename(f.vc().attachmentStore().fileFor(id),
                              f.vc().attachmentStore().fileFor(id) + QStringLiteral(".away")));
        wait(f.vc().exportBackupTo(kBackupPassword, file));
        // Put back after the export and before the restore; in any other order the backup would
        // hold the bytes, or there would be no file to keep.
        QVERIFY(QFile::rename(f.vc().attachmentStore().fileFor(id) + QStringLiteral(".away"),
                              f.vc().attachmentStore().fileFor(id)));
        wait(f.vc().restoreBackupFile(file, kBackupPassword));
        QCOMPARE(f.vc().vault().passwords.size(), 1);
        // These bytes can come only from the file moved back, as the backup was written without
        // them.
        QCOMPARE(f.vc().attachmentStore().load(id, f.vc().requireKey()), bytesOf(4, 'a'));
    }

    // Bad input changes nothing on disk: not the vault, not an attachment, not the key file.
    void badFilesChangeNothing_data()
    {
        // In the "bit N" rows N counts from the start of the decoded envelope: 0 lies in the nonce
        // of 96 bits, 100 in the tag after it, 300 in the ciphertext, and -1 is the last bit.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong password") << "password"
                                        << "decryption";
        QTest::newRow("foreign file") << "foreign"
                                      << "foreign";
        QTest::newRow("not a backup") << "text"
                                      << "unreadable";
        QTest::newRow("truncated") << "truncate"
                                   << "unreadable";
        QTest::newRow("nonce bit") << "bit 0"
                                   << "decryption";
        QTest::newRow("tag bit") << "bit 100"
                                 << "decryption";
        QTest::newRow("ciphertext bit") << "bit 300"
                                        << "decryption";
        QTest::newRow("last bit") << "bit -1"
                                  << "decryption";
    }
    void badFilesChangeNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        Fixture f;
        f.setUp();
        PasswordEntry memo =
            PasswordEntry::create(QStringLiteral("A"), QStringLiteral("n"), QString(), Timestamp::now());
        memo.attachments = {attachment(f.storeAttachment(bytesOf(100, 'z')))};
        wait(f.vc().upsertPassword(memo));
        QTemporaryDir outside;
        const QString path = outside.filePath(QStringLiteral("b.zevrin"));
        wait(f.vc().exportBackupTo(kBackupPassword, path));
        // Something to restore over, so a change would show.
        wait(f.vc().upsertPassword(
            PasswordEntry::create(QStringLiteral("B"), QStringLiteral("n"), QString(), Timestamp::now())));

        QByteArray bytes = readAll(path);
        QString password = kBackupPassword;
        if (damage == u"password") {
            password = QStringLiteral("wrong");
        } else if (damage == u"foreign") {
            // Both markers have 13 characters and nothing else changes, so the JSON and the
            // payload stay whole and the refusal has to come from the check of the marker.
            bytes.replace("zevrin-backup", "zevrin-export");
        } else if (damage == u"text") {
            bytes = "just some text";
        } else if (damage == u"truncate") {
            // With its second half gone the JSON never closes. This has to count as an unreadable
            // file, not as a wrong password.
            bytes.chop(bytes.size() / 2);
        } else {
            auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
            QByteArray envelope = QByteArray::fromBase64(QByteArray::fromStdString(json["payload"].get<std::string>()));
            // Skips the four characters "bit ", so "bit 300" gives 300 and "bit -1" gives -1,
            // which the next step counts back from the end.
            qsizetype bit = damage.mid(4).toLongLong();
            if (bit < 0)
                bit += envelope.size() * 8;
            envelope[bit / 8] = char(envelope[bit / 8] ^ (1 << (bit % 8)));
            json["payload"] = envelope.toBase64().toStdString();
            bytes = QByteArray::fromStdString(json.dump());
        }
        const auto before = f.disk();
        // The vault in memory is compared as well, because the disk alone would not show a restore
        // that failed after replacing the open vault.
        const Vault vaultBefore = f.vc().vault();
        try {
            wait(f.vc().restoreBackup(bytes, password));
            QFAIL("restored");
        } catch (const DecryptionException &) {
            // A wrong password and a changed envelope end in the same exception: the failed
            // decryption cannot tell one from the other.
            QCOMPARE(expected, QStringLiteral("decryption"));
        } catch (const InvalidBackupException &error) {
            QCOMPARE(error.message(),
                     expected == u"foreign" ? InvalidBackupException::kForeign : InvalidBackupException::kUnreadable);
        }
        QCOMPARE(f.disk(), before);
        QCOMPARE(f.vc().vault(), vaultBefore);
    }

    // The tag is known only once the whole file has been read, and by then every attachment has
    // been staged: a failing tag leaves neither a staged file nor anything else behind, in an
    // open vault and in a set-up.
    void failingTagAfterStagingLeavesNothing()
    {
        QTemporaryDir outside;
        const QString path = outside.filePath(QStringLiteral("b.zevrin"));
        {
            Fixture a;
            a.setUp();
            PasswordEntry memo =
                PasswordEntry::create(QStringLiteral("A"), QStringLiteral("n"), QString(), Timestamp::now());
            // Sizes 3000 to 3002 and seeds 'a' to 'c' give three different files, each staged on
            // its own.
            for (int i = 0; i < 3; ++i)
                memo.attachments.append(attachment(a.storeAttachment(bytesOf(3000 + i, char('a' + i)))));
            wait(a.vc().upsertPassword(memo));
            wait(a.vc().exportBackupTo(kBackupPassword, path));
        }
        // Bit 100 lies in the tag, after the 96 bits of the nonce.
        const QByteArray damaged = withEnvelopeBitFlipped(readAll(path), 100);
        // Atomic, so the count holds even if the observer is called from another thread.
        std::atomic<int> staged = 0;
        VaultBackup::setProgressObserverForTests([&staged](const QString &step) {
            if (step == u"staged attachment")
                ++staged;
        });
        // The observer is set through a static function and refers to the local `staged`. The
        // guard removes it on every way out, also when a failing QCOMPARE returns early, and runs
        // before `staged` is destroyed.
        const auto observerGone = qScopeGuard([] { VaultBackup::setProgressObserverForTests({}); });
        {
            Fixture f;
            f.setUp();
            PasswordEntry memo =
                PasswordEntry::create(QStringLiteral("B"), QStringLiteral("n"), QString(), Timestamp::now());
            memo.attachments = {attachment(f.storeAttachment(bytesOf(100, 'z')))};
            wait(f.vc().upsertPassword(memo));
            const auto before = f.disk();
            const Vault vaultBefore = f.vc().vault();
            QVERIFY_THROWS_EXCEPTION(DecryptionException, wait(f.vc().restoreBackup(damaged, kBackupPassword)));
            // Proves that the failure came after staging. Without this count, a restore that
            // refused the file before writing anything would pass too.
            QCOMPARE(staged.load(), 3);
            QCOMPARE(f.disk(), before);
            QCOMPARE(f.vc().vault(), vaultBefore);
            // The same file undamaged restores.
            wait(f.vc().restoreBackupFile(path, kBackupPassword));
            QCOMPARE(f.vc().vault().passwords.first().title, QStringLiteral("A"));
        }
        // The restores above have been counted as well, so the set-up half starts again from zero.
        staged = 0;
        {
            Fixture f;
            // Noted apart from disk(), which cannot show an empty attachments folder that a failed
            // set-up left behind.
            const bool hadFolder = QFileInfo::exists(AppPaths::attachmentsDir());
            const auto before = f.disk();
            QVERIFY_THROWS_EXCEPTION(DecryptionException, wait(f.vc().setupAndRestore(damaged, kBackupPassword)));
            QCOMPARE(staged.load(), 3);
            QCOMPARE(f.vc().status(), AppStatus::needsSetup);
            QCOMPARE(f.disk(), before);
            QCOMPARE(QFileInfo::exists(AppPaths::attachmentsDir()), hadFolder);
            QVERIFY(!QFile::exists(AppPaths::keyfile()));
        }
    }

    void setupFromABackup()
    {
        QTemporaryDir outside;
        const QString file = outside.filePath(QStringLiteral("b.zevrin"));
        const Vault original = exportOneMemoBackup(file, QByteArray("bytes"));
        Fixture f;
        QCOMPARE(f.vc().status(), AppStatus::needsSetup);
        // A wrong password leaves the system as it was: still to be set up.
        QVERIFY_THROWS_EXCEPTION(DecryptionException, wait(f.vc().setupAndRestoreFile(file, QStringLiteral("nope"))));
        QCOMPARE(f.vc().status(), AppStatus::needsSetup);
        QVERIFY(!QFile::exists(AppPaths::keyfile()));

        // This call takes the bytes while the refused one above took a path, so both ways into the
        // set-up are covered.
        wait(f.vc().setupAndRestore(readAll(file), kBackupPassword));
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        QCOMPARE(f.vc().vault(), original);
        QVERIFY(f.cloud.builder && f.autoBackup.builder);
        // The counts are exact: setting up from a backup sends one upload to the cloud and starts
        // no check of the automatic backup.
        QCOMPARE(f.cloud.uploads, 1);
        QCOMPARE(f.autoBackup.checks, 0);
        // value_or() makes a missing hint and an empty one equal; either is right, since a set-up
        // from a backup asks for none.
        QCOMPARE(wait(f.vc().readHint()).value_or(QString()), QString());
        f.vc().lock();
        // The backup password has become the master password; the one that protected the exporting
        // vault plays no part here.
        QVERIFY(wait(f.vc().unlockWithPassword(kBackupPassword)).opened());
        QCOMPARE(f.vc().attachmentStore().load(original.passwords[0].attachments[0].id, f.vc().requireKey()),
                 QByteArray("bytes"));
        // On a system that is already set up even the right file and password are refused, so a
        // set-up cannot replace an existing vault.
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().setupAndRestoreFile(file, kBackupPassword)));
    }

    // A set-up from a backup that cannot finish leaves a folder to be set up again; one that
    // would write over a vault file without its key file is refused before anything is written.
    void setupFromABackupLeavesNothingWhenItFails()
    {
        QTemporaryDir outside;
        const QString file = outside.filePath(QStringLiteral("b.zevrin"));
        const QString id = exportOneMemoBackup(file, bytesOf(5000, 'a')).passwords[0].attachments[0].id;
        {
            Fixture f;
            // A folder where the attachment is staged: staging fails before the key file is written.
            const QString blocker = AppPaths::attachmentsDir() + QLatin1Char('/') + id + QStringLiteral(".tmp.enc");
            // A folder cannot be opened as a file for writing, which makes the staging fail. It
            // does not appear in `before` either, as disk() lists files only.
            QVERIFY(QDir().mkpath(blocker));
            const QMap<QString, QByteArray> before = f.disk();
            // Catches the base class because the test asks that the failure is reported, not which
            // type reports it.
            QVERIFY_THROWS_EXCEPTION(std::exception, wait(f.vc().setupAndRestoreFile(file, kBackupPassword)));
            QCOMPARE(f.vc().status(), AppStatus::needsSetup);
            QCOMPARE(f.disk(), before);
            QVERIFY(!QFile::exists(AppPaths::keyfile()));
            // Once the way is clear the same file sets the system up.
            QVERIFY(QDir(blocker).removeRecursively());
            wait(f.vc().setupAndRestoreFile(file, kBackupPassword));
            QCOMPARE(f.vc().status(), AppStatus::unlocked);
            QCOMPARE(f.vc().vault().passwords.size(), 1);
        }
        {
            Fixture f;
            // QFile::open() does not create folders, so the data folder has to exist before the
            // leftover file can be written.
            QVERIFY(QDir().mkpath(AppPaths::root()));
            QFile leftover(AppPaths::vaultFile());
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            // This text is no valid vault, so the refusal has to rest on the file being there and
            // not on reading it.
            leftover.write("an older vault whose key file is elsewhere");
            leftover.close();
            const QMap<QString, QByteArray> before = f.disk();
            QVERIFY_THROWS_EXCEPTION(LeftoverVaultError, wait(f.vc().setupAndRestoreFile(file, kBackupPassword)));
            QCOMPARE(f.vc().status(), AppStatus::needsSetup);
            QCOMPARE(f.disk(), before);
        }
    }

    void exportNeedsAnOpenVaultAndNamesFiles()
    {
        Fixture f;
        f.setUp();
        f.vc().lock();
        try {
            (void)wait(f.vc().exportBackup(kBackupPassword));
            QFAIL("exported");
        } catch (const StateError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("볼트가 잠겨 있어 백업을 만들 수 없습니다"));
        }
        // The vault is still locked here: a name can be suggested without opening it. The whole
        // name is compared, so its date and time cannot come from the system clock.
        QCOMPARE(f.vc().suggestedBackupName(), QStringLiteral("zevrin-backup-20250301-1000.zevrin"));
    }
};

// Starts a QCoreApplication, so no display is needed. The moc output is included after it because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVaultBackup)
#include "test_vault_backup.moc"
