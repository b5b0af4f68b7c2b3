/*
 * Checks that one program at a time holds the lock of a data folder and that a later start passes
 * its request on to it. Some tests use several SingleInstance objects in this process; others
 * start the helper program, which prints its outcome, to get separate processes that can end or be
 * killed. The tests share the same folders, so an instance left running would be found by the next
 * test.
 */
#include "core/util/single_instance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;
using namespace Qt::StringLiterals;

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_data;
    QString m_runtime;

    // Returns before the program is up, so callers wait for its first line or its end. The parent
    // deletes the object with the test class.
    QProcess *startHelper()
    {
        auto *process = new QProcess(this);
        process->start(QStringLiteral(ZEVRIN_SINGLE_INSTANCE_HELPER), {m_data, m_runtime});
        return process;
    }
    // Waits only when no whole line is buffered, because waitForReadyRead() waits for new data and
    // would sit out the 10 s over a line already here. After a timeout the result is normally
    // empty and the caller's comparison fails.
    static QByteArray readLine(QProcess *process)
    {
        if (!process->canReadLine())
            process->waitForReadyRead(10'000);
        return process->readLine().trimmed();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_data = m_root.filePath(u"data/zevrin"_s);
        m_runtime = m_root.filePath(u"runtime"_s);
    }

    void secondStartInTheSameProcessRaisesTheFirst()
    {
        SingleInstance first(m_data, m_runtime);
        QCOMPARE(first.start(), SingleInstance::Outcome::primary);
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);

        SingleInstance second(m_data, m_runtime);
        QCOMPARE(second.start(), SingleInstance::Outcome::raisedOther);
        QTRY_COMPARE(raised.count(), 1);
    }

    void aClickedReminderAsksTheRunningInstanceForItsMemo()
    {
        SingleInstance first(m_data, m_runtime);
        QCOMPARE(first.start(), SingleInstance::Outcome::primary);
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        QSignalSpy open(&first, &SingleInstance::openMemoRequested);

        SingleInstance second(m_data, m_runtime);
        QCOMPARE(second.start(u"5f0e0c2a-6b1d-4c1e-9a7e-0b7f3c1d2e4f"_s), SingleInstance::Outcome::raisedOther);
        QTRY_COMPARE(open.count(), 1);
        QCOMPARE(open.first().first().toString(), u"5f0e0c2a-6b1d-4c1e-9a7e-0b7f3c1d2e4f"_s);
        // The request with an id raises as well, so the first instance reports one of each.
        QCOMPARE(raised.count(), 1);

        // An id that could be anything else only raises.
        SingleInstance third(m_data, m_runtime);
        // Only the id is dropped, not the request: the raises go from 1 to 2 while the open
        // requests stay at 1.
        QCOMPARE(third.start(u"../../x y"_s), SingleInstance::Outcome::raisedOther);
        QTRY_COMPARE(raised.count(), 2);
        QCOMPARE(open.count(), 1);
    }

    void anotherDataFolderIsAnotherInstance()
    {
        SingleInstance first(m_data, m_runtime);
        QCOMPARE(first.start(), SingleInstance::Outcome::primary);
        // The runtime folder is the same, so the data folder alone must keep the two apart.
        SingleInstance other(m_root.filePath(u"elsewhere"_s), m_runtime);
        QCOMPARE(other.start(), SingleInstance::Outcome::primary);
        QVERIFY(first.lockFilePath() != other.lockFilePath());
    }

    void secondProgramRaisesTheFirstAndEnds()
    {
        QProcess *first = startHelper();
        // Waiting for this line makes sure the first helper holds the lock; otherwise the two
        // could race for it.
        QCOMPARE(readLine(first), "primary");

        QProcess *second = startHelper();
        QVERIFY(second->waitForFinished(10'000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(second->readAllStandardOutput().trimmed(), "raisedOther");

        // The helper exits by itself once it is raised, so it needs no kill.
        QCOMPARE(readLine(first), "raised");
        QVERIFY(first->waitForFinished(10'000));
    }

    void lockOfACrashedProgramIsTakenOver()
    {
        QProcess *crashed = startHelper();
        QCOMPARE(readLine(crashed), "primary");
        crashed->kill(); // no chance to release the lock or remove the socket
        QVERIFY(crashed->waitForFinished(10'000));
        // The temporary object is never started and only works out the path. The file still being
        // there shows that the next start really meets a leftover lock.
        QVERIFY(QFileInfo::exists(SingleInstance(m_data, m_runtime).lockFilePath()));

        SingleInstance next(m_data, m_runtime);
        QCOMPARE(next.start(), SingleInstance::Outcome::primary);
        QSignalSpy raised(&next, &SingleInstance::raiseRequested);
        // Listening again despite the socket file the crashed one left.
        QProcess *later = startHelper();
        // Blocks without running this thread's event loop, so the helper must end without waiting
        // for next to react. The request is handled afterwards, inside QTRY_COMPARE.
        QVERIFY(later->waitForFinished(10'000));
        QCOMPARE(later->readAllStandardOutput().trimmed(), "raisedOther");
        QTRY_COMPARE(raised.count(), 1);
    }

    void aToolHoldingTheLockCannotBeRaised()
    {
        SingleInstance tool(m_data, m_runtime);
        // Takes the lock without listening for requests, so the program started next finds it held
        // but has nobody to raise.
        QVERIFY(tool.tryLockOnly());
        QProcess *program = startHelper();
        QVERIFY(program->waitForFinished(10'000));
        QCOMPARE(program->readAllStandardOutput().trimmed(), "otherUnreachable");
    }

    void theToolIsRefusedWhileTheProgramRuns()
    {
        SingleInstance program(m_data, m_runtime);
        QCOMPARE(program.start(), SingleInstance::Outcome::primary);
        SingleInstance tool(m_data, m_runtime);
        QVERIFY(!tool.tryLockOnly());
    }

    void strangersAreNotHeard()
    {
        SingleInstance first(m_data, m_runtime);
        QCOMPARE(first.start(), SingleInstance::Outcome::primary);
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        QLocalSocket socket;
        socket.connectToServer(first.serverName());
        QVERIFY(socket.waitForConnected(5000));
        // Longer than a plain request and not in its form: the first instance must neither raise
        // nor keep the connection.
        socket.write(QByteArray(200, 'x'));
        QVERIFY(socket.waitForBytesWritten(5000));
        // The test never disconnects, so reaching this state means the other side closed the
        // connection.
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(raised.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
