#include "core/backup/invalid_backup_exception.h"
#include "core/storage/temp_files.h"
#include "settings_fixture.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;
using Kind = SettingsOutcome::Kind;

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
};

void TestSettingsFlows::keptBackupOpensAndTheVaultIsErased()
{
    SettingsFixture f;
    const QString path = f.outside.filePath(QStringLiteral("kept.zevrin"));
    const SettingsOutcome outcome = blockingWait(f.flows.keepDataAndErase(kMasterPassword, path));
    QCOMPARE(outcome.kind, Kind::done);
    QCOMPARE(f.vault.status(), AppStatus::needsSetup);
    QVERIFY(!QFile::exists(AppPaths::vaultFile()));
    // The kept file is what a fresh set-up restores with the same password.
    blockingWait(f.vault.setupAndRestoreFile(path, kMasterPassword));
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
    QCOMPARE(f.memoTitles(), QStringList{QStringLiteral("Bank")});
}

void TestSettingsFlows::keepingRefusesPlacesTheEraseRemoves_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("data folder") << 0;
    QTest::newRow("inside the data folder") << 1;
    QTest::newRow("temporary folder") << 2;
    QTest::newRow("export folder the reset removes") << 3;
}

void TestSettingsFlows::keepingRefusesPlacesTheEraseRemoves()
{
    QFETCH(int, place);
    SettingsFixture f;
    QString path;
    if (place == 0) {
        path = AppPaths::root() + QStringLiteral("/kept.zevrin");
    } else if (place == 1) {
        QDir().mkpath(AppPaths::root() + QStringLiteral("/sub"));
        path = AppPaths::root() + QStringLiteral("/sub/../sub/kept.zevrin");
    } else if (place == 2) {
        path = TempFiles::folder() + QStringLiteral("/kept.zevrin");
    } else {
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
               QStringLiteral("/ZevrinExports/kept.zevrin");
    }
    const SettingsOutcome outcome = blockingWait(f.flows.keepDataAndErase(kMasterPassword, path));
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
    QCOMPARE(outcome.kind, Kind::wrongPassword);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(f.vault.status(), AppStatus::unlocked);
}

void TestSettingsFlows::restoreTellsWrongPasswordAndForeignFileApart()
{
    SettingsFixture f;
    const QString path = f.outside.filePath(QStringLiteral("b.zevrin"));
    blockingWait(f.vault.exportBackupTo(QStringLiteral("backup-pw"), path));
    blockingWait(f.vault.deletePassword(f.vault.memosForList().first().id));

    SettingsOutcome outcome = blockingWait(f.flows.restore(path, {}, QStringLiteral("wrong")));
    QCOMPARE(outcome.kind, Kind::wrongPassword);
    QVERIFY(f.memoTitles().isEmpty());

    const QString foreign = f.outside.filePath(QStringLiteral("notes.txt"));
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"app\":\"other\"}");
    file.close();
    outcome = blockingWait(f.flows.restore(foreign, {}, QStringLiteral("backup-pw")));
    // Told apart from other failures so the screen says it in the user's language; the file
    // format's fixed text and its class name never reach the screen.
    QCOMPARE(outcome.kind, Kind::unreadableBackup);
    QVERIFY(f.memoTitles().isEmpty());
    const QString shown = failureText(InvalidBackupException(InvalidBackupException::kUnreadable));
    QCOMPARE(shown, InvalidBackupException::kUnreadable);

    outcome = blockingWait(f.flows.restore(path, {}, QStringLiteral("backup-pw")));
    QCOMPARE(outcome.kind, Kind::done);
    QCOMPARE(f.memoTitles(), QStringList{QStringLiteral("Bank")});
}

void TestSettingsFlows::autoBackupOnStoresPasswordAndRunsOffForgetsIt()
{
    SettingsFixture f;
    const QString folder = f.outside.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    f.dialogs.nextFolder = folder;
    const SettingsOutcome outcome = blockingWait(f.flows.enableAutoBackup(kMasterPassword, QStringLiteral("Folder")));
    QCOMPARE(outcome.kind, Kind::done);
    QVERIFY(f.autoBackup.enabled());
    QCOMPARE(f.autoBackup.status(), AutoBackupStatus::ok);
    QCOMPARE(f.backupStore.entries.value(AutoBackupController::kPassphraseKey), kMasterPassword);
    QCOMPARE(QDir(folder).entryList({QStringLiteral("zevrin-auto-*.zevrin")}, QDir::Files).size(), 1);

    blockingWait(f.flows.disableAutoBackup());
    QVERIFY(!f.autoBackup.enabled());
    QVERIFY(!f.backupStore.entries.contains(AutoBackupController::kPassphraseKey));
    QVERIFY(!f.preferences.values.contains(AutoBackupController::kFolderKey));
    QVERIFY(!f.preferences.values.contains(AutoBackupController::kFolderLabelKey));
    QVERIFY(!f.autoBackup.folder().has_value());
}

void TestSettingsFlows::autoBackupStaysOffWithoutFolderOrRightPassword()
{
    SettingsFixture f;
    SettingsOutcome outcome = blockingWait(f.flows.enableAutoBackup(QStringLiteral("wrong"), QStringLiteral("F")));
    QCOMPARE(outcome.kind, Kind::wrongPassword);
    outcome = blockingWait(f.flows.enableAutoBackup(kMasterPassword, QStringLiteral("F"))); // dialog cancelled
    QCOMPARE(outcome.kind, Kind::noFolder);
    QVERIFY(!f.autoBackup.enabled());
    QVERIFY(f.backupStore.entries.isEmpty());
}

void TestSettingsFlows::passwordChangeReportsFailedAutoBackupStepSeparately()
{
    SettingsFixture f;
    const QString folder = f.outside.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    f.dialogs.nextFolder = folder;
    QCOMPARE(blockingWait(f.flows.enableAutoBackup(kMasterPassword, QStringLiteral("F"))).kind, Kind::done);
    f.backupStore.failures.write = true;

    const QString next = QStringLiteral("NextPassw0rd!");
    const SettingsOutcome outcome = blockingWait(f.flows.changeMasterPassword(kMasterPassword, next));
    QCOMPARE(outcome.kind, Kind::partlyDone);
    QVERIFY(!outcome.detail.isEmpty());
    QVERIFY(blockingWait(f.vault.verifyMasterPassword(next)));

    f.backupStore.failures.write = false;
    const QString third = QStringLiteral("ThirdPassw0rd!");
    QCOMPARE(blockingWait(f.flows.changeMasterPassword(next, third)).kind, Kind::done);
    QCOMPARE(f.backupStore.entries.value(AutoBackupController::kPassphraseKey), third);
}

void TestSettingsFlows::weakNewMasterPasswordIsRefused()
{
    SettingsFixture f;
    for (const QString &weak : {QStringLiteral("abcdefgh"), QStringLiteral("Abcdefg1"), QStringLiteral("Ab1!")}) {
        const SettingsOutcome outcome = blockingWait(f.flows.changeMasterPassword(kMasterPassword, weak));
        QCOMPARE(outcome.kind, Kind::refused);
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

QTEST_GUILESS_MAIN(TestSettingsFlows)
#include "test_settings_flows.moc"
