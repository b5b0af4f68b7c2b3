/*
 * Runs the settings flows against the real vault of SettingsFixture, without any window. A test
 * puts answers into the fixture (the folder the dialog returns, stores that fail on request),
 * calls one flow, and waits for its coroutine with blockingWait. It then checks two things: the
 * SettingsOutcome kind, which tells the screen what to say, and what is left on the disk, in the
 * vault and in the stores. The second check matters most where a flow refuses or fails, since the
 * vault and the older files must then be as they were.
 */
#include "core/backup/backup_leftovers.h"
#include "core/backup/backup_service.h"
#include "core/backup/backup_too_large_error.h"
#include "core/backup/damaged_attachment_error.h"
#include "core/backup/invalid_backup_exception.h"
#include "core/storage/temp_files.h"
#include "settings_fixture.h"
#include "state/vault_backup.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;
using Kind = SettingsOutcome::Kind;

// The test slots each build their own SettingsFixture, so a vault that one of them erases or fills
// does not reach the next. The slot ending in _data supplies rows to the slot of the same name
// without that ending; Qt Test pairs the two by name, so they must be renamed together.
class TestSettingsFlows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keptBackupOpensAndTheVaultIsErased();
    void keepingRefusesPlacesTheEraseRemoves_data();
    void keepingRefusesPlacesTheEraseRemoves();
    void keepingWithWrongPasswordWritesAndErasesNothing();
    void restoreTellsWrongPasswordAndForeignFileApart();
    void weakNewMasterPasswordIsRefused();
    void autoBackupOnStoresPasswordAndRunsOffForgetsIt();
    void autoBackupStaysOffWithoutFolderOrRightPassword();
    void passwordChangeReportsFailedAutoBackupStepSeparately();
    void passwordChangeWithWrongCurrentChangesNothing();
    void oversizedVaultIsRefusedAndOlderBackupsStay();
    void keptBackupThatDoesNotReadBackLeavesTheReplacedFile();
    void damagedAttachmentIsNamedAndCanBeLeftOut();
};

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so compare the
// result with real content, not with emptiness.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE leave only this helper when they fail: the test is marked as failed, but
// the calling slot runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden temporary backups ("….part") in a folder.
QStringList partFiles(const QString &folder)
{
    // Without QDir::Hidden the listing would pass over names that begin with a dot, and a check
    // that no such file is left would succeed wrongly.
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

// Switches the automatic backup on for `folder` without the dialogs of the settings screen.
void enableAutoBackup(SettingsFixture &f, const QString &folder)
{
    // Folder and passphrase are in place before the switch goes on. The passphrase is stored
    // directly, without the check of the master password that the flow makes.
    f.autoBackup.setFolder(folder, folder);
    blockingWait(f.autoBackup.setPassphrase(kMasterPassword));
    blockingWait(f.autoBackup.setEnabled(true));
}

} // namespace

void TestSettingsFlows::keptBackupOpensAndTheVaultIsErased()
{
    SettingsFixture f;
    const QString path = f.outside.filePath(QStringLiteral("kept.zevrin"));
    // One call covers both halves: the backup is written to the chosen path, then the vault is
    // erased.
    const SettingsOutcome outcome = blockingWait(f.flows.keepDataAndErase(kMasterPassword, path));
    QCOMPARE(outcome.kind, Kind::done);
    QCOMPARE(f.vault.status(), AppStatus::needsSetup);
    // The status alone could change while the data stays, so the vault file itself is looked for
    // too.
    QVERIFY(!QFile::exists(AppPaths::vaultFile()));
    // The kept file is what a fresh set-up restores with the same password.
    blockingWait(f.vault.setupAndRestoreFile(path, kMasterPassword));
    // The set-up leaves the vault unlocked and holding the fixture's one memo, so the kept file
    // had both the right password and the content.
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    QCOMPARE(f.memoTitles(), QStringList{QStringLiteral("Bank")});
}

void TestSettingsFlows::keepingRefusesPlacesTheEraseRemoves_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("data folder") << 0;
    QTest::newRow("inside the data folder") << 1;
    QTest::newRow("temporary folder") << 2;
}

