// A restore killed (SIGKILL) after each of its durable steps leaves either the old vault or the
// restored one, each with every attachment it refers to, readable with the master password.
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/util/clock.h"
#include "state/state_test_support.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/inspectable_controller.h"
#include "support/wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zevrin;
using namespace zevrin::testing;

namespace {

const QString kMaster = QStringLiteral("Master1!pw");
const QString kBackupPassword = QStringLiteral("backup words");

struct Controller
{
    FakeSecureStore secureStore;
    FakePreferencesStore preferences;
    FakeUserVerifier verifier;
    BiometricService biometric{verifier};
    std::unique_ptr<testing::InspectableController> vc;

    explicit Controller(const QString &root)
    {
        AppPaths::resetForTests();
        AppPaths::setRootOverride(root);
        vc = std::make_unique<testing::InspectableController>(VaultController::Services{
            .crypto = CryptoService::instance(),
            .secureStore = secureStore,
            .preferences = preferences,
            .biometric = biometric,
            .clock = Clock::system(),
        });
        wait(vc->bootstrap());
    }
};

QByteArray content(const QString &id)
{
    return id.toUtf8().repeated(2000);
}

PasswordEntry memoWith(const QString &title, const QStringList &ids)
{
    PasswordEntry memo = PasswordEntry::create(title, QStringLiteral("n"), QString(), Timestamp::now());
    for (const QString &id : ids) {
        Attachment a;
        a.id = id;
        a.fileName = id;
        memo.attachments.append(a);
    }
    return memo;
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QVERIFY(QFile::copy(path, target));
    }
}

// An id that AttachmentStore::save would make, fixed so the check knows the content.
QString fixedId(int n)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

} // namespace

class TestRestoreCrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedAfterEveryStep()
    {
        QTemporaryDir work;
        const QString pristine = work.filePath(QStringLiteral("pristine"));
        const QString backup = work.filePath(QStringLiteral("new.zevrin"));
        const QStringList newIds = {fixedId(1), fixedId(2), fixedId(3)};
        const QStringList oldIds = {fixedId(4), fixedId(5)};
        {
            Controller c(pristine);
            wait(c.vc->setupMasterPassword(kMaster, QStringLiteral("hint")));
            for (const QString &id : newIds + oldIds)
                c.vc->attachmentStore().writeEncrypted(id, content(id), c.vc->requireKey());
            wait(c.vc->upsertPassword(memoWith(QStringLiteral("new"), newIds)));
            wait(c.vc->exportBackupTo(kBackupPassword, backup));
            const QString newMemo = c.vc->vault().passwords.first().id;
            // Back to the old state: its memo refers to the old attachments only. The new ones
            // stay as files nothing refers to, as after an earlier edit.
            wait(c.vc->upsertPassword(memoWith(QStringLiteral("old"), oldIds)));
            wait(c.vc->deletePassword(newMemo));
            for (const QString &id : newIds)
                c.vc->attachmentStore().remove(id);
            c.vc->lock();
        }

        int stopAt = 1;
        bool finished = false;
        int killed = 0;
        while (!finished) {
            const QString root = work.filePath(QStringLiteral("run%1").arg(stopAt));
            copyTree(pristine, root);
            QProcess child;
            child.start(QStringLiteral(ZEVRIN_RESTORE_CRASH_CHILD),
                        {root, backup, kMaster, kBackupPassword, QString::number(stopAt)});
            QVERIFY(child.waitForStarted());
            QByteArray output;
            // Wait for the child's own report of where it is; never for a time.
            QTRY_VERIFY_WITH_TIMEOUT(
                (output += child.readAllStandardOutput(),
                 output.contains("parked") || output.contains("done") || child.state() == QProcess::NotRunning),
                240000);
            if (output.contains("parked")) {
                child.kill();
                ++killed;
            } else {
                finished = true;
            }
            // (A child that already ended has nothing left to wait for.)
            QVERIFY(child.state() == QProcess::NotRunning || child.waitForFinished(60000));
            output += child.readAllStandardOutput();
            QVERIFY2(output.contains("parked") || output.contains("done"), output.constData());

            Controller c(root);
            QVERIFY(wait(c.vc->unlockWithPassword(kMaster)).opened());
            const QList<PasswordEntry> memos = c.vc->vault().passwords;
            QCOMPARE(memos.size(), 1);
            const bool restored = memos.first().title == u"new";
            QVERIFY(restored || memos.first().title == u"old");
            for (const QString &id : restored ? newIds : oldIds)
                QCOMPARE(c.vc->attachmentStore().load(id, c.vc->requireKey()), content(id));
            if (!finished) {
                // The restore tried again completes, and what the killed one left goes.
                wait(c.vc->restoreBackupFile(backup, kBackupPassword));
                QCOMPARE(c.vc->vault().passwords.first().title, QStringLiteral("new"));
            }
            // Nothing the restored vault does not refer to is left behind.
            const QStringList files =
                QDir(c.vc->attachmentStore().directory()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            QStringList expected;
            for (const QString &id : newIds)
                expected.append(id + QStringLiteral(".enc"));
            QCOMPARE(files, expected);
            for (const QString &id : newIds)
                QCOMPARE(c.vc->attachmentStore().load(id, c.vc->requireKey()), content(id));
            QVERIFY(!finished || restored);
            c.vc->lock();
            ++stopAt;
        }
        // Three attachments staged one by one, all staged and flushed with the tag checked, three
        // renames, saved, pruned.
        QVERIFY(killed >= 9);
    }
};

QTEST_GUILESS_MAIN(TestRestoreCrash)
#include "test_restore_crash.moc"
