#include "base/async.h"
#include "base/sanitizers.h"
#include "controller_fixture.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/pasquet/pasquet_vault.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "core/util/unlock_throttle.h"
#include "platform/linux/glibc_freed_memory.h"
#include "state/memory_release_on_lock.h"
#include "state/pasquet_service.h"
#include "state/vault_controller.h"
#include "state_test_support.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/inspectable_controller.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QThreadPool>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace zevrin;
using namespace zevrin::testing;

namespace {

// Memory outside the heap, mapped by the test: the texts to look for are kept here and the scan
// skips it, so the search never finds the test's own copies.
class Arena
{
public:
    explicit Arena(std::size_t size) : m_size(size)
    {
        void *mapped = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_base = mapped == MAP_FAILED ? nullptr : static_cast<char *>(mapped);
    }
    ~Arena()
    {
        if (m_base) {
            explicit_bzero(m_base, m_size);
            munmap(m_base, m_size);
        }
    }
    Arena(const Arena &) = delete;
    Arena &operator=(const Arena &) = delete;

    [[nodiscard]] bool valid() const { return m_base != nullptr; }
    [[nodiscard]] char *base() const { return m_base; }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool overlaps(quintptr start, quintptr end) const
    {
        const auto base = reinterpret_cast<quintptr>(m_base);
        return start < base + m_size && base < end;
    }

    // Room for `bytes` bytes inside the arena.
    char *take(std::size_t bytes)
    {
        if (m_used + bytes > m_size)
            qFatal("arena full");
        char *at = m_base + m_used;
        m_used += (bytes + 15) & ~std::size_t(15);
        return at;
    }

private:
    std::size_t m_size;
    char *m_base = nullptr;
    std::size_t m_used = 0;
};

// One secret text in the arena, in UTF-8 and in UTF-16, and a way to hand it to the program as
// a heap QString the way a text field would.
struct Secret
{
    const char *name;
    QByteArrayView utf8;
    QByteArrayView utf16;

    [[nodiscard]] QString toQString() const
    {
        return QString(reinterpret_cast<const QChar *>(utf16.data()), utf16.size() / 2);
    }
};

// Random ASCII letters (never found in the program's files by chance), with a prefix that says
// what they are when a scan fails; written straight into the arena.
Secret makeSecret(Arena &arena, const char *name, const char *prefix)
{
    constexpr std::size_t kRandom = 24;
    const std::size_t length = std::strlen(prefix) + kRandom;
    char *utf8 = arena.take(length);
    std::memcpy(utf8, prefix, std::strlen(prefix));
    for (std::size_t i = std::strlen(prefix); i < length; ++i)
        utf8[i] = char('a' + QRandomGenerator::system()->bounded(26));
    char *utf16 = arena.take(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = char16_t(utf8[i]);
        std::memcpy(utf16 + 2 * i, &unit, 2);
    }
    return {name, QByteArrayView(utf8, qsizetype(length)), QByteArrayView(utf16, qsizetype(length * 2))};
}

// How often `needle` occurs in the readable memory of this process, outside the arenas.
class MemoryScan
{
public:
    explicit MemoryScan(const QList<const Arena *> &skipped) : m_skipped(skipped), m_buffer(kChunk + kOverlap) {}

    [[nodiscard]] bool valid() const { return m_buffer.valid(); }

    QList<int> count(const QList<QByteArrayView> &needles)
    {
        QList<int> found(needles.size(), 0);
        FILE *maps = std::fopen("/proc/self/maps", "re");
        const int mem = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (!maps || mem < 0)
            qFatal("cannot read this process's memory");
        // Read the whole list first: reading memory must not change the list under the reader.
        QList<QPair<quintptr, quintptr>> regions;
        char line[4096];
        while (std::fgets(line, sizeof line, maps)) {
            unsigned long start = 0;
            unsigned long end = 0;
            char perms[5] = {};
            if (std::sscanf(line, "%lx-%lx %4s", &start, &end, perms) != 3 || perms[0] != 'r')
                continue;
            if (std::strstr(line, "[vvar") || std::strstr(line, "[vsyscall]"))
                continue;
            bool skip = m_buffer.overlaps(start, end);
            for (const Arena *arena : m_skipped)
                skip = skip || arena->overlaps(start, end);
            if (!skip)
                regions.append({quintptr(start), quintptr(end)});
        }
        std::fclose(maps);
        for (const auto &[start, end] : regions)
            scanRegion(mem, start, end, needles, found);
        close(mem);
        return found;
    }

private:
    static constexpr std::size_t kChunk = 1 << 20;
    static constexpr std::size_t kOverlap = 256; // longer than every needle