void TestSettingsFlows::keepingRefusesPlacesTheEraseRemoves()
{
    QFETCH(int, place);
    SettingsFixture f;
    QString path;
    // The three rows stand for places the erase would clear. A backup kept there would be lost
    // together with the vault, so the flow has to refuse before it writes.
    if (place == 0) {
        path = AppPaths::root() + QStringLiteral("/kept.zevrin");
    } else if (place == 1) {
        QDir().mkpath(AppPaths::root() + QStringLiteral("/sub"));
        // The folder is created first, so the refusal cannot come from a missing directory. The
        // path goes into sub, back out and in again, which resolves to sub/kept.zevrin under the
        // data folder.
        path = AppPaths::root() + QStringLiteral("/sub/../sub/kept.zevrin");
    } else {
        path = TempFiles::folder() + QStringLiteral("/kept.zevrin");
    }
    const SettingsOutcome outcome = blockingWait(f.flows.keepDataAndErase(kMasterPassword, path));
    // A refusal has to leave all three alone: no file at the path, the vault still unlocked, and
    // the memo still listed.
    QCOMPARE(outcome.kind, Kind::refused);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    QCOMPARE(f.memoTitles(), QStringList{QStringLiteral("Bank")});
}

void TestSettingsFlows::keepingWithWrongPasswordWritesAndErasesNothing()
{
    SettingsFixture f;
    const QString path = f.outside.filePath(QStringLiteral("kept.zevrin"));
    const SettingsOutcome outcome = blockingWait(f.flows.keepDataAndErase(QStringLiteral("not it"), path));
    // The password is checked before anything is written, so neither a backup nor an erased vault
    // may result.
    QCOMPARE(outcome.kind, Kind::wrongPassword);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
}

void TestSettingsFlows::restoreTellsWrongPasswordAndForeignFileApart()
{
    SettingsFixture f;
    const QString path = f.outside.filePath(QStringLiteral("b.zevrin"));
    blockingWait(f.vault.exportBackupTo(QStringLiteral("backup-pw"), path));
    // The only memo is deleted after the export. From here an empty list means that nothing was
    // restored, and "Bank" in the list means that the backup was read.
    blockingWait(f.vault.deletePassword(f.vault.memosForList().first().id));

    SettingsOutcome outcome = blockingWait(f.flows.restore(path, {}, QStringLiteral("wrong")));
    QCOMPARE(outcome.kind, Kind::wrongPassword);
    QVERIFY(f.memoTitles().isEmpty());

    const QString foreign = f.outside.filePath(QStringLiteral("notes.txt"));
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Well-formed JSON from another program, opened with the password that fits the real backup,
    // so only the content of the file can be the reason for the failure.
    file.write("{\"app\":\"other\"}");
    file.close();
    outcome = blockingWait(f.flows.restore(foreign, {}, QStringLiteral("backup-pw")));
    // Told apart from other failures so the screen says it in the user's language; the file
    // format's fixed text and its class name never reach the screen.
    QCOMPARE(outcome.kind, Kind::unreadableBackup);
    QVERIFY(f.memoTitles().isEmpty());
    // failureText hands the fixed text of this exception on unchanged, with no class name in front
    // of it.
    const QString shown = failureText(InvalidBackupException(InvalidBackupException::kUnreadable));
    QCOMPARE(shown, InvalidBackupException::kUnreadable);

    // The same backup is used last: the two failed tries before it have harmed neither the file
    // nor the vault's ability to restore.
    outcome = blockingWait(f.flows.restore(path, {}, QStringLiteral("backup-pw")));
    QCOMPARE(outcome.kind, Kind::done);
    QCOMPARE(f.memoTitles(), QStringList{QStringLiteral("Bank")});
}

void TestSettingsFlows::autoBackupOnStoresPasswordAndRunsOffForgetsIt()
{
    SettingsFixture f;
    const QString folder = f.outside.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    // The fixture's scripted dialog returns this path when the flow asks for a folder; left unset,
    // it acts as a cancelled dialog.
    f.dialogs.nextFolder = folder;
    const SettingsOutcome outcome = blockingWait(f.flows.enableAutoBackup(kMasterPassword, QStringLiteral("Folder")));
    QCOMPARE(outcome.kind, Kind::done);
    QVERIFY(f.autoBackup.enabled());
    QCOMPARE(f.autoBackup.status(), AutoBackupStatus::ok);
    // The passphrase has to be stored because later backups run with nobody there to type it.
    QCOMPARE(f.backupStore.entries.value(AutoBackupController::kPassphraseKey), kMasterPassword);
    // Exactly one file: switching on makes the first backup at once.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("zevrin-auto-*.zevrin")}, QDir::Files).size(), 1);

    blockingWait(f.flows.disableAutoBackup());
    QVERIFY(!f.autoBackup.enabled());
    // Switching off clears both stores, the passphrase in one and the folder with its label in the
    // other. A later start therefore finds nothing to go on with.
    QVERIFY(!f.backupStore.entries.contains(AutoBackupController::kPassphraseKey));
    QVERIFY(!f.preferences.values.contains(AutoBackupController::kFolderKey));
    QVERIFY(!f.preferences.values.contains(AutoBackupController::kFolderLabelKey));
    QVERIFY(!f.autoBackup.folder().has_value());
}

