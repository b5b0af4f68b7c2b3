#include "base/sanitizers.h"
#include "platform/linux/glibc_freed_memory.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// How many pages of [block, block + size) are backed by memory; -1 when the range is not mapped.
long residentPages(const void *block, std::size_t size)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block) / page * page;
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(block) + size - start + page - 1) / page;
    std::vector<unsigned char> states(pages);
    if (mincore(reinterpret_cast<void *>(start), pages * page, states.data()) != 0)
        return errno == ENOMEM ? -1 : -2;
    long resident = 0;
    for (const unsigned char state : states)
        resident += state & 1;
    return resident;
}

} // namespace

class FreshPageArraysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#ifdef ZEVRIN_ADDRESS_SANITIZER
        QSKIP("the sanitizer's own new[] is in use");
#endif
        // As the programs run: freed blocks are overwritten, and glibc then fills new ones too.
        zevrin::platform::GlibcFreedMemory().clearOnFree();
    }

    void largeArrayIsNotFilledAndOnlyWrittenPagesAreBacked()
    {
        constexpr std::size_t size = 64 << 20;
        auto *array = new char[size];
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        const long pages = long(size / page);
        // A glibc block would be filled, every page of it backed. (Where transparent huge pages are
        // on for every mapping, a written page backs 2 MiB; a quarter of the block leaves room.)
        QVERIFY(residentPages(array, size) < pages / 4);
        std::memset(array, 'x', 10 * page);
        QCOMPARE(array[10 * page - 1], 'x');
        QVERIFY(residentPages(array, size) < pages / 4);
        for (std::size_t at = 16 * page; at < size; at += size / 8)
            QCOMPARE(array[at], 0);
        delete[] array;
    }

    void deleteGivesThePagesBack()
    {
        constexpr std::size_t size = 8 << 20;
        auto *array = new (std::nothrow) std::uint64_t[size / sizeof(std::uint64_t)];
        QVERIFY(array);
        array[0] = 42;
        QVERIFY(residentPages(array, size) >= 1);
        delete[] array;
        QCOMPARE(residentPages(array, size), -1L);
    }

    void moreLargeArraysThanSlotsAndSmallArraysAllWork()
    {
        // Beyond the arrays tracked on fresh pages the rest come from malloc; each is freed the
        // way it was made, in any order.
        std::vector<std::unique_ptr<char[]>> arrays;
        for (int i = 0; i < 100; ++i) {
            arrays.emplace_back(new char[(1 << 20) + std::size_t(i) * 4096]);
            std::memset(arrays.back().get(), i, 4096);
            arrays.emplace_back(new char[std::size_t(i) + 1]);
            arrays.back()[0] = char(i);
        }
        for (std::size_t i = 0; i < arrays.size(); i += 2)
            arrays[i].reset();
        for (std::size_t i = 1; i < arrays.size(); i += 2)
            QCOMPARE(arrays[i][0], char(i / 2));
        arrays.clear();
        auto *reused = new char[4 << 20];
        QCOMPARE(reused[0], 0);
        delete[] reused;
    }

    void impossibleSizeFailsTheStandardWay()
    {
        // Read at run time: a constant this large is refused by the compiler before it is asked for.
        volatile std::size_t shift = 62;
        const std::size_t huge = std::size_t(1) << shift;
        QCOMPARE(new (std::nothrow) char[huge], nullptr);
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, [&] { delete[] new char[huge]; }());
        auto *empty = new char[0];
        QVERIFY(empty);
        delete[] empty;
    }
};

QTEST_GUILESS_MAIN(FreshPageArraysTest)
#include "test_fresh_page_arrays.moc"