    void scanRegion(int mem, quintptr start, quintptr end, const QList<QByteArrayView> &needles, QList<int> &found)
    {
        char *buffer = m_buffer.base();
        for (quintptr at = start; at < end; at += kChunk) {
            // Each chunk is read with the start of the next one, so a match across the boundary
            // is seen once: only matches that start inside the chunk count.
            const std::size_t wanted = std::min<quintptr>(kChunk + kOverlap, end - at);
            const ssize_t got = pread(mem, buffer, wanted, off_t(at));
            if (got <= 0)
                continue; // a page the kernel will not show (a guard page, device memory)
            const std::size_t own = std::min<std::size_t>(std::size_t(got), kChunk);
            for (qsizetype n = 0; n < needles.size(); ++n) {
                const QByteArrayView needle = needles[n];
                const char *from = buffer;
                const char *last = buffer + got;
                while (const void *hit = memmem(from, std::size_t(last - from), needle.data(), needle.size())) {
                    const char *match = static_cast<const char *>(hit);
                    if (match >= buffer + own)
                        break;
                    ++found[n];
                    from = match + 1;
                }
            }
        }
    }

    QList<const Arena *> m_skipped;
    Arena m_buffer;
};

// A vault controller over a temporary data folder, made as the program makes it, with the
// services the browser access needs too.
struct RealVault : PlatformFakes
{
    ManualScheduler scheduler{clock};
    InspectableController vault{services()};
};

// What the scan still finds of the data key and of `secrets` (in UTF-8 and UTF-16), one line
// each; empty when nothing is found.
QString foundAfter(MemoryScan &scan, QByteArrayView dataKey, const QList<const Secret *> &secrets, const QString &when)
{
    QList<QByteArrayView> needles{dataKey};
    for (const Secret *secret : secrets)
        needles << secret->utf8 << secret->utf16;
    const QList<int> found = scan.count(needles);
    QStringList lines;
    if (found[0] != 0)
        lines << QStringLiteral("the data key found %1 times %2").arg(found[0]).arg(when);
    int at = 1;
    for (const Secret *secret : secrets) {
        for (const char *form : {"UTF-8", "UTF-16"}) {
            if (found[at] != 0)
                lines << QStringLiteral("%1 in %2 found %3 times %4")
                             .arg(QString::fromLatin1(secret->name), QString::fromLatin1(form))
                             .arg(found[at])
                             .arg(when);
            ++at;
        }
    }
    return lines.join(u'\n');
}

} // namespace

// What a memory dump would show of the vault before and after lock, measured on this very
// process: the vault is opened, changed and locked through the controller as the program does it,
// with the program's freed-memory clearing in place.
class TestMemoryAfterLock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
#if defined(ZEVRIN_ADDRESS_SANITIZER)
        QSKIP("AddressSanitizer replaces the allocator and keeps freed blocks in its own quarantine");
