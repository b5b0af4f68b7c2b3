#include "core/crypto/crypto_service.h"
#include "core/storage/vault_store.h"
#include "crash_test_support.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <map>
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
    return ok && configured > 0 ? configured : 120;
}

// Reads the writer's progress lines until `wanted` arrives. False when the writer ended first or
// said nothing for a long time (a hung writer, not a slow one).
bool waitForLine(QProcess &writer, const QByteArray &wanted)
{
    for (;;) {
        while (writer.canReadLine()) {
            if (writer.readLine().trimmed() == wanted)
                return true;
        }
        if (writer.state() != QProcess::Running || !writer.waitForReadyRead(60'000))
            return false;
    }
}

// Where the writer halts for the kill, and which save the vault file then holds: the one before
// the interrupted save while it is still in its temporary file, the interrupted one from the
// rename on. "anywhere" kills as soon as the writer reports the start of a save, wherever it
// has got to by then.
struct KillPoint
{
    const char *step;
    int savedAhead; // the vault file's save minus the acknowledged one; -1: either
};
constexpr std::array<KillPoint, 7> killPoints{{
    {"write", 0},
    {"tag", 0},
    {"flush", 0},
    {"rename", 0},
    {"folder", 1},
    {"ack", 1},
    {"anywhere", -1},
}};

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedSaveLeavesAWholeVault();
};

// A save interrupted at any instant must leave the last acknowledged vault or the one being
// saved, never a damaged file. The writer halts at each step of a save in turn (and in between
// is killed wherever it happens to be), so every step is hit however fast the machine is.
void TestCrashSafety::killedSaveLeavesAWholeVault()
{
    QTemporaryDir dir;
    const QString vaultFile = dir.filePath(QStringLiteral("vault.enc"));
    const QString tempFile = vaultFile + QStringLiteral(".tmp");
    const QString ackFile = dir.filePath(QStringLiteral("ack"));
    const VaultStore store(CryptoService::instance(), vaultFile);
    QRandomGenerator random(QRandomGenerator::global()->generate());

    std::map<QByteArray, int> killsAt;
    int previous = 0;
    for (int round = 0; round < iterations(); ++round) {
        const KillPoint point = killPoints.at(size_t(round) % killPoints.size());
        const QByteArray step(point.step);
        // The first save of a run, or a later one, so saves start on an existing temporary file too.
        const int save = 1 + int(random.bounded(3));

        QProcess writer;
        writer.setProgram(QStringLiteral(ZEVRIN_CRASH_WRITER));
        QStringList arguments{vaultFile, ackFile};
        if (point.savedAhead >= 0)
            arguments << QString::number(save) << QString::fromLatin1(step);
        writer.setArguments(arguments);
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start();
        QVERIFY2(writer.waitForStarted(60'000), qPrintable(writer.errorString()));
        QVERIFY2(waitForLine(writer, "ready"), "the writer did not become ready");
        if (point.savedAhead >= 0)
            QVERIFY2(waitForLine(writer, "halted"),
                     qPrintable(QStringLiteral("no halt at %1 of save %2").arg(QString::fromLatin1(step)).arg(save)));
        else
            QVERIFY2(waitForLine(writer, "saving " + QByteArray::number(save)), "the writer made no progress");

        writer.kill();
        QVERIFY(writer.waitForFinished(60'000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const std::optional<int> acknowledged = readAcknowledged(ackFile);
        QVERIFY2(acknowledged.has_value(), "no acknowledgement");
        QVERIFY(*acknowledged >= previous);

        Vault vault;
        try {
            vault = store.load(crashtest::key());
        } catch (const std::exception &error) {
            QFAIL(qPrintable(QStringLiteral("round %1, killed at %2: the vault does not open: %3")
                                 .arg(round)
                                 .arg(QString::fromLatin1(step))
                                 .arg(QString::fromUtf8(error.what()))));
        }
        const std::optional<int> state = crashtest::stateOf(vault);
        QVERIFY2(state.has_value(), "the vault holds a mix of two saves");
        const bool expected = point.savedAhead >= 0 ? *state == *acknowledged + point.savedAhead
                                                    : *state == *acknowledged || *state == *acknowledged + 1;
        QVERIFY2(expected,
                 qPrintable(QStringLiteral("round %1, killed at %2: vault holds save %3, last acknowledged %4")
                                .arg(round)
                                .arg(QString::fromLatin1(step))
                                .arg(*state)
                                .arg(*acknowledged)));
        if (point.savedAhead == 0)
            QVERIFY2(QFile::exists(tempFile), "the interrupted save left no temporary file");
        ++killsAt[step];
        previous = *state;
    }
    qInfo("%d rounds, %d saves", iterations(), previous);
    for (const KillPoint &point : killPoints)
        QVERIFY2(killsAt[point.step] > 0, point.step);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