void TestSettingsFlows::autoBackupStaysOffWithoutFolderOrRightPassword()
{
    SettingsFixture f;
    // No folder is set for this call either, yet the answer is wrongPassword: the password is
    // judged before the folder.
    SettingsOutcome outcome = blockingWait(f.flows.enableAutoBackup(QStringLiteral("wrong"), QStringLiteral("F")));
    QCOMPARE(outcome.kind, Kind::wrongPassword);
    outcome = blockingWait(f.flows.enableAutoBackup(kMasterPassword, QStringLiteral("F"))); // dialog cancelled
    QCOMPARE(outcome.kind, Kind::noFolder);
    QVERIFY(!f.autoBackup.enabled());
    // The second call had the right password, but without a folder it must not stay behind in the
    // store.
    QVERIFY(f.backupStore.entries.isEmpty());
}

void TestSettingsFlows::passwordChangeReportsFailedAutoBackupStepSeparately()
{
    SettingsFixture f;
    const QString folder = f.outside.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    f.dialogs.nextFolder = folder;
    QCOMPARE(blockingWait(f.flows.enableAutoBackup(kMasterPassword, QStringLiteral("F"))).kind, Kind::done);
    // Set only after switching on, because that step has to store the passphrase itself. From here
    // the store refuses the new one.
    f.backupStore.failures.write = true;

    const QString next = QStringLiteral("NextPassw0rd!");
    const SettingsOutcome outcome = blockingWait(f.flows.changeMasterPassword(kMasterPassword, next));
    // The master password has changed although the automatic backup kept the old passphrase.
    // Reporting a plain failure would make the user go on with a password that no longer opens the
    // vault.
    QCOMPARE(outcome.kind, Kind::partlyDone);
    QVERIFY(!outcome.detail.isEmpty());
    QVERIFY(blockingWait(f.vault.verifyMasterPassword(next)));

    // Once the store works again, the next change brings the stored passphrase back in step with
    // the master password.
    f.backupStore.failures.write = false;
    const QString third = QStringLiteral("ThirdPassw0rd!");
    QCOMPARE(blockingWait(f.flows.changeMasterPassword(next, third)).kind, Kind::done);
    QCOMPARE(f.backupStore.entries.value(AutoBackupController::kPassphraseKey), third);
}

void TestSettingsFlows::weakNewMasterPasswordIsRefused()
{
    SettingsFixture f;
    // Each sample breaks the rules in its own way: eight lower-case letters only, eight characters
    // without a symbol, and all four kinds of character but only four of them.
    for (const QString &weak : {QStringLiteral("abcdefgh"), QStringLiteral("Abcdefg1"), QStringLiteral("Ab1!")}) {
        const SettingsOutcome outcome = blockingWait(f.flows.changeMasterPassword(kMasterPassword, weak));
        QCOMPARE(outcome.kind, Kind::refused);
        // Checked after each sample, so a refusal that had already changed the password shows at
        // once.
        QVERIFY(blockingWait(f.vault.verifyMasterPassword(kMasterPassword)));
    }
}

void TestSettingsFlows::passwordChangeWithWrongCurrentChangesNothing()
{
    SettingsFixture f;
    const SettingsOutcome outcome =
        blockingWait(f.flows.changeMasterPassword(QStringLiteral("wrong"), QStringLiteral("NextPassw0rd!")));
    QCOMPARE(outcome.kind, Kind::wrongPassword);
    QVERIFY(blockingWait(f.vault.verifyMasterPassword(kMasterPassword)));
}