#endif
        if (access("/proc/self/mem", R_OK) != 0)
            QSKIP("this system does not let a process read its own memory");
        m_freedMemory.clearOnFree();
    }

    void nothingOfTheVaultSurvivesLock()
    {
        Arena arena(1 << 16);
        MemoryScan scan({&arena});
        QVERIFY(arena.valid() && scan.valid());
        const Secret master = makeSecret(arena, "master password", "Mp1!");
        const Secret wrong = makeSecret(arena, "mistyped master password", "Wr1!");
        const Secret title = makeSecret(arena, "memo title", "title-");
        const Secret password = makeSecret(arena, "memo password", "pw-");
        const Secret note = makeSecret(arena, "memo note", "note-");
        const Secret hint = makeSecret(arena, "hint", "hint");

        {
            RealVault real;
            InspectableController &vault = real.vault;
            const MemoryReleaseOnLock release(vault, m_freedMemory);

            // Made, changed and saved; then opened again from the file, the way a user opens it.
            wait(vault.bootstrap());
            wait(vault.setupMasterPassword(master.toQString(), hint.toQString()));
            wait(vault.upsertPassword(
                PasswordEntry::create(title.toQString(), note.toQString(), password.toQString(), Timestamp::now())));
            vault.lock();
            QCOMPARE(wait(vault.unlockWithPassword(wrong.toQString())).outcome, UnlockOutcome::wrongPassword);
            QCoreApplication::sendPostedEvents();
            const QList<int> failed = scan.count({wrong.utf8, wrong.utf16});
            QVERIFY2(failed[0] == 0 && failed[1] == 0,
                     qPrintable(QStringLiteral("mistyped password found %1 + %2 times after the failed unlock")
                                    .arg(failed[0])
                                    .arg(failed[1])));
            QVERIFY(wait(vault.unlockWithPassword(master.toQString())).opened());

            char *key = arena.take(SecretKey::kSize);
            std::memcpy(key, vault.requireKey().bytes().data(), SecretKey::kSize);
            const QByteArrayView dataKey(key, SecretKey::kSize);

            // The scan sees the open vault, and it sees a UTF-8 text where one lives.
            QByteArray liveUtf8 = note.utf8.toByteArray();
            const QList<int> whileOpen = scan.count({dataKey, title.utf16, password.utf16, note.utf16, note.utf8});
            wipe(liveUtf8);
            liveUtf8 = QByteArray();
            QVERIFY2(whileOpen[0] >= 1, "the data key is not found while the vault is open");
            QVERIFY2(whileOpen[1] >= 1 && whileOpen[2] >= 1 && whileOpen[3] >= 1,
                     "the memo is not found while the vault is open");
            QVERIFY2(whileOpen[4] >= 1, "a UTF-8 copy the test holds is not found");

            // Vault work runs on worker threads too, and a text freed there is parked in that
            // thread's own cache of small blocks.
            wait(runOnWorker([text = title.toQString()] {
                const QString copy(text.constData(), text.size());
                return copy.size();
            }));

            // The workers have come back (the clearing gives them a moment too; the test waits for
            // them so its verdict does not depend on how fast the machine is).
            QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, 60000);
            vault.lock();
            QCoreApplication::sendPostedEvents(); // what the event loop does after lock
            const QString found =
                foundAfter(scan, dataKey, {&master, &wrong, &title, &password, &note}, QStringLiteral("after lock"));
            QVERIFY2(found.isEmpty(), qPrintable(found));
        }
    }

    // The browser works on the vault file while the program stays locked: once its last session
    // has ended, nothing of what it read may be left.
    void nothingOfTheBrowserSessionSurvivesItsEnd()
    {
        Arena arena(1 << 16);
        MemoryScan scan({&arena});
        QVERIFY(arena.valid() && scan.valid());
        const Secret master = makeSecret(arena, "master password", "Mp1!");
        const Secret title = makeSecret(arena, "memo title", "title-");
        const Secret password = makeSecret(arena, "memo password", "pw-");
        const Secret note = makeSecret(arena, "memo note", "note-");

        {
            RealVault real;
            InspectableController &vault = real.vault;
            wait(vault.bootstrap());
            wait(vault.setupMasterPassword(master.toQString(), QStringLiteral("hint")));
            vault.lock();
            QCoreApplication::sendPostedEvents();

            PasquetService service(PasquetService::Services{.vault = vault,
                                                            .crypto = CryptoService::instance(),
                                                            .secureStore = real.secureStore,
                                                            .preferences = real.preferences,
                                                            .throttle = real.throttle,
                                                            .clock = real.clock,
                                                            .scheduler = &real.scheduler});
            service.setFreedMemory(&m_freedMemory);
            PasquetVault &access = vault.pasquetAccess();
            std::optional<SecretKey> unlocked = wait(access.unlock(master.toQString()));
            QVERIFY(unlocked);
            char *key = arena.take(SecretKey::kSize);
            std::memcpy(key, unlocked->bytes().data(), SecretKey::kSize);
            const QByteArrayView dataKey(key, SecretKey::kSize);
            const PasquetSessions::Session session = service.sessions().create(*unlocked);
            unlocked.reset();
            {
                // A site memo, as the page makes them.
                PasswordEntry memo = PasswordEntry::create(title.toQString(), note.toQString(), password.toQString(),
                                                           real.clock.timestamp());
                memo.url = QStringLiteral("https://example.com");
                memo.userId = QStringLiteral("someone");
                wait(access.pasquetCreate(session.key, std::move(memo)));
            }
            QCOMPARE(wait(access.pasquetList(session.key)).size(), 1);
            QVERIFY2(scan.count({dataKey})[0] >= 1, "the session's key is not found while it is open");

            QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, 60000);
            service.sessions().destroy(session.id);
            QCoreApplication::sendPostedEvents(); // what the event loop does next
            const QString found = foundAfter(scan, dataKey, {&master, &title, &password, &note},
                                             QStringLiteral("after the session ended"));
            QVERIFY2(found.isEmpty(), qPrintable(found));
        }
    }

private:
    platform::GlibcFreedMemory m_freedMemory;
};

QTEST_GUILESS_MAIN(TestMemoryAfterLock)
#include "test_memory_after_lock.moc"
