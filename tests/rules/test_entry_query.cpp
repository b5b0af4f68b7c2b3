/*
 * Checks how applyEntryQuery narrows a list by search text, category and tag and then sorts what
 * is left. Small sample lists go in, and titles() reduces the result to its titles, so one
 * comparison covers both which entries passed and their order. QTest runs a test once per row of
 * the function with the same name plus _data, and QFETCH reads that row's columns by name. The
 * sort index mapping and the rule for which memos the list shows are tested here too. No test
 * leaves state behind, so they can run in any order.
 */
#include "core/util/entry_query.h"
#include "core/util/memo_filter.h"

#include <QTest>

using namespace zevrin;

namespace {

// A memo with a distinct title; `minute` orders the last changes.
PasswordEntry memo(const QString &title, const QString &note, int minute, std::optional<QString> category = {})
{
    // The creation time is the real clock, so updatedAt is overwritten below to make the order by
    // last change the same on every run.
    PasswordEntry entry = PasswordEntry::create(title, note, QString(), Timestamp::now());
    // One minute is 60'000'000 units, so the time is counted in microseconds. The cast comes
    // before the multiplication because a 32-bit int would overflow from minute 36 on.
    entry.updatedAt = Timestamp::fromLocal(QDate(2025, 3, 1), qint64(minute) * 60'000'000);
    entry.categoryId = std::move(category);
    return entry;
}

// Keeps order and duplicates, so comparing two title lists also checks the sorting.
QStringList titles(const QList<PasswordEntry> &entries)
{
    QStringList result;
    for (const PasswordEntry &entry : entries)
        result.append(entry.title);
    return result;
}

// The minutes 5, 1, 9, 3, 7 are in neither ascending nor descending order, so a result left in
// stored order fails every sort by date. Several rows below depend on the exact words in titles
// and bodies, so a change here means checking them all.
QList<PasswordEntry> sampleMemos()
{
    return {
        memo(QStringLiteral("Bank"), QStringLiteral("login for #Work"), 5, QStringLiteral("c-money")),
        memo(QStringLiteral("Trip to Jeju"), QStringLiteral("flights"), 1),
        memo(QStringLiteral("Hotel"), QStringLiteral("BOOKED FOR THE TRIP #trip"), 9, QStringLiteral("c-travel")),
        memo(QStringLiteral("#trip in the title"), QStringLiteral("nothing here"), 3),
        memo(QStringLiteral("가족 계좌"), QStringLiteral("#가족 공동 #work"), 7, QStringLiteral("c-money")),
    };
}

} // namespace

// QTest columns hold their values in a QVariant, which needs these types known to the meta-type
// system. The macro has to stand outside any namespace and before the first use as a column.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(EntrySort)