// A vault whose text passes what a backup reader accepts gets no backup that could never be
// restored: every road refuses before writing, and the daily rotation keeps the older backups.
void TestSettingsFlows::oversizedVaultIsRefusedAndOlderBackupsStay()
{
    SettingsFixture f;
    // The one field is filled with kMaxDocumentBytes ASCII letters. That text alone reaches the
    // limit, and the rest of the document takes it over.
    PasswordEntry huge = PasswordEntry::create(QStringLiteral("Novel"), QString(BackupService::kMaxDocumentBytes, u'x'),
                                               QString(), Timestamp::now());
    blockingWait(f.vault.upsertPassword(std::move(huge)));

    const QString folder = f.outside.filePath(QStringLiteral("daily"));
    QVERIFY(QDir().mkpath(folder));
    QStringList older;
    // Makes fifteen names, from 20250101 to 20250115. The zero padding (3 becomes 03) keeps the
    // order by name equal to the order in the list, which the comparison below relies on.
    for (int day = 1; day <= 15; ++day) {
        older << QStringLiteral("zevrin-auto-202501%1-090000.zevrin").arg(day, 2, 10, QLatin1Char('0'));
        writeFile(folder + u'/' + older.last(), "a backup that restores");
    }
    enableAutoBackup(f, folder);
    blockingWait(f.autoBackup.runNow());
    QCOMPARE(f.autoBackup.status(), AutoBackupStatus::failed);
    // Hidden files are listed as well, so this one comparison fails for a lost older backup, a new
    // one or a temporary file left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), older);

    const QString manual = f.outside.filePath(QStringLiteral("manual.zevrin"));
    // The vault reports the limit with an exception; the flow below turns the same case into an
    // outcome of its own kind.
    QVERIFY_THROWS_EXCEPTION(BackupTooLargeError, blockingWait(f.vault.exportBackupTo(QStringLiteral("pw"), manual)));
    QVERIFY(!QFile::exists(manual));
    QVERIFY(partFiles(f.outside.path()).isEmpty());

    const SettingsOutcome outcome = blockingWait(f.flows.keepDataAndErase(kMasterPassword, manual));
    QCOMPARE(outcome.kind, Kind::tooLarge);
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    QVERIFY(!QFile::exists(manual));
}

// "Keep data & erase" onto a file the user chose to replace: a new backup that does not read back
// (here damaged on its way to the disk) never takes the place of the older one.
void TestSettingsFlows::keptBackupThatDoesNotReadBackLeavesTheReplacedFile()
{
    SettingsFixture f;
    const QString path = f.outside.filePath(QStringLiteral("kept.zevrin"));
    writeFile(path, "the user's older backup");
    const QString folder = f.outside.path();
    // The observer is set on the class, not on this fixture's vault, so it stays in force until it
    // is replaced by an empty one.
    VaultBackup::setProgressObserverForTests([folder](const QString &step) {
        // At this step the new backup is complete under its temporary name but has not yet taken
        // the place of the chosen file, so damage done here must be caught by reading it back.
        if (step != u"export written")
            return;
        for (const QString &name : partFiles(folder)) {
            QFile file(folder + u'/' + name);
            if (!file.open(QIODevice::ReadWrite))
                return;
            // Reading a byte moves the position on, hence the second seek before writing. An 'A'
            // becomes 'B' and anything else becomes 'A', so the byte differs for certain while the
            // length stays the same.
            const qint64 middle = file.size() / 2;
            file.seek(middle);
            const char was = file.read(1).at(0);
            file.seek(middle);
            file.write(was == 'A' ? "B" : "A");
        }
    });
    const SettingsOutcome outcome = blockingWait(f.flows.keepDataAndErase(kMasterPassword, path));
    // Taken off before the checks, because a failing QCOMPARE leaves the function and the observer
    // would then damage the backups of later tests.
    VaultBackup::setProgressObserverForTests({});
    QCOMPARE(outcome.kind, Kind::failed);
    QCOMPARE(contentOf(path), QByteArray("the user's older backup"));
    QVERIFY(partFiles(folder).isEmpty());
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    QCOMPARE(f.memoTitles(), QStringList{QStringLiteral("Bank")});

    // Undamaged, the same flow replaces the file with a backup that opens.
    QCOMPARE(blockingWait(f.flows.keepDataAndErase(kMasterPassword, path)).kind, Kind::done);
    // Reads the file back with the password and throws if it does not open, which would fail the
    // test.
    blockingWait(SettingsFlows::verifyBackupFile(path, kMasterPassword));
}

