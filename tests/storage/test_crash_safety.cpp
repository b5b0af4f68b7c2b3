#include "core/crypto/crypto_service.h"
#include "core/storage/vault_store.h"
#include "crash_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

using namespace zevrin;

namespace {

std::optional<int> readAcknowledged(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const int state = file.readAll().toInt(&ok);
    return ok ? std::optional<int>(state) : std::nullopt;
}

int iterations()
{
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("ZEVRIN_CRASH_ITERATIONS", &ok);
    return ok && configured > 0 ? configured : 250;
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedSaveLeavesAWholeVault();
};

// A save interrupted at any instant must leave the last acknowledged vault or the one being
// saved, never a damaged file.
void TestCrashSafety::killedSaveLeavesAWholeVault()
{
    QTemporaryDir dir;
    const QString vaultFile = dir.filePath(QStringLiteral("vault.enc"));
    const QString ackFile = dir.filePath(QStringLiteral("ack"));
    const VaultStore store(CryptoService::instance(), vaultFile);
    QRandomGenerator random(QRandomGenerator::global()->generate());

    const QString tempFile = vaultFile + QStringLiteral(".tmp");
    int killedBeforeRename = 0;          // a temporary file was left behind
    int killedBeforeAcknowledgement = 0; // the save was in place but not yet reported
    int previous = 0;
    for (int round = 0; round < iterations(); ++round) {
        const bool tempFileBefore = QFile::exists(tempFile);
        QProcess writer;
        writer.setProgram(QStringLiteral(ZEVRIN_CRASH_WRITER));
        writer.setArguments({vaultFile, ackFile});
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start();
        QVERIFY2(writer.waitForStarted(10'000), qPrintable(writer.errorString()));
        QVERIFY2(writer.waitForReadyRead(10'000), "the writer did not become ready");
        QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));

        // Let it run for a random stretch (a few saves at most) so the kill lands anywhere in a
        // save: in the write, the flush, the rename or between saves.
        const qint64 runMicroseconds = random.bounded(8'000);
        QElapsedTimer running;
        running.start();
        while (running.nsecsElapsed() / 1000 < runMicroseconds && writer.state() == QProcess::Running)
            QThread::yieldCurrentThread();

        QCOMPARE(writer.state(), QProcess::Running);
        writer.kill();
        QVERIFY(writer.waitForFinished(10'000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const std::optional<int> acknowledged = readAcknowledged(ackFile);
        QVERIFY2(acknowledged.has_value(), "no acknowledgement");
        QVERIFY(*acknowledged >= previous);

        Vault vault;
        try {
            vault = store.load(crashtest::key());
        } catch (const std::exception &error) {
            QFAIL(qPrintable(QStringLiteral("round %1: the vault does not open: %2")
                                 .arg(round)
                                 .arg(QString::fromUtf8(error.what()))));
        }
        const std::optional<int> state = crashtest::stateOf(vault);
        QVERIFY2(state.has_value(), "the vault holds a mix of two saves");
        QVERIFY2(*state == *acknowledged || *state == *acknowledged + 1,
                 qPrintable(QStringLiteral("round %1: vault holds save %2, last acknowledged %3")
                                .arg(round)
                                .arg(*state)
                                .arg(*acknowledged)));
        if (!tempFileBefore && QFile::exists(tempFile))
            ++killedBeforeRename;
        if (*state == *acknowledged + 1)
            ++killedBeforeAcknowledgement;
        previous = *state;
    }
    qInfo("%d rounds, %d saves; killed before the rename %d times, before the acknowledgement %d times", iterations(),
          previous, killedBeforeRename, killedBeforeAcknowledgement);
    // The kills must have hit saves in progress, or the test proved nothing.
    QVERIFY(killedBeforeRename > 0);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