class TestEntryQuery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filters_data()
    {
        QTest::addColumn<QString>("query");
        // The category has three states: no value means no filter, an empty string picks entries
        // without a category, and other text picks the entries with that id.
        QTest::addColumn<std::optional<QString>>("category");
        QTest::addColumn<std::optional<QString>>("tag");
        QTest::addColumn<QStringList>("expected"); // in stored order (sorted oldest first below)
        const std::optional<QString> none;
        QTest::addRow("everything") << QString() << none << none
                                    << QStringList{QStringLiteral("Trip to Jeju"), QStringLiteral("#trip in the title"),
                                                   QStringLiteral("Bank"), QStringLiteral("가족 계좌"),
                                                   QStringLiteral("Hotel")};
        // Both expected memos were built without the category argument, so their categoryId holds
        // no value, yet the empty string in the filter has to find them.
        QTest::addRow("uncategorised only")
            << QString() << std::optional(QString()) << none
            << QStringList{QStringLiteral("Trip to Jeju"), QStringLiteral("#trip in the title")};
        QTest::addRow("one category") << QString() << std::optional(QStringLiteral("c-money")) << none
                                      << QStringList{QStringLiteral("Bank"), QStringLiteral("가족 계좌")};
        // An id that no entry carries gives an empty list, not the unfiltered one.
        QTest::addRow("unused category") << QString() << std::optional(QStringLiteral("c-none")) << none
                                         << QStringList();
        // Hotel has "#trip" in its body. The memo titled "#trip in the title" stays out because a
        // tag in a title does not count, and "Trip to Jeju" has no tag at all.
        QTest::addRow("tag query looks in bodies only")
            << QStringLiteral("#Trip") << none << none << QStringList{QStringLiteral("Hotel")};
        // Without the sign the same word is plain text: two memos match by title, and Hotel
        // matches through "TRIP" in its body.
        QTest::addRow("text query: title or body, any case")
            << QStringLiteral("trip") << none << none
            << QStringList{QStringLiteral("Trip to Jeju"), QStringLiteral("#trip in the title"),
                           QStringLiteral("Hotel")};
        QTest::addRow("query trimmed") << QStringLiteral("  JEJU ") << none << none
                                       << QStringList{QStringLiteral("Trip to Jeju")};
        // A "#" with nothing after it names no tag, so it is searched as a character in titles and
        // bodies. Only "Trip to Jeju" has none in either place.
        QTest::addRow("lone number sign is plain text")
            << QStringLiteral("#") << none << none
            << QStringList{QStringLiteral("#trip in the title"), QStringLiteral("Bank"), QStringLiteral("가족 계좌"),
                           QStringLiteral("Hotel")};
        // The tag filter takes the name without its sign and ignores case, so "WORK" finds both
        // "#Work" and "#work".
        QTest::addRow("tag filter") << QString() << none << std::optional(QStringLiteral("WORK"))
                                    << QStringList{QStringLiteral("Bank"), QStringLiteral("가족 계좌")};
        QTest::addRow("Korean tag query")
            << QStringLiteral("#가족") << none << none << QStringList{QStringLiteral("가족 계좌")};
        QTest::addRow("Korean text query")
            << QStringLiteral("계좌") << none << none << QStringList{QStringLiteral("가족 계좌")};
        // An entry must pass every condition. Category and tag alone would each leave Bank and 가족
        // 계좌; the word "login" then drops the second.
        QTest::addRow("all three together")
            << QStringLiteral("login") << std::optional(QStringLiteral("c-money"))
            << std::optional(QStringLiteral("work")) << QStringList{QStringLiteral("Bank")};
        // Bank's body contains "#Work", but "#wor" is not a whole tag, and a tag query does not
        // fall back to text search.
        QTest::addRow("partial tag is no tag") << QStringLiteral("#wor") << none << none << QStringList();
    }
    void filters()
    {
        QFETCH(QString, query);
        QFETCH(std::optional<QString>, category);
        QFETCH(std::optional<QString>, tag);
        const QList<PasswordEntry> stored = sampleMemos();
        // Oldest first is a different order from the stored one, so each expected list runs by
        // minute: 1, 3, 5, 7, 9.
        const QList<PasswordEntry> result =
            applyEntryQuery(stored, query, EntrySort::updatedAsc, memoAccessors(), category, tag);
        QTEST(titles(result), "expected");
    }

    void sorts_data()
    {
        QTest::addColumn<EntrySort>("sort");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("newest first") << EntrySort::updatedDesc
                                      << QStringList{QStringLiteral("Hotel"), QStringLiteral("가족 계좌"),
                                                     QStringLiteral("Bank"), QStringLiteral("#trip in the title"),
                                                     QStringLiteral("Trip to Jeju")};
        QTest::addRow("oldest first") << EntrySort::updatedAsc
                                      << QStringList{QStringLiteral("Trip to Jeju"),
                                                     QStringLiteral("#trip in the title"), QStringLiteral("Bank"),
                                                     QStringLiteral("가족 계좌"), QStringLiteral("Hotel")};
        // The number sign (U+0023) comes before the Latin letters, and Hangul syllables (from
        // U+AC00) come after them.
        QTest::addRow("title A-Z, code units")
            << EntrySort::titleAsc
            << QStringList{QStringLiteral("#trip in the title"), QStringLiteral("Bank"), QStringLiteral("Hotel"),
                           QStringLiteral("Trip to Jeju"), QStringLiteral("가족 계좌")};
        QTest::addRow("title Z-A") << EntrySort::titleDesc
                                   << QStringList{QStringLiteral("가족 계좌"), QStringLiteral("Trip to Jeju"),
                                                  QStringLiteral("Hotel"), QStringLiteral("Bank"),
                                                  QStringLiteral("#trip in the title")};
    }
    void sorts()
    {
        QFETCH(EntrySort, sort);
        QTEST(titles(applyEntryQuery(sampleMemos(), QString(), sort, memoAccessors())), "expected");
    }

    // Hangul syllables are encoded in dictionary order, so comparing code units puts 가 (U+AC00)
    // before 나 (U+B098) and 다 (U+B2E4) without a locale's collation.
    void titlesIgnoreCaseAndFollowHangulOrder()
    {
        const QList<PasswordEntry> stored{memo(QStringLiteral("banana"), {}, 1), memo(QStringLiteral("Apple"), {}, 2),
                                          memo(QStringLiteral("cherry"), {}, 3), memo(QStringLiteral("다람쥐"), {}, 4),
                                          memo(QStringLiteral("가방"), {}, 5),   memo(QStringLiteral("나무"), {}, 6)};
        QCOMPARE(titles(applyEntryQuery(stored, QString(), EntrySort::titleAsc, memoAccessors())),
                 (QStringList{QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("cherry"),
                              QStringLiteral("가방"), QStringLiteral("나무"), QStringLiteral("다람쥐")}));
    }

    // The sort has to be stable in all four orders: entries with equal keys stay as they were
    // stored, whichever direction is asked for.
    void tiesKeepStoredOrder_data()
    {
        QTest::addColumn<EntrySort>("sort");
        QTest::addColumn<QStringList>("expected");
        // "b" and "B" share a title key, "a" and "c" share a last change.
        QTest::addRow("newest first") << EntrySort::updatedDesc
                                      << QStringList{QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("a"),
                                                     QStringLiteral("c")};
        QTest::addRow("oldest first") << EntrySort::updatedAsc
                                      << QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b"),
                                                     QStringLiteral("B")};
        QTest::addRow("title A-Z") << EntrySort::titleAsc
                                   << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B"),
                                                  QStringLiteral("c")};
        // "b" still comes before "B", as in the A-Z row. Sorting upwards and then reversing the
        // list would swap them and fail here.
        QTest::addRow("title Z-A") << EntrySort::titleDesc
                                   << QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("B"),
                                                  QStringLiteral("a")};
    }
    void tiesKeepStoredOrder()
    {
        QFETCH(EntrySort, sort);
        // Stored as b, a, B, c with minutes 2, 1, 3, 1. The tied pairs are not neighbours, so
        // other entries have to move past them while each pair keeps its order.
        const QList<PasswordEntry> stored{memo(QStringLiteral("b"), {}, 2), memo(QStringLiteral("a"), {}, 1),
                                          memo(QStringLiteral("B"), {}, 3), memo(QStringLiteral("c"), {}, 1)};
        QTEST(titles(applyEntryQuery(stored, QString(), sort, memoAccessors())), "expected");
    }

    // The same query runs on another entry type. The accessors passed in tell it which fields to
    // read, and for archive entries the description is searched for tags as the body is for memos.
    void archiveEntriesUseTheirDescription()
    {
        ArchiveEntry withTag =
            ArchiveEntry::create(QStringLiteral("Lease"), QStringLiteral("scan #home"), {}, {}, Timestamp::now());
        ArchiveEntry titled = ArchiveEntry::create(QStringLiteral("#home title"), QStringLiteral("no tag"),
                                                   QStringLiteral("c-1"), {}, Timestamp::now());
        const QList<ArchiveEntry> stored{withTag, titled};
        // Only the first entry has the tag in its description; "#home" in the other one's title
        // must not count, just as with memos.
        const auto result = applyEntryQuery(stored, QStringLiteral("#HOME"), EntrySort::titleAsc, archiveAccessors());
        QCOMPARE(result, QList<ArchiveEntry>{withTag});
        QCOMPARE(applyEntryQuery(stored, QString(), EntrySort::titleAsc, archiveAccessors(), QStringLiteral("c-1")),
                 QList<ArchiveEntry>{titled});
    }

    void storedSortIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<EntrySort>("sort");
        QTest::addRow("0") << 0 << EntrySort::updatedDesc;
        QTest::addRow("1") << 1 << EntrySort::updatedAsc;
        QTest::addRow("2") << 2 << EntrySort::titleAsc;
        QTest::addRow("3") << 3 << EntrySort::titleDesc;
        // Any index outside 0 to 3 has to give newest first, the same order as index 0.
        QTest::addRow("7 is out of range") << 7 << EntrySort::updatedDesc;
        QTest::addRow("negative") << -1 << EntrySort::updatedDesc;
    }
    void storedSortIndex()
    {
        QFETCH(int, index);
        QFETCH(EntrySort, sort);
        QCOMPARE(entrySortFromIndex(index), sort);
        // The way back is checked only for valid indexes. 7 becomes updatedDesc, whose index is 0,
        // so a round trip cannot return 7.
        if (index >= 0 && index <= 3)
            QCOMPARE(entrySortIndex(sort), index);
    }

    void memoListHidesScheduledMemos()
    {
        PasswordEntry plain = memo(QStringLiteral("Bank"), QStringLiteral("#trip"), 1);
        // A copy that differs only in eventDate, so the date alone must decide the opposite
        // answers below.
        PasswordEntry scheduled = plain;
        scheduled.eventDate = EventDate(5, 8, std::nullopt);
        QVERIFY(showsInMemoList(plain));
        QVERIFY(!showsInMemoList(scheduled));
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEntryQuery)
#include "test_entry_query.moc"
