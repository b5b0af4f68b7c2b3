#include "ports/core_dumps.h"

#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

using namespace zevrin;

class TestCoreDumps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Core files would hold the data key and the decrypted vault after a crash; the process is
    // also closed to the user's other processes (no ptrace, no /proc/<pid>/mem).
    void turnsOffCoreFilesAndDumping()
    {
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_CORE, &limit), 0);
        limit.rlim_cur = limit.rlim_max;
        QCOMPARE(::setrlimit(RLIMIT_CORE, &limit), 0);
        QCOMPARE(::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);

        QCOMPARE(disableCoreDumps(), QString());

        QCOMPARE(::getrlimit(RLIMIT_CORE, &limit), 0);
        QCOMPARE(limit.rlim_cur, rlim_t(0));
        QCOMPARE(limit.rlim_max, rlim_t(0));
        QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    }
};

QTEST_GUILESS_MAIN(TestCoreDumps)
#include "test_core_dumps.moc"
