/*
 * Tests the controller that owns the open vault, from first start through set-up, unlock, edits
 * and lock to the factory reset. Vault, key file and attachments are real files in a temporary
 * home; reminders, backups, secure storage and the biometric check are fakes that record calls or
 * fail on request. The wait helper runs a coroutine to its end, and tests about overlapping work
 * start one without it and act before it finishes. Many tests compare the vault in memory with the
 * decrypted file, because a change must reach both or neither.
 */
#include "controller_fixture.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/key_manager.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/storage/temp_files.h"
#include "core/storage/vault_store.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "data/models/uuid.h"
#include "state/leftover_vault_error.h"
#include "state/state_error.h"
#include "state/vault_controller.h"
#include "state/vault_editing.h"
#include "state/vault_session.h"
#include "state_test_support.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include "support/wait.h"

#include <functional>
#include <memory>

using namespace zevrin;
using namespace zevrin::testing;

// Lets UnlockOutcome be a column type in the data table of unlockTellsWhatHappened.
Q_DECLARE_METATYPE(zevrin::UnlockOutcome)

namespace {

// Has no digit and no symbol. The controller accepts it: the password rules of the set-up screen
// are not applied at this level.
const QString kPassword = QStringLiteral("correct horse");

// The controller fixture, with the vault opened the way a user opens it and a look at its file.
struct Fixture : ControllerFixture
{
    // Set up, then lock and unlock again, so the vault is open the way a user opens it.
    void openNewVault()
    {
        // bootstrap comes first because it finds out whether a set-up is due. When the set-up
        // returns, the vault is unlocked and its key is held in the state.
        wait(vc().bootstrap());
        wait(vc().setupMasterPassword(kPassword, QStringLiteral("hint")));
    }

    // Reads the vault file afresh and decrypts it with the key of the open session, bypassing the
    // controller's copy in memory. Call it only while the vault is open, as the key comes from the
    // state.
    [[nodiscard]] Vault fileContent()
    {
        return VaultStore(CryptoService::instance(), AppPaths::vaultFile()).load(vc().state().requireKey());
    }
};

// The real file operations, except that the chosen step of writing the vault file fails, the
// way a full disk or an I/O error would; attachment files are written as usual.
class FailingVaultWrite final : public FileSystemOps
{
public:
    // The steps stand in the order a write goes through them: fill the temporary file, flush it,
    // rename it over the vault file, flush the folder. Up to the rename the old file is still in
    // place.
    enum class Step
    {
        none,
        write,
        syncFile,
        rename,
        syncDirectory
    };
    // With none, the calls go to the real operations. A test can thus prepare its vault normally
    // and choose the failing step afterwards.
    Step failing = Step::none;

    // A file can be written piece by piece through a sink or at once through writeAll. Both ways
    // fail for the write step, so the test does not depend on which one the vault store uses.
    std::unique_ptr<FileSink> create(const QString &path) override
    {
        std::unique_ptr<FileSink> sink = real().create(path);
        if (failing == Step::write && isVault(path))
            return std::make_unique<HalfWrittenSink>(std::move(sink));
        return sink;
    }
    // Writes the first half for real before reporting the error. This leaves a partly written file
    // behind, as a full disk does, and the caller has to clean it up.
    QString writeAll(const QString &path, QByteArrayView bytes) override
    {
        if (failing == Step::write && isVault(path)) {
            (void)real().writeAll(path, bytes.first(bytes.size() / 2));
            return reason();
        }
        return real().writeAll(path, bytes);
    }
    QString syncFile(const QString &path) override
    {
        return failing == Step::syncFile && isVault(path) ? reason() : real().syncFile(path);
    }
    // Looks at the target, since the rename is the moment when the temporary file takes the vault
    // file's name.
    QString rename(const QString &from, const QString &to) override
    {
        return failing == Step::rename && isVault(to) ? reason() : real().rename(from, to);
    }
    // isVault cannot be used here, because the argument is the folder and not a path that begins
    // with the vault file's name. The folder is compared as a whole, so flushing another folder
    // still works.
    QString syncDirectory(const QString &dir) override
    {
        // After the rename: the new vault file is in place but not known to be durable.
        const bool vaultFolder = dir == QFileInfo(AppPaths::vaultFile()).absolutePath();
        return failing == Step::syncDirectory && vaultFolder ? reason() : real().syncDirectory(dir);
    }

private:
    // Half the first piece reaches the file, then the disk is full.
    class HalfWrittenSink final : public FileSink
    {
    public:
        // Takes over the real sink, so the file stays open for as long as this wrapper lives.
        explicit HalfWrittenSink(std::unique_ptr<FileSink> inner) : m_inner(std::move(inner)) {}
        // The real sink's own result is dropped: the caller gets the injected error even though
        // half of the bytes were written.
        QString append(QByteArrayView bytes) override
        {
            (void)m_inner->append(bytes.first(bytes.size() / 2));
            return reason();
        }
        // Patching and finishing go through unchanged, so append is the single point of failure in
        // this sink.
        QString overwrite(qint64 offset, QByteArrayView bytes) override { return m_inner->overwrite(offset, bytes); }
        QString finish() override { return m_inner->finish(); }

    private:
        std::unique_ptr<FileSink> m_inner;
    };

    static QString reason() { return QStringLiteral("Input/output error (injected)"); }
    // Compares the beginning of the path, so the temporary file, named after the vault file with
    // .tmp added, counts as well.
    static bool isVault(const QString &path) { return path.startsWith(AppPaths::vaultFile()); }
};

// Makes the record only. A file exists for it when the id came from storeAttachment; with a
// made-up id there is none.
Attachment attachmentWithId(const QString &id)
{
    Attachment attachment;
    attachment.id = id;
    attachment.fileName = id + QStringLiteral(".pdf");
    attachment.ext = QStringLiteral("pdf");
    return attachment;
}

// copyWith through a changes object filled by `fill` (GCC warns on partly designated initialisers).
template <typename Entry, typename Changes> Entry edited(const Entry &entry, const std::function<void(Changes &)> &fill)
{
    Changes changes;
    fill(changes);
    return entry.copyWith(changes, Timestamp::now());
}

// Names both template arguments, because Changes cannot be deduced from a lambda. Callers can then
// pass a short lambda with an auto parameter.
PasswordEntry editedMemo(const PasswordEntry &entry, const std::function<void(PasswordEntryChanges &)> &fill)
{
    return edited<PasswordEntry, PasswordEntryChanges>(entry, fill);
}

ArchiveEntry editedArchive(const ArchiveEntry &entry, const std::function<void(ArchiveEntryChanges &)> &fill)
{
    return edited<ArchiveEntry, ArchiveEntryChanges>(entry, fill);
}

// The password is "pw", the value the history tests expect as the first old password.
PasswordEntry memo(const QString &title)
{
    return PasswordEntry::create(title, QStringLiteral("note"), QStringLiteral("pw"), Timestamp::now());
}

// A saved memo with two attachment files: the one an edit keeps and the one it drops.
struct MemoWithTwoFiles
{
    QString kept;
    QString dropped;
    PasswordEntry stored;
};
// The files are stored before the memo that names them, and the memo is saved with both. kept and
// dropped are the ids of the stored files.
MemoWithTwoFiles saveMemoWithTwoFiles(Fixture &f)
{
    MemoWithTwoFiles made{.kept = f.storeAttachment("kept"),
                          .dropped = f.storeAttachment("dropped"),
                          .stored = memo(QStringLiteral("with files"))};
    made.stored.attachments = {attachmentWithId(made.kept), attachmentWithId(made.dropped)};
    wait(f.vc().upsertPassword(made.stored));
    // Returns the memo as it was handed in. upsertPassword keeps updatedAt as given, so the value
    // in this copy can serve later as the basis of an edit.
    return made;
}

} // namespace