// One attachment file that no longer decrypts: the backup says which one instead of reading as a
// wrong password, can be written without it, and the daily backup still backs the vault up.
void TestSettingsFlows::damagedAttachmentIsNamedAndCanBeLeftOut()
{
    SettingsFixture f;
    const QByteArray photoBytes("the photo's bytes");
    Attachment photo;
    // The encrypted file is stored first; the memo then refers to it by the returned id.
    photo.id = f.vault.storeAttachment(photoBytes);
    photo.fileName = QStringLiteral("photo.jpg");
    Attachment scan;
    scan.id = f.vault.storeAttachment("the scan's bytes");
    scan.fileName = QStringLiteral("scan.pdf");
    PasswordEntry memo = PasswordEntry::create(QStringLiteral("Papers"), QString(), QString(), Timestamp::now());
    memo.attachments = {scan, photo};
    blockingWait(f.vault.upsertPassword(memo));
    QFile stored(AppPaths::attachmentFile(scan.id));
    QVERIFY(stored.open(QIODevice::ReadWrite));
    // The last byte of the stored file is changed. XOR with a value other than zero always gives a
    // different byte, so the damage cannot happen to leave the file as it was.
    stored.seek(stored.size() - 1);
    const char last = stored.read(1).at(0);
    stored.seek(stored.size() - 1);
    stored.write(QByteArray(1, char(last ^ 0x5a)));
    stored.close();

    const QString path = f.outside.filePath(QStringLiteral("manual.zevrin"));
    try {
        // Without the option to skip, one damaged attachment stops the whole backup, and the error
        // carries the name the user knows the file by.
        blockingWait(f.vault.exportBackupTo(QStringLiteral("backup words"), path));
        QFAIL("a backup with a damaged attachment passed");
    } catch (const DamagedAttachmentError &error) {
        QCOMPARE(error.fileName(), QStringLiteral("scan.pdf"));
        QVERIFY(error.message().contains(QStringLiteral("scan.pdf")));
    }
    QVERIFY(!QFile::exists(path));
    QVERIFY(partFiles(f.outside.path()).isEmpty());
    // Ended, so no folder stays on record for the cleaning after a crash.
    QVERIFY(!f.preferences.getString(BackupLeftovers::kUnfinishedFoldersKey).has_value());

    // With skipDamaged the export succeeds and returns the names it left out, so the caller can
    // tell the user.
    const QStringList leftOut =
        blockingWait(f.vault.exportBackupTo(QStringLiteral("backup words"), path, BackupOptions{.skipDamaged = true}));
    QCOMPARE(leftOut, QStringList{QStringLiteral("scan.pdf")});
    QCOMPARE(blockingWait(f.flows.restore(path, {}, QStringLiteral("backup words"))).kind, Kind::done);
    // Sorted, because the order of the list is not what is tested. The memo itself is restored
    // even though one of its attachments is missing.
    QStringList titles = f.memoTitles();
    titles.sort();
    QCOMPARE(titles, (QStringList{QStringLiteral("Bank"), QStringLiteral("Papers")}));
    QCOMPARE(blockingWait(f.vault.loadAttachment(photo.id)), std::optional<QByteArray>(photoBytes));

    // Nobody is there to ask at the daily backup: the vault is backed up, and the status says what
    // was left out.
    const QString folder = f.outside.filePath(QStringLiteral("daily"));
    QVERIFY(QDir().mkpath(folder));
    enableAutoBackup(f, folder);
    blockingWait(f.autoBackup.runNow());
    // The status stays ok although something was left out; leftOutAttachments is the only place
    // that tells of it here.
    QCOMPARE(f.autoBackup.status(), AutoBackupStatus::ok);
    QCOMPARE(f.autoBackup.leftOutAttachments(), QStringList{QStringLiteral("scan.pdf")});
    const QStringList written = QDir(folder).entryList({QStringLiteral("zevrin-auto-*.zevrin")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    // The file has to open as well as exist: the daily backup uses the master password as its
    // passphrase.
    blockingWait(SettingsFlows::verifyBackupFile(folder + u'/' + written.first(), kMasterPassword));
}

// A main without a GUI application is enough, since the flows are called directly and the dialogs
// are scripted.
QTEST_GUILESS_MAIN(TestSettingsFlows)
#include "test_settings_flows.moc"