class TestVaultController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Credentials without a key file belong to a vault that is gone, so bootstrap removes them and
    // reports biometric unlock as off. The state goes from loading to needsSetup with a single
    // changed signal.
    void startWithoutKeyfileRemovesLeftOverCredentials()
    {
        Fixture f;
        f.secureStore.entries.insert(QStringLiteral("zevrin_pattern"), QStringLiteral("1234"));
        f.secureStore.entries.insert(QStringLiteral("zevrin_dek"), QStringLiteral("AAAA"));
        QSignalSpy changed(&f.vc(), &VaultController::changed);
        QCOMPARE(f.vc().status(), AppStatus::loading);
        wait(f.vc().bootstrap());
        QCOMPARE(f.vc().status(), AppStatus::needsSetup);
        QVERIFY(!f.vc().biometricEnabled());
        QVERIFY(f.secureStore.entries.isEmpty());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.reminders.inits, 1);
    }

    // A second controller over the same folder and stores plays the part of a restarted program.
    // It learns from the key file that a vault exists, and from the stored entries that biometric
    // unlock is on, but it starts without a key.
    void startWithKeyfileIsLocked()
    {
        Fixture f;
        f.openNewVault();
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        wait(f.vc().enableBiometric(QStringLiteral("why")));

        auto restarted = f.makeController();
        wait(restarted->bootstrap());
        QCOMPARE(restarted->status(), AppStatus::locked);
        QVERIFY(restarted->biometricEnabled());
        QVERIFY(!restarted->isOpen());
    }

    // A plain file stands where a folder would be needed, so the data folder below it cannot be
    // created, whatever rights the process has. The controller must then stay at loading with an
    // error text; needsSetup would offer a set-up that has nowhere to write.
    void aDataFolderThatCannotBeMadeKeepsTheSplashWithAReason()
    {
        Fixture f;
        QFile blocker(f.home.path() + QStringLiteral("/blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", (f.home.path() + QStringLiteral("/blocker/data")).toUtf8());
        // Makes AppPaths work out the folder again from the changed environment. It has to come
        // after qputenv and before bootstrap.
        AppPaths::resetForTests();
        QSignalSpy changed(&f.vc(), &VaultController::changed);
        wait(f.vc().bootstrap());
        QCOMPARE(f.vc().status(), AppStatus::loading);
        QVERIFY(!f.vc().errorText().isEmpty());
        QCOMPARE(changed.count(), 1);
    }

    // Set-up turns on the folder backup but not the cloud one, which gets its builder at an unlock
    // instead. Nothing is uploaded and no reminders are sent, as the new vault is empty.
    void setupOpensTheVaultAndInstallsOnlyTheFolderBackup()
    {
        Fixture f;
        f.openNewVault();
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        QVERIFY(f.vc().isOpen());
        QVERIFY(f.autoBackup.builder);
        QVERIFY(!f.cloud.builder);
        QCOMPARE(f.cloud.uploads, 0);
        QVERIFY(f.reminders.syncs.isEmpty());
        QCOMPARE(wait(f.vc().readHint()), QStringLiteral("hint"));
        // A second set-up would orphan the vault: refused.
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().setupMasterPassword(QStringLiteral("x"), {})));
    }

    // Goes through a wrong and then a right password. The wrong one counts a failure and leaves
    // the vault closed; the right one clears the count, loads the memo and starts the services.
    void unlockWithPassword()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        f.vc().lock();
        // Saving the memo has already sent reminders, so the list is emptied to see what the
        // unlock sends.
        f.reminders.syncs.clear();

        QCOMPARE(wait(f.vc().unlockWithPassword(QStringLiteral("wrong"))).outcome, UnlockOutcome::wrongPassword);
        QCOMPARE(f.throttle.failures(), 1);
        QCOMPARE(f.vc().status(), AppStatus::locked);
        QVERIFY(!f.vc().isOpen());

        // The spy starts after the failed attempt. An unlock changes key, vault and status, yet
        // listeners are told once, when it is complete.
        QSignalSpy changed(&f.vc(), &VaultController::changed);
        QVERIFY(wait(f.vc().unlockWithPassword(kPassword)).opened());
        QCOMPARE(f.throttle.failures(), 0);
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        QCOMPARE(f.vc().vault().passwords.size(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.reminders.syncs.size(), 1);
        QCOMPARE(f.reminders.syncs.first().size(), 1);
        QVERIFY(f.cloud.builder);
        QCOMPARE(f.cloud.uploads, 1);
        QVERIFY(f.autoBackup.builder);
        QCOMPARE(f.autoBackup.checks, 1);
    }

    // The password is right and the key can be unwrapped, but the vault file does not decrypt.
    // That is reported as damage with a detail text and is not counted against the user. The state
    // stays locked, without a signal and without a backup builder that could upload an empty
    // vault.
    void aDamagedVaultFileFailsTheUnlockAndChangesNothing()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        f.vc().lock();
        QFile file(AppPaths::vaultFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Flipping a single bit of the last byte is enough for the file to be refused.
        bytes[bytes.size() - 1] = static_cast<char>(bytes.at(bytes.size() - 1) ^ 0x01);
        // Reading left the position at the end of the file. Without the seek the bytes would be
        // appended instead of replacing the old ones.
        file.seek(0);
        file.write(bytes);
        file.close();

        QSignalSpy changed(&f.vc(), &VaultController::changed);
        const UnlockResult result = wait(f.vc().unlockWithPassword(kPassword));
        QCOMPARE(result.outcome, UnlockOutcome::vaultDamaged);
        QVERIFY(!result.detail.isEmpty());
        QCOMPARE(f.throttle.failures(), 0);
        QCOMPARE(f.vc().status(), AppStatus::locked);
        QVERIFY(!f.vc().isOpen());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f.cloud.builder);
        // Nothing can be written over the damaged file now.
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().upsertPassword(memo(QStringLiteral("x")))));
        QFile after(AppPaths::vaultFile());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    // Locking drops key and vault, takes the builders from both backups and deletes temporary
    // files such as a decrypted attachment.
    void lockForgetsEverythingAndNotifiesEvenWhenLocked()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        const QString tempFile = TempFiles::file(QStringLiteral("decrypted.pdf"));
        QFile temp(tempFile);
        QVERIFY(temp.open(QIODevice::WriteOnly));
        temp.close();

        QSignalSpy changed(&f.vc(), &VaultController::changed);
        f.vc().lock();
        QCOMPARE(f.vc().status(), AppStatus::locked);
        QVERIFY(!f.vc().isOpen());
        QVERIFY(f.vc().vault().passwords.isEmpty());
        QVERIFY(!f.cloud.builder);
        QVERIFY(!f.autoBackup.builder);
        QCOMPARE(f.autoBackup.detaches, 1);
        QVERIFY(!QFile::exists(tempFile));
        QCOMPARE(changed.count(), 1);

        // Locking again changes no state but still sends the signal, so a listener cannot rely on
        // the status having changed.
        f.vc().lock();
        QCOMPARE(f.vc().status(), AppStatus::locked);
        QCOMPARE(changed.count(), 2);
    }

    // exitApp ends the event loop, so it has to run inside one. The zero timer defers the call
    // until exec has started.
    void exitLocksThenEndsTheProcessWithCodeZero()
    {
        Fixture f;
        f.openNewVault();
        QTimer::singleShot(0, &f.vc(), [&f] { [[maybe_unused]] auto exiting = f.vc().exitApp(); });
        // Guards the run only when exitApp never ends the loop; the verdict is the exit code.
        QTimer guard;
        guard.setSingleShot(true);
        // The guard ends the loop with 99, which cannot be confused with the 0 expected from
        // exitApp.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(60000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(f.vc().status(), AppStatus::locked);
    }

    // The verifies flag plays the user's answer to the system prompt. Enabling needs a positive
    // answer and an open vault; unlocking needs a positive answer and a key stored earlier by
    // enabling.
    void unlockWithBiometric()
    {
        Fixture f;
        f.openNewVault();
        QVERIFY(!wait(f.vc().unlockWithBiometric(QStringLiteral("r")))); // not enabled yet

        f.verifier.verifies = false;
        QVERIFY(!wait(f.vc().enableBiometric(QStringLiteral("enable"))));
        QVERIFY(!f.vc().biometricEnabled());
        f.verifier.verifies = true;
        QVERIFY(wait(f.vc().enableBiometric(QStringLiteral("enable"))));
        QVERIFY(f.vc().biometricEnabled());

        f.vc().lock();
        // The verifier would agree here, yet enabling fails: a locked controller has no data key
        // to store.
        QVERIFY(!wait(f.vc().enableBiometric(QStringLiteral("locked"))));
        f.verifier.verifies = false;
        QVERIFY(!wait(f.vc().unlockWithBiometric(QStringLiteral("open"))));
        QCOMPARE(f.vc().status(), AppStatus::locked);
        f.verifier.verifies = true;
        QVERIFY(wait(f.vc().unlockWithBiometric(QStringLiteral("open"))));
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        // The reason given by the caller reaches the prompt unchanged.
        QCOMPARE(f.verifier.reasons.last(), QStringLiteral("open"));

        wait(f.vc().disableBiometric());
        QVERIFY(!f.vc().biometricEnabled());
        // Turning the feature off also removes the stored key. Clearing the flag alone would leave
        // a way to open the vault.
        QVERIFY(!f.secureStore.entries.contains(QStringLiteral("zevrin_dek")));
    }

    // A password change needs the present password and throws on a wrong one. It also has to hold
    // across a lock: afterwards the old password fails and the new one opens the vault. The hint
    // can be changed separately.
    void credentials()
    {
        Fixture f;
        f.openNewVault();
        QVERIFY(wait(f.vc().verifyMasterPassword(kPassword)));
        QVERIFY(!wait(f.vc().verifyMasterPassword(QStringLiteral("nope"))));
        QVERIFY_THROWS_EXCEPTION(DecryptionException,
                                 wait(f.vc().changeMasterPassword(QStringLiteral("nope"), QStringLiteral("n"))));
        wait(f.vc().changeMasterPassword(kPassword, QStringLiteral("new one")));
        wait(f.vc().updateHint(QStringLiteral("other")));
        f.vc().lock();
        QCOMPARE(wait(f.vc().unlockWithPassword(kPassword)).outcome, UnlockOutcome::wrongPassword);
        QVERIFY(wait(f.vc().unlockWithPassword(QStringLiteral("new one"))).opened());
        QCOMPARE(wait(f.vc().readHint()), QStringLiteral("other"));
        QVERIFY(wait(f.vc().biometricAvailable()));
    }

    // upsertPassword compares the new memo with the stored one and records the names of the fields
    // that differ. A first save has nothing to compare with, so its history stays empty.
    void upsertRecordsWhatChanged()
    {
        Fixture f;
        f.openNewVault();
        const QString kept = f.storeAttachment("kept");
        const QString dropped = f.storeAttachment("dropped");
        PasswordEntry stored = memo(QStringLiteral("site"));
        stored.attachments = {attachmentWithId(kept), attachmentWithId(dropped)};
        wait(f.vc().upsertPassword(stored));
        QCOMPARE(f.vc().vault().passwords.size(), 1);
        QVERIFY(f.vc().vault().passwords.first().history.isEmpty());

        // Moves the clock so that the time in the record can be told from the time of the first
        // save.
        f.clock.advanceSecs(60);
        wait(
            f.vc().upsertPassword(editedMemo(stored, [&](auto &c) { c.attachments = QList{attachmentWithId(kept)}; })));
        PasswordEntry now = *f.vc().passwordById(stored.id);
        QCOMPARE(now.history.size(), 1);
        QCOMPARE(now.history.first().fields, QStringList{QStringLiteral("attachments")});
        // An old password is recorded only when the password itself changed.
        QCOMPARE(now.history.first().oldPassword, std::nullopt);
        QCOMPARE(now.history.first().at.toDateTime(), f.clock.now());
        // A file no longer named by the memo is deleted with the save, while the one still named
        // stays.
        QVERIFY(!QFile::exists(f.vc().state().attachmentStore().fileFor(dropped)));
        QVERIFY(QFile::exists(f.vc().state().attachmentStore().fileFor(kept)));

        // Starts from the memo as stored, so the record of the first edit is carried along and the
        // new one is added at the end.
        wait(f.vc().upsertPassword(editedMemo(now, [](auto &c) { c.password = QStringLiteral("new"); })));
        now = *f.vc().passwordById(stored.id);
        QCOMPARE(now.history.last().fields, QStringList{QStringLiteral("password")});
        QCOMPARE(now.history.last().oldPassword, QStringLiteral("pw"));
        QCOMPARE(f.fileContent(), f.vc().vault());
    }

    // A memo that differs only in updatedAt gets no history record. It is still stored, written to
    // the file and announced to the cloud backup, so a caller can rely on what it passed being
    // there.
    void upsertWithoutChangesStillReplacesAndSaves()
    {
        Fixture f;
        f.openNewVault();
        const PasswordEntry stored = memo(QStringLiteral("site"));
        wait(f.vc().upsertPassword(stored));
        PasswordEntry same = stored;
        same.updatedAt = Timestamp::fromDateTime(f.clock.now().addDays(1));
        const int savesBefore = f.cloud.dataChanges;
        wait(f.vc().upsertPassword(same));
        const PasswordEntry now = *f.vc().passwordById(stored.id);
        QVERIFY(now.history.isEmpty());
        QCOMPARE(now.updatedAt, same.updatedAt);
        QCOMPARE(f.cloud.dataChanges, savesBefore + 1);
        QCOMPARE(f.fileContent().passwords.first(), same);
    }

    // The 25 changes produce 25 records with the old passwords pw, pw1 and so on to pw24. Keeping
    // the newest 20 drops the first five, pw to pw4, so the list starts at pw5.
    void historyKeepsTheNewestTwenty()
    {
        Fixture f;
        f.openNewVault();
        PasswordEntry entry = memo(QStringLiteral("site"));
        wait(f.vc().upsertPassword(entry));
        for (int i = 1; i <= 25; ++i) {
            // Each edit is based on the stored memo. Reusing the first one would hand in a memo
            // without the history gathered so far.
            entry = editedMemo(*f.vc().passwordById(entry.id),
                               [i](auto &c) { c.password = QStringLiteral("pw%1").arg(i); });
            wait(f.vc().upsertPassword(entry));
        }
        const PasswordEntry now = *f.vc().passwordById(entry.id);
        QCOMPARE(now.history.size(), 20);
        QCOMPARE(now.history.first().oldPassword, QStringLiteral("pw5"));
        QCOMPARE(now.history.last().oldPassword, QStringLiteral("pw24"));
    }

    // Archive entries share the history and the file clean-up with memos, but they have no
    // password to record. Saving one sends nothing to the reminders.
    void archivesRecordNoOldPassword()
    {
        Fixture f;
        f.openNewVault();
        const QString file = f.storeAttachment("scan");
        ArchiveEntry entry = ArchiveEntry::create(QStringLiteral("a"), QStringLiteral("d"), std::nullopt,
                                                  {attachmentWithId(file)}, Timestamp::now());
        wait(f.vc().upsertArchive(entry));
        wait(f.vc().upsertArchive(editedArchive(entry, [](auto &c) {
            c.title = QStringLiteral("b");
            c.attachments = QList<Attachment>{};
        })));
        const ArchiveEntry now = *f.vc().archiveById(entry.id);
        QCOMPARE(now.history.size(), 1);
        // The order of the names is checked too: title comes before attachments.
        QCOMPARE(now.history.first().fields, (QStringList{QStringLiteral("title"), QStringLiteral("attachments")}));
        QCOMPARE(now.history.first().oldPassword, std::nullopt);
        QVERIFY(!QFile::exists(f.vc().state().attachmentStore().fileFor(file)));
        QVERIFY(f.reminders.syncs.isEmpty());

        const QString second = f.storeAttachment("more");
        wait(f.vc().upsertArchive(
            editedArchive(now, [&](auto &c) { c.attachments = QList{attachmentWithId(second)}; })));
        // Deleting the entry also deletes the file added by the edit just before.
        wait(f.vc().deleteArchive(entry.id));
        QVERIFY(f.vc().archives().isEmpty());
        QVERIFY(!QFile::exists(f.vc().state().attachmentStore().fileFor(second)));
        QVERIFY(f.fileContent().archives.isEmpty());
    }

    // Memo, file and the copy on disk go together. The reminders then receive an empty list, which
    // clears whatever was planned for the deleted memo.
    void deletePasswordRemovesItsFiles()
    {
        Fixture f;
        f.openNewVault();
        const QString file = f.storeAttachment("photo");
        PasswordEntry entry = memo(QStringLiteral("site"));
        entry.attachments = {attachmentWithId(file)};
        wait(f.vc().upsertPassword(entry));
        wait(f.vc().deletePassword(entry.id));
        QVERIFY(f.vc().vault().passwords.isEmpty());
        QVERIFY(!QFile::exists(f.vc().state().attachmentStore().fileFor(file)));
        QVERIFY(f.fileContent().passwords.isEmpty());
        QVERIFY(f.reminders.syncs.last().isEmpty());
    }

    // Names are trimmed and compared without regard to case, so " wORK  " is taken once "Work"
    // exists. A blank name is refused too. addCategory reports a refusal as an empty result,
    // renameCategory as false.
    void categoryNames()
    {
        Fixture f;
        f.openNewVault();
        const auto work = wait(f.vc().addCategory(QStringLiteral("  Work ")));
        QVERIFY(work);
        QCOMPARE(work->name, QStringLiteral("Work"));
        QCOMPARE(wait(f.vc().addCategory(QStringLiteral(" wORK  "))), std::nullopt);
        QCOMPARE(wait(f.vc().addCategory(QStringLiteral("   "))), std::nullopt);
        const auto bank = wait(f.vc().addCategory(QStringLiteral("bank")));
        QVERIFY(bank);
        // A category may change the case of its own name, so the check for duplicates has to leave
        // out the category being renamed.
        QVERIFY(wait(f.vc().renameCategory(work->id, QStringLiteral("WORK"))));
        QCOMPARE(f.vc().categoryById(work->id)->name, QStringLiteral("WORK"));
        QVERIFY(!wait(f.vc().renameCategory(work->id, QStringLiteral("Bank"))));
        QVERIFY(!wait(f.vc().renameCategory(work->id, QStringLiteral(""))));
        // The name is free, but the id belongs to no category.
        QVERIFY(!wait(f.vc().renameCategory(newUuid(), QStringLiteral("new"))));
        QCOMPARE(f.vc().categoryById(std::nullopt), std::nullopt);
        QCOMPARE(f.fileContent().categories, f.vc().vault().categories);
    }

    // Names are sorted by their lower-case characters and not by the rules of a language. That
    // puts "apricot" between "Apple" and "banana", and "Äpfel" last, because the character ä comes
    // after the plain letters.
    void categoriesSortByLowerCasedName()
    {
        Fixture f;
        f.openNewVault();
        for (const char *name : {"banana", "Apple", "cherry", "Äpfel", "apricot"})
            QVERIFY(wait(f.vc().addCategory(QString::fromUtf8(name))));
        QStringList names;
        for (const MemoCategory &category : f.vc().categories())
            names << category.name;
        QCOMPARE(names, (QStringList{QStringLiteral("Apple"), QStringLiteral("apricot"), QStringLiteral("banana"),
                                     QStringLiteral("cherry"), QString::fromUtf8("Äpfel")}));
    }

    // A category can be deleted while it is in use. Memos and archives lose the reference and are
    // kept, and the change reaches the file in the same way.
    void deletingACategoryLeavesEntriesUncategorised()
    {
        Fixture f;
        f.openNewVault();
        const auto category = wait(f.vc().addCategory(QStringLiteral("Work")));
        PasswordEntry entry = memo(QStringLiteral("site"));
        entry.categoryId = category->id;
        wait(f.vc().upsertPassword(entry));
        wait(f.vc().upsertArchive(ArchiveEntry::create(QStringLiteral("a"), {}, category->id, {}, Timestamp::now())));
        wait(f.vc().deleteCategory(category->id));
        QVERIFY(f.vc().categories().isEmpty());
        QCOMPARE(f.vc().vault().passwords.size(), 1);
        QCOMPARE(f.vc().vault().passwords.first().categoryId, std::nullopt);
        QCOMPARE(f.vc().vault().archives.first().categoryId, std::nullopt);
        QCOMPARE(f.fileContent(), f.vc().vault());
    }

    // An import does not merge by id. The memo already stored is added a second time, so one memo
    // plus two imported ones makes three. The returned number counts what was added, and an empty
    // list gives 0.
    void importAppendsAsGiven()
    {
        Fixture f;
        f.openNewVault();
        QCOMPARE(wait(f.vc().importPasswords({})), 0);
        const PasswordEntry entry = memo(QStringLiteral("site"));
        wait(f.vc().upsertPassword(entry));
        QCOMPARE(wait(f.vc().importPasswords({entry, memo(QStringLiteral("other"))})), 2);
        QCOMPARE(f.vc().vault().passwords.size(), 3);
        QCOMPARE(f.vc().vault().passwords.at(1), entry);
        QCOMPARE(f.fileContent().passwords.size(), 3);
        QCOMPARE(f.reminders.syncs.last().size(), 3);
    }

    // The rule lives inside the vault, so it is written to the same encrypted file as the memos.
    void passwordRuleIsSaved()
    {
        Fixture f;
        f.openNewVault();
        PasswordRule rule;
        rule.base = QStringLiteral("base");
        rule.minLength = 12;
        wait(f.vc().savePasswordRule(rule));
        QCOMPARE(f.vc().vault().passwordRule, rule);
        QCOMPARE(f.fileContent().passwordRule, rule);
    }

    // Covers the lists made from the vault for display. A memo with an event date leaves the memo
    // list and appears in the schedule instead.
    void views()
    {
        Fixture f;
        f.openNewVault();
        PasswordEntry plain = memo(QStringLiteral("plain"));
        // No file exists behind this id. The views do not need one, and deleting the memo later
        // copes without it.
        plain.attachments = {attachmentWithId(QStringLiteral("m1"))};
        PasswordEntry later = memo(QStringLiteral("later"));
        later.eventDate = EventDate(12, 24, std::nullopt, EventKind::birthday);
        PasswordEntry sooner = memo(QStringLiteral("sooner"));
        sooner.eventDate = EventDate(3, 2, 2025, EventKind::expiry);
        ArchiveEntry archive = ArchiveEntry::create(QStringLiteral("doc"), {}, std::nullopt,
                                                    {attachmentWithId(QStringLiteral("a1"))}, Timestamp::now());
        wait(f.vc().importPasswords({plain, later, sooner}));
        wait(f.vc().upsertArchive(archive));

        const auto memos = f.vc().memosForList();
        QCOMPARE(memos.size(), 1);
        QCOMPARE(memos.first().id, plain.id);

        // The schedule is ordered by date, not by position in the vault: sooner was imported last
        // and comes first. Both dates carry the fixed time 09:00, and the birthday without a year
        // falls on its next 24 December, seen from the test clock.
        const auto schedule = f.vc().scheduleItems();
        QCOMPARE(schedule.size(), 2);
        QCOMPARE(schedule.at(0).id, sooner.id);
        QCOMPARE(schedule.at(0).date, QDateTime(QDate(2025, 3, 2), QTime(9, 0)));
        QCOMPARE(schedule.at(0).kind, EventKind::expiry);
        QCOMPARE(schedule.at(1).id, later.id);
        QCOMPARE(schedule.at(1).date, QDateTime(QDate(2025, 12, 24), QTime(9, 0)));
        QVERIFY(!schedule.at(1).isLunar);

        // Attachments of memos come before those of archives.
        const auto attachments = f.vc().allAttachments();
        QCOMPARE(attachments.size(), 2);
        QCOMPARE(attachments.at(0).id, QStringLiteral("m1"));
        QCOMPARE(attachments.at(1).id, QStringLiteral("a1"));

        // A handed-out list is a snapshot.
        wait(f.vc().deletePassword(plain.id));
        QCOMPARE(memos.size(), 1);
        QCOMPARE(f.vc().passwordById(plain.id), std::nullopt);
    }

    // An unknown id is an ordinary empty result. A locked vault is an error instead, as there is
    // no key to read with.
    void attachmentsReadBackUnderTheDataKey()
    {
        Fixture f;
        f.openNewVault();
        const QString id = f.storeAttachment("bytes");
        QCOMPARE(wait(f.vc().loadAttachment(id)), QByteArray("bytes"));
        QCOMPARE(wait(f.vc().loadAttachment(newUuid())), std::nullopt);
        f.vc().lock();
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().loadAttachment(id)));
    }

    // Three changes are started before one is waited for. If each worked on its own copy of the
    // vault, the last to finish would wipe out the others; they have to take turns.
    void changesStartedTogetherAllLand()
    {
        Fixture f;
        f.openNewVault();
        const PasswordEntry a = memo(QStringLiteral("a"));
        const PasswordEntry b = memo(QStringLiteral("b"));
        auto first = f.vc().upsertPassword(a);
        auto second = f.vc().upsertPassword(b);
        auto third = f.vc().addCategory(QStringLiteral("c"));
        wait(std::move(first));
        wait(std::move(second));
        QVERIFY(wait(std::move(third)));
        QCOMPARE(f.vc().vault().passwords.size(), 2);
        QCOMPARE(f.fileContent(), f.vc().vault());
        // The temporary file has been renamed or removed by the time the last change is done.
        QVERIFY(!QFile::exists(AppPaths::vaultFile() + QStringLiteral(".tmp")));
    }

    // The changes are under way when the lock comes. They must still reach the file, because the
    // user has been shown them as accepted and the copy in memory is gone.
    void changesSavedJustBeforeLockingReachTheFile()
    {
        Fixture f;
        f.openNewVault();
        auto first = f.vc().upsertPassword(memo(QStringLiteral("a")));
        auto second = f.vc().upsertPassword(memo(QStringLiteral("b")));
        f.vc().lock();
        wait(std::move(first));
        wait(std::move(second));
        QVERIFY(wait(f.vc().unlockWithPassword(kPassword)).opened());
        QCOMPARE(f.vc().vault().passwords.size(), 2);
    }

    // An unlock reads the vault file early on another thread, before it gets its turn. What it
    // read is stale if something else writes the file in between, so it has to check and read
    // again.
    void anActionBetweenTheReadAheadAndTheOpenMakesTheUnlockReadTheFileAgain()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("before"))));
        // Copied before the lock, because the state gives up its key and the test still has to
        // write a vault that the unlock can decrypt.
        const SecretKey dataKey = f.vc().state().requireKey();
        f.vc().lock();

        auto unlocking = f.vc().unlockWithPassword(kPassword);
        // The file has been read ahead and the key derived; the unlock waits for the event loop.
        QThreadPool::globalInstance()->waitForDone();
        // Before it goes on, an action takes its turn and writes the vault file (as a restore would).
        Vault written;
        written.passwords.append(memo(QStringLiteral("written meanwhile")));
        // Takes the same lock as the controller's own actions, so the write happens in an orderly
        // turn before the waiting unlock.
        wait(f.vc().state().operationLock.run<void>([&]() -> QCoro::Task<void> {
            VaultStore(CryptoService::instance()).save(written, dataKey);
            co_return;
        }));

        QVERIFY(wait(std::move(unlocking)).opened());
        // One memo with the new title shows that the second reading was used. The early reading
        // would have shown "before".
        QCOMPARE(f.vc().vault().passwords.size(), 1);
        QCOMPARE(f.vc().vault().passwords.first().title, QStringLiteral("written meanwhile"));
    }

    // Reminders are an extra: when they fail, the save must still stand in memory and on disk, and
    // be announced once. The same holds for an unlock, which also goes on to the cloud upload.
    void failingRemindersNeverChangeTheVault()
    {
        Fixture f;
        f.openNewVault();
        f.reminders.failSync = true;
        PasswordEntry entry = memo(QStringLiteral("birthday"));
        entry.eventDate = EventDate(2, 30, std::nullopt, EventKind::birthday, CalendarType::lunar);
        QSignalSpy changed(&f.vc(), &VaultController::changed);
        wait(f.vc().upsertPassword(entry));
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        QCOMPARE(f.vc().vault().passwords.size(), 1);
        QCOMPARE(f.fileContent(), f.vc().vault());
        QCOMPARE(changed.count(), 1);

        f.vc().lock();
        QVERIFY(wait(f.vc().unlockWithPassword(kPassword)).opened());
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        QCOMPARE(f.vc().vault().passwords.size(), 1);
        QCOMPARE(f.cloud.uploads, 1);
    }

    // A reminder service that cannot start must not keep the program at the splash screen.
    void failingReminderStartStillReachesTheUnlockScreen()
    {
        Fixture f;
        f.reminders.failInit = true;
        wait(f.vc().bootstrap());
        QCOMPARE(f.vc().status(), AppStatus::needsSetup);
    }

    // Without a key a change could not be written. It is refused by an exception, so it does not
    // vanish silently.
    void changesWhileLockedAreRefused()
    {
        Fixture f;
        f.openNewVault();
        f.vc().lock();
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().upsertPassword(memo(QStringLiteral("x")))));
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().addCategory(QStringLiteral("x"))));
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().importPasswords({memo(QStringLiteral("y"))})));
        QVERIFY(f.vc().vault().passwords.isEmpty());
    }

    // The reset has to get to its end even if removing credentials, clearing preferences and
    // updating reminders go wrong. The files are deleted, the state is needsSetup, and biometric
    // unlock is off although its entry could not be removed.
    void factoryResetEndsInSetupEvenWhenStepsFail()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().enableBiometric(QStringLiteral("r")));
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        f.preferences.setBool(QStringLiteral("zevrin_memo_grid"), true);
        // Kept from before the reset, so the later checks look at the folder the old vault was in.
        const QString root = AppPaths::root();
        f.secureStore.failures.remove = true;
        f.preferences.failWrites = true;
        f.reminders.failSync = true;

        QSignalSpy changed(&f.vc(), &VaultController::changed);
        wait(f.vc().factoryReset());
        QCOMPARE(f.vc().status(), AppStatus::needsSetup);
        QVERIFY(!f.vc().isOpen());
        QVERIFY(!f.vc().biometricEnabled());
        QVERIFY(f.vc().vault().passwords.isEmpty());
        QVERIFY(!QFile::exists(root + QStringLiteral("/vault.enc")));
        QVERIFY(!QFile::exists(root + QStringLiteral("/keyfile.json")));
        QCOMPARE(f.autoBackup.resets, 1);
        QVERIFY(!f.cloud.builder);
        QVERIFY(f.reminders.syncs.last().isEmpty());
        QCOMPARE(changed.count(), 1);

        // A fresh set-up works in the recreated data folder.
        f.secureStore.failures.remove = false;
        f.preferences.failWrites = false;
        wait(f.vc().setupMasterPassword(QStringLiteral("again"), {}));
        QCOMPARE(f.vc().status(), AppStatus::unlocked);
        QVERIFY(f.vc().vault().passwords.isEmpty());
    }

    // The two stores are emptied completely, including the cloud entries whose names do not start
    // with zevrin.
    void factoryResetClearsStoresAndLeavesTheUsersFolders()
    {
        Fixture f;
        f.openNewVault();
        f.secureStore.entries.insert(QStringLiteral("cloud_backup_passphrase"), QStringLiteral("p"));
        f.preferences.setBool(QStringLiteral("cloud_enabled"), true);
        // The desktop program never makes this folder: on the desktop it is the user's own (a bulk
        // export target, say), and the erase leaves it with everything in it.
        QDir(f.home.path()).mkpath(QStringLiteral("Documents/ZevrinExports/sub"));
        QFile exported(f.home.path() + QStringLiteral("/Documents/ZevrinExports/sub/scan.pdf"));
        QVERIFY(exported.open(QIODevice::WriteOnly));
        exported.write("%PDF-1.4 the user's file");
        exported.close();
        wait(f.vc().factoryReset());
        QVERIFY(f.secureStore.entries.isEmpty());
        QVERIFY(f.preferences.values.isEmpty());
        QVERIFY(QFile::exists(exported.fileName()));
        QCOMPARE(f.vc().status(), AppStatus::needsSetup);
    }

    // The first column names what is done to the files before the unlock; an empty text leaves
    // them alone. Only the wrong password counts as a failure, because in the damaged cases the
    // user typed the right one.
    void unlockTellsWhatHappened_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("password");
        QTest::addColumn<UnlockOutcome>("outcome");
        QTest::addColumn<int>("failuresCounted");
        QTest::newRow("right password") << QString() << kPassword << UnlockOutcome::opened << 0;
        QTest::newRow("wrong password") << QString() << QStringLiteral("wrong") << UnlockOutcome::wrongPassword << 1;
        QTest::newRow("key file missing")
            << QStringLiteral("remove keyfile") << kPassword << UnlockOutcome::keyFileMissing << 0;
        QTest::newRow("key file not JSON")
            << QStringLiteral("garble keyfile") << kPassword << UnlockOutcome::keyFileDamaged << 0;
        QTest::newRow("key file without salt")
            << QStringLiteral("strip keyfile") << kPassword << UnlockOutcome::keyFileDamaged << 0;
        QTest::newRow("vault file damaged")
            << QStringLiteral("garble vault") << kPassword << UnlockOutcome::vaultDamaged << 0;
    }

    void unlockTellsWhatHappened()
    {
        QFETCH(QString, damage);
        QFETCH(QString, password);
        QFETCH(UnlockOutcome, outcome);
        QFETCH(int, failuresCounted);
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        f.vc().lock();
        // Truncating matters: a shorter text written over a longer file would leave the old ending
        // in place.
        const auto overwrite = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
        // The garbled key file breaks off in the middle and is not valid JSON. The stripped one is
        // valid JSON but lacks fields needed to derive the key. Both have to end as
        // keyFileDamaged.
        if (damage == u"remove keyfile")
            QVERIFY(QFile::remove(AppPaths::keyfile()));
        else if (damage == u"garble keyfile")
            overwrite(AppPaths::keyfile(), "{\"version\":2,\"kdf\":");
        else if (damage == u"strip keyfile")
            overwrite(AppPaths::keyfile(), "{\"version\":2,\"wrappedKey\":\"AAAA\",\"hint\":\"\"}");
        else if (damage == u"garble vault")
            overwrite(AppPaths::vaultFile(), QByteArray(64, 'x'));

        const UnlockResult result = wait(f.vc().unlockWithPassword(password));
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(f.throttle.failures(), failuresCounted);
        QCOMPARE(f.vc().status(), outcome == UnlockOutcome::opened ? AppStatus::unlocked : AppStatus::locked);
        QCOMPARE(f.vc().isOpen(), outcome == UnlockOutcome::opened);
        // For damaged files the outcome alone does not say what is wrong, so a detail text is
        // required.
        if (outcome == UnlockOutcome::keyFileDamaged || outcome == UnlockOutcome::vaultDamaged)
            QVERIFY(!result.detail.isEmpty());
    }

    // Four failures bring no wait, and the fifth asks for ten seconds. The throttle is checked
    // before the password, so an attempt during the wait neither opens the vault nor adds a
    // failure.
    void wrongPasswordsMakeTheUserWaitAndOnlyThemCount()
    {
        Fixture f;
        f.openNewVault();
        f.vc().lock();
        for (int i = 1; i <= 4; ++i) {
            const UnlockResult result = wait(f.vc().unlockWithPassword(QStringLiteral("wrong")));
            QCOMPARE(result.outcome, UnlockOutcome::wrongPassword);
            QCOMPARE(result.retryAfter, std::nullopt);
        }
        const UnlockResult fifth = wait(f.vc().unlockWithPassword(QStringLiteral("wrong")));
        QCOMPARE(fifth.retryAfter, std::chrono::milliseconds(10000));

        // While the wait runs even the right password is refused without being tried.
        f.clock.advanceSecs(9);
        const UnlockResult early = wait(f.vc().unlockWithPassword(kPassword));
        QCOMPARE(early.outcome, UnlockOutcome::throttled);
        // After nine of the ten seconds, 1000 ms remain. The result carries this rest, not the
        // full length of the wait.
        QCOMPARE(early.retryAfter, std::chrono::milliseconds(1000));
        QCOMPARE(f.throttle.failures(), 5);
        QVERIFY(!f.vc().isOpen());

        // The wait ends exactly at ten seconds, and the successful unlock clears the count.
        f.clock.advanceSecs(1);
        QVERIFY(wait(f.vc().unlockWithPassword(kPassword)).opened());
        QCOMPARE(f.throttle.failures(), 0);
    }

    // A lock empties the vault in memory. If the save then sent reminders from that empty vault,
    // the planned birthday would be cancelled until the next unlock.
    void lockingDuringASaveLeavesTheRemindersAsTheyAre()
    {
        Fixture f;
        f.openNewVault();
        PasswordEntry birthday = memo(QStringLiteral("birthday"));
        birthday.eventDate = EventDate(5, 1, std::nullopt, EventKind::birthday);
        wait(f.vc().upsertPassword(birthday));
        // Leaves only what is sent from here on. Sending nothing is fine too, as the loop then has
        // nothing to check.
        f.reminders.syncs.clear();

        auto saving = f.vc().upsertPassword(memo(QStringLiteral("other")));
        f.vc().lock();
        wait(std::move(saving));
        for (const auto &sync : std::as_const(f.reminders.syncs))
            QVERIFY2(!sync.isEmpty(), "a lock emptied the scheduled reminders");
    }

    // The gate stops the unlock inside its reminder step, when the vault is already loaded. After
    // the lock, the rest of the unlock must notice that it has been overtaken. Otherwise it would
    // give the backups a builder for a vault that is closed.
    void lockingWhileTheVaultOpensInstallsNoBackupBuilder()
    {
        Fixture f;
        f.openNewVault();
        f.vc().lock();
        f.reminders.gate.closed = true;
        auto opening = f.vc().unlockWithPassword(kPassword);
        // Waits until the unlock has really reached the gate, so the lock falls at the intended
        // point. The long limit leaves room for deriving the key on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(f.reminders.gate.holding(), 60000);
        f.vc().lock();
        f.reminders.gate.release();
        const UnlockResult result = wait(std::move(opening));
        QCOMPARE(result.outcome, UnlockOutcome::interrupted);
        QCOMPARE(f.vc().status(), AppStatus::locked);
        QVERIFY(!f.cloud.builder);
        QVERIFY(!f.autoBackup.builder);
        QCOMPARE(f.cloud.uploads, 0);
        QCOMPARE(f.autoBackup.checks, 0);
    }

    // The vault in memory may change only after the file has been written. Otherwise the user
    // would see a memo that is not saved, and the next change would write it after all.
    void aFailedWriteChangesNothingInMemory()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("saved"))));
        const Vault before = f.vc().vault();
        QSignalSpy changed(&f.vc(), &VaultController::changed);
        // A folder where the temporary file should go makes the write fail, even for root.
        QVERIFY(QDir().mkpath(AppPaths::vaultFile() + QStringLiteral(".tmp")));
        QVERIFY_THROWS_EXCEPTION(std::exception, wait(f.vc().upsertPassword(memo(QStringLiteral("lost")))));
        QCOMPARE(f.vc().vault(), before);
        QCOMPARE(changed.count(), 0);

        // The next change writes only itself: the failed one is not carried along.
        QVERIFY(QDir(AppPaths::vaultFile() + QStringLiteral(".tmp")).removeRecursively());
        QVERIFY(wait(f.vc().addCategory(QStringLiteral("next"))));
        // Only "saved" is in the file, so the category was added to the old vault and not to one
        // that contained "lost".
        QCOMPARE(f.fileContent().passwords.size(), 1);
        f.vc().lock();
        QVERIFY(wait(f.vc().unlockWithPassword(kPassword)).opened());
        QCOMPARE(f.vc().vault().passwords.size(), 1);
    }

    // The reset is held inside its reminder step while a change arrives. The change has to be
    // refused at once: accepted, it could write a vault file after the erase.
    void aChangeDuringFactoryResetIsRefusedAndWritesNothing()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        f.reminders.gate.closed = true;
        auto resetting = f.vc().factoryReset();
        QTRY_VERIFY_WITH_TIMEOUT(f.reminders.gate.holding(), 60000);
        QVERIFY_THROWS_EXCEPTION(StateError, wait(f.vc().upsertPassword(memo(QStringLiteral("late")))));
        f.reminders.gate.release();
        wait(std::move(resetting));
        QCOMPARE(f.vc().status(), AppStatus::needsSetup);
        QVERIFY(!QFile::exists(AppPaths::vaultFile()));
        wait(f.vc().setupMasterPassword(QStringLiteral("again"), {}));
        QVERIFY(f.vc().vault().passwords.isEmpty());
    }

    // A vault without its key file makes a new start look like a first one. A set-up would create
    // a new data key and put an empty vault over the old file, so it stops with
    // LeftoverVaultError. Neither file may be touched, as the user may still have a copy of the
    // key file.
    void setupOverALeftoverVaultFileWritesNothing()
    {
        Fixture f;
        f.openNewVault();
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        f.vc().lock();
        QVERIFY(QFile::remove(AppPaths::keyfile()));
        const QByteArray vaultBytes = [] {
            QFile file(AppPaths::vaultFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        auto restarted = f.makeController();
        wait(restarted->bootstrap());
        QCOMPARE(restarted->status(), AppStatus::needsSetup);
        QVERIFY_THROWS_EXCEPTION(LeftoverVaultError, wait(restarted->setupMasterPassword(kPassword, {})));
        QVERIFY(!QFile::exists(AppPaths::keyfile()));
        QCOMPARE(restarted->status(), AppStatus::needsSetup);
        QFile file(AppPaths::vaultFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), vaultBytes);
    }

    // The biometric unlock answers with true or false, so a damaged vault and a secure store that
    // cannot be read both have to end as false and not as an exception.
    void biometricUnlockOfADamagedVaultIsFalse()
    {
        Fixture f;
        f.openNewVault();
        QVERIFY(wait(f.vc().enableBiometric(QStringLiteral("enable"))));
        wait(f.vc().upsertPassword(memo(QStringLiteral("site"))));
        f.vc().lock();
        QFile file(AppPaths::vaultFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(64, 'x'));
        file.close();
        // The stored key is right, but the vault file it should open does not decrypt.
        QCOMPARE(wait(f.vc().unlockWithBiometric(QStringLiteral("open"))), false);
        QVERIFY(!f.vc().isOpen());
        f.secureStore.failures.read = true;
        QCOMPARE(wait(f.vc().unlockWithBiometric(QStringLiteral("open"))), false);
        QCOMPARE(f.vc().status(), AppStatus::locked);
    }

    // Here the lock comes directly after the start, before the unlock has got anywhere. The
    // outcome must be interrupted: counted as a wrong password, it would push the user towards a
    // wait.
    void aLockWhileTheVaultOpensIsNoFailedAttempt()
    {
        Fixture f;
        f.openNewVault();
        f.vc().lock();
        auto opening = f.vc().unlockWithPassword(kPassword);
        f.vc().lock();
        const UnlockResult result = wait(std::move(opening));
        QCOMPARE(result.outcome, UnlockOutcome::interrupted);
        QCOMPARE(f.throttle.failures(), 0);
        QCOMPARE(f.vc().status(), AppStatus::locked);
        QVERIFY(!f.vc().isOpen());
    }

    // One signal per change, so a view is not rebuilt several times for a single action. Deleting
    // a category is one change too, although it may touch many entries.
    void eachChangeAnnouncesOnce()
    {
        Fixture f;
        f.openNewVault();
        QSignalSpy changed(&f.vc(), &VaultController::changed);
        const auto category = wait(f.vc().addCategory(QStringLiteral("Work")));
        QCOMPARE(changed.count(), 1);
        QVERIFY(wait(f.vc().renameCategory(category->id, QStringLiteral("Job"))));
        QCOMPARE(changed.count(), 2);
        wait(f.vc().savePasswordRule(PasswordRule{}));
        QCOMPARE(changed.count(), 3);
        wait(f.vc().deleteCategory(category->id));
        QCOMPARE(changed.count(), 4);
    }

    // An editor's save through the transaction: new files stored in the same step as the memo.
    static QCoro::Task<ChangeOutcome> saveMemo(VaultController &vc, ChangeBasis basis, QList<NewAttachmentFile> files,
                                               QString title, QList<Attachment> kept = {})
    {
        // Copied first, because basis is moved into the call below while the lambda still needs
        // the id.
        const QString id = basis.id;
        auto saving =
            vc.saveMemo(std::move(basis), std::move(files),
                        [id, title, kept](const std::optional<PasswordEntry> &stored, const QList<Attachment> &added) {
                            // Starts from the stored memo where there is one, so fields the editor
                            // does not touch survive. The global function needs its :: because the
                            // local variable has the same name.
                            PasswordEntry memo = stored ? *stored : ::memo(title);
                            // A memo made by create has an id of its own. It must carry the id of
                            // the basis, or a retry could not be recognised as the same record.
                            memo.id = id;
                            memo.title = title;
                            memo.attachments = kept + added;
                            return memo;
                        });
        co_return co_await std::move(saving);
    }

    // QDir returns the names sorted, so two lists can be compared directly.
    static QStringList attachmentFiles() { return QDir(AppPaths::attachmentsDir()).entryList(QDir::Files); }

    // Files and vault have to stay in step when a write fails. A new file may stay only if the
    // vault names it, and a dropped one may go only after the vault has stopped naming it.
    void aFailedSaveKeepsEveryFileTheVaultNamesAndARetryMakesOneMemo()
    {
        Fixture f;
        f.openNewVault();
        const auto [kept, dropped, stored] = saveMemoWithTwoFiles(f);
        const Vault before = f.vc().vault();
        const QStringList filesBefore = attachmentFiles();

        // The edit drops one file and adds one; the write fails.
        const NewAttachmentFile added{
            .bytes = "new", .fileName = QStringLiteral("n.pdf"), .ext = QStringLiteral("pdf")};
        QVERIFY(QDir().mkpath(AppPaths::vaultFile() + QStringLiteral(".tmp")));
        // Records which version of the memo the edit was made from. The failed save leaves that
        // version in place, so the same basis is still good for the last save of this test.
        const ChangeBasis edit = ChangeBasis::asRead(ChangeBasis::Record::memo, stored.id, stored.updatedAt);
        QVERIFY_THROWS_EXCEPTION(
            std::exception, wait(saveMemo(f.vc(), edit, {added}, QStringLiteral("edited"), {attachmentWithId(kept)})));
        QCOMPARE(f.vc().vault(), before);
        QCOMPARE(attachmentFiles(), filesBefore); // the dropped file stays, the new one is gone again

        // A new memo whose first save failed is saved once by the retry.
        const QString newId = newUuid();
        // Used for the first try and for the retry. As the failed save stored nothing under this
        // id, the record still counts as new the second time.
        const ChangeBasis fresh = ChangeBasis::newRecord(ChangeBasis::Record::memo, newId);
        QVERIFY_THROWS_EXCEPTION(std::exception, wait(saveMemo(f.vc(), fresh, {added}, QStringLiteral("new"))));
        QVERIFY(QDir(AppPaths::vaultFile() + QStringLiteral(".tmp")).removeRecursively());
        QCOMPARE(wait(saveMemo(f.vc(), fresh, {added}, QStringLiteral("new"))), ChangeOutcome::saved);
        // The memo with files and the new one. A third would mean that the failed save had left
        // one behind.
        QCOMPARE(f.vc().vault().passwords.size(), 2);
        const PasswordEntry made = *f.vc().passwordById(newId);
        QCOMPARE(made.attachments.size(), 1);
        QCOMPARE(wait(f.vc().loadAttachment(made.attachments.first().id)), QByteArray("new"));
        QCOMPARE(f.fileContent(), f.vc().vault());

        // Once the edit is written, the dropped file goes, after the vault stopped naming it.
        QCOMPARE(wait(saveMemo(f.vc(), edit, {}, QStringLiteral("edited"), {attachmentWithId(kept)})),
                 ChangeOutcome::saved);
        QVERIFY(!QFile::exists(f.vc().state().attachmentStore().fileFor(dropped)));
        QVERIFY(QFile::exists(f.vc().state().attachmentStore().fileFor(kept)));
    }

    // Each step of writing the vault file failing in turn, through the controller: the open vault
    // stays as it was, and after a lock and an unlock every attachment the vault names is there.
    void aFailedStepOfTheVaultWriteLosesNothing_data()
    {
        QTest::addColumn<int>("step");
        // Tells which vault file is on disk after the failure: before the rename takes effect it
        // is the old one, after it the new one.
        QTest::addColumn<bool>("newFileInPlace");
        QTest::newRow("the disk fills up") << int(FailingVaultWrite::Step::write) << false;
        QTest::newRow("the flush fails") << int(FailingVaultWrite::Step::syncFile) << false;
        QTest::newRow("the rename fails") << int(FailingVaultWrite::Step::rename) << false;
        QTest::newRow("the folder flush fails") << int(FailingVaultWrite::Step::syncDirectory) << true;
    }
    void aFailedStepOfTheVaultWriteLosesNothing()
    {
        QFETCH(int, step);
        QFETCH(bool, newFileInPlace);
        // Declared before the fixture so that it is destroyed after the controller, which holds a
        // pointer to it.
        FailingVaultWrite files;
        Fixture f;
        f.files = &files;
        // The controller made with the fixture uses the ordinary file operations, so a new one is
        // built after files has been set.
        f.controller = f.makeController();
        f.openNewVault();
        const auto [kept, dropped, stored] = saveMemoWithTwoFiles(f);
        const Vault before = f.vc().vault();
        const QStringList filesBefore = attachmentFiles();

        // Armed only now, so that the set-up and the first memo are written without trouble.
        files.failing = FailingVaultWrite::Step(step);
        const NewAttachmentFile added{
            .bytes = "new", .fileName = QStringLiteral("n.pdf"), .ext = QStringLiteral("pdf")};
        const ChangeBasis edit = ChangeBasis::asRead(ChangeBasis::Record::memo, stored.id, stored.updatedAt);
        QVERIFY_THROWS_EXCEPTION(
            std::exception, wait(saveMemo(f.vc(), edit, {added}, QStringLiteral("edited"), {attachmentWithId(kept)})));
        // Switched off again, so that the checks and the unlock below run on working file
        // operations.
        files.failing = FailingVaultWrite::Step::none;
        // Memory stays at the old state in every row, also when the new file is already in place,
        // because the save was reported as failed.
        QCOMPARE(f.vc().vault(), before);
        const Vault onDisk = f.fileContent();
        if (newFileInPlace) {
            // Written but not known to be durable: the file may be the new one, so what it names stays.
            QCOMPARE(onDisk.passwords.first().title, QStringLiteral("edited"));
            // The two old files and the added one are there. Nothing is cleaned up, since either
            // version of the vault file may turn out to be the one that survives.
            QCOMPARE(attachmentFiles().size(), filesBefore.size() + 1);
        } else {
            QCOMPARE(onDisk, before);
            QCOMPARE(attachmentFiles(), filesBefore);
        }
        QVERIFY(!QFile::exists(AppPaths::vaultFile() + QStringLiteral(".tmp")));

        // Loads whichever version is on disk, so the check below covers the files that version
        // names.
        f.vc().lock();
        QVERIFY(wait(f.vc().unlockWithPassword(kPassword)).opened());
        for (const PasswordEntry &entry : f.vc().vault().passwords) {
            for (const Attachment &attachment : entry.attachments)
                QVERIFY2(QFile::exists(f.vc().attachmentStore().fileFor(attachment.id)), qPrintable(attachment.id));
        }
    }

    // The basis holds the time stamp of the memo as the editor read it. When the stored memo has
    // another one, or is gone, the save is refused with an outcome that tells the two cases apart.
    // It neither overwrites the other change nor brings back the deleted memo.
    void aChangeBasedOnAnOldReadingIsRefused()
    {
        Fixture f;
        f.openNewVault();
        const PasswordEntry stored = memo(QStringLiteral("site"));
        wait(f.vc().upsertPassword(stored));
        const ChangeBasis read = ChangeBasis::asRead(ChangeBasis::Record::memo, stored.id, stored.updatedAt);
        f.clock.advanceSecs(60);
        wait(f.vc().upsertPassword(editedMemo(stored, [](auto &c) { c.title = QStringLiteral("elsewhere"); })));
        const Vault before = f.vc().vault();
        const NewAttachmentFile file{.bytes = "x", .fileName = QStringLiteral("x.pdf"), .ext = QStringLiteral("pdf")};

        QCOMPARE(wait(saveMemo(f.vc(), read, {file}, QStringLiteral("mine"))), ChangeOutcome::changedElsewhere);
        QCOMPARE(f.vc().vault(), before);
        wait(f.vc().deletePassword(stored.id));
        QCOMPARE(wait(saveMemo(f.vc(), read, {file}, QStringLiteral("mine"))), ChangeOutcome::deletedMeanwhile);
        QVERIFY(f.vc().vault().passwords.isEmpty());
        // The file handed in with the refused saves has not been left behind.
        QVERIFY(attachmentFiles().isEmpty());
    }

    // An editor can hold the id of a category that has since been deleted. The save drops such a
    // reference, as no category would match it.
    void aCategoryDeletedMeanwhileIsNotWrittenBack()
    {
        Fixture f;
        f.openNewVault();
        const auto category = wait(f.vc().addCategory(QStringLiteral("Work")));
        PasswordEntry stored = memo(QStringLiteral("site"));
        stored.categoryId = category->id;
        wait(f.vc().upsertPassword(stored));
        const PasswordEntry read = *f.vc().passwordById(stored.id);
        wait(f.vc().deleteCategory(category->id));

        // The editor still holds the category it showed when it opened.
        auto saving = f.vc().saveMemo(ChangeBasis::asRead(ChangeBasis::Record::memo, read.id, read.updatedAt), {},
                                      [&](const std::optional<PasswordEntry> &now, const QList<Attachment> &) {
                                          PasswordEntry memo = *now;
                                          memo.title = QStringLiteral("edited");
                                          memo.categoryId = read.categoryId;
                                          return memo;
                                      });
        // Saved and not changedElsewhere: deleting the category took it off the memo without
        // making the earlier reading out of date.
        QCOMPARE(wait(std::move(saving)), ChangeOutcome::saved);
        QCOMPARE(f.vc().passwordById(stored.id)->categoryId, std::nullopt);
        QVERIFY(f.vc().categories().isEmpty());
        QCOMPARE(f.fileContent(), f.vc().vault());
    }

    // Trims the list in place from the front, where the oldest records are. The records are
    // numbered by their microsecond from 0 to 22, so cutting 23 to 20 removes 0, 1 and 2 and
    // leaves 3 as the first.
    void trimHistoryKeepsTheNewest()
    {
        QList<EditRecord> history;
        for (int i = 0; i < 23; ++i)
            history.append(
                EditRecord{.at = Timestamp::fromLocal(QDate(2025, 1, 1), i), .fields = {}, .oldPassword = {}});
        VaultEditing::trimHistory(history);
        QCOMPARE(history.size(), 20);
        QCOMPARE(history.first().at.microsecondOfDay(), 3);
        // A list below the limit is left as it is.
        QList<EditRecord> few = history.mid(0, 5);
        VaultEditing::trimHistory(few);
        QCOMPARE(few.size(), 5);
    }
};

QTEST_GUILESS_MAIN(TestVaultController)
#include "test_vault_controller.moc"
