/*
 * Pins down what counts as a hashtag in a text and which stretches of text a search query marks.
 * The first tests cover parseHashtags, hashtagMatches and hasHashtag, which must share one idea of
 * where a tag starts and ends. The range tests then build on that, since a query starting with a
 * number sign matches whole tags while other text matches anywhere. Offsets count UTF-16 units and
 * ranges are half-open, with the end just past the last unit.
 */
#include "core/util/hashtag.h"
#include "core/util/search_match.h"

#include <QTest>

using namespace zevrin;

using Ranges = QList<MatchRange>;
// Needed for the ranges column in ranges_data(), whose values travel through a QVariant.
Q_DECLARE_METATYPE(Ranges)

class TestHashtag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        QTest::addRow("empty") << QString() << QStringList();
        QTest::addRow("no number sign") << QStringLiteral("plain words") << QStringList();
        // A sign starts a tag even in the middle of a word; no space is needed before it.
        QTest::addRow("inside a word") << QStringLiteral("a#b") << QStringList{QStringLiteral("b")};
        // The second sign ends the first tag and starts the next one.
        QTest::addRow("back to back") << QStringLiteral("#a#b")
                                      << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::addRow("double sign") << QStringLiteral("##x") << QStringList{QStringLiteral("x")};
        QTest::addRow("lone sign") << QStringLiteral("#") << QStringList();
        QTest::addRow("sign then space") << QStringLiteral("# x") << QStringList();
        // Digits alone make a tag and an underscore belongs to it, but a hyphen ends it, so
        // "#e-mail" gives "e".
        QTest::addRow("Korean, digits, underscore, hyphen")
            << QStringLiteral("#가족 #2024 #snake_case #e-mail")
            << QStringList{QStringLiteral("가족"), QStringLiteral("2024"), QStringLiteral("snake_case"),
                           QStringLiteral("e")};
        // The ideographic comma "、" ends 東京タワー, while the prolonged-sound mark "ー" counts as part
        // of a tag.
        QTest::addRow("Japanese kana, kanji and the prolonged-sound mark")
            << QStringLiteral("#ラーメン と #東京タワー、#ひらがな")
            << QStringList{QStringLiteral("ラーメン"), QStringLiteral("東京タワー"), QStringLiteral("ひらがな")};
        QTest::addRow("Hangul jamo") << QStringLiteral("#ㅋㅋ") << QStringList{QStringLiteral("ㅋㅋ")};
        QTest::addRow("full-width number sign starts nothing") << QStringLiteral("＃tag") << QStringList();
        QTest::addRow("full-width letters after an ASCII sign")
            << QStringLiteral("#ＡＢＣ１") << QStringList{QStringLiteral("ＡＢＣ１")};
        // The accent is a separate combining mark (U+0301), not a letter, so the tag stops before
        // it and loses the accent.
        QTest::addRow("combining accent ends the tag")
            << QStringLiteral("#cafe\u0301 ok") << QStringList{QStringLiteral("cafe")};
        QTest::addRow("URL fragment") << QStringLiteral("https://x.com/page#top") << QStringList{QStringLiteral("top")};
        // Tags that differ only in case are one tag, listed once as first written.
        QTest::addRow("first spelling kept")
            << QStringLiteral("#Work and #work and #WORK") << QStringList{QStringLiteral("Work")};
        // This letter takes two UTF-16 units, and a scan that judged each half alone would end the
        // tag before it began.
        QTest::addRow("letter beyond the BMP")
            << QStringLiteral("#\U00020000x") << QStringList{QStringLiteral("\U00020000x")};
        // A lone surrogate cannot be written as an escape in a literal, so it is added as a QChar.
        // The scan has to go past it and still find "b".
        QTest::addRow("stray surrogate hides no other tag")
            << QString(QStringLiteral("#a ") + QChar(0xD800) + QStringLiteral(" #b"))
            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }
    void parse()
    {
        QFETCH(QString, text);
        QTEST(parseHashtags(text), "tags");
    }

    void matchesCarryOffsets()
    {
        const QString text = QStringLiteral("메모 #가족 and #Trip");
        const QList<HashtagMatch> matches = hashtagMatches(text);
        QCOMPARE(matches.size(), 2);
        // The range starts at the sign and the tag text leaves it out: "#" is at 3, 가 at 4, 족 at
        // 5, so the end is 6.
        QCOMPARE(matches[0], (HashtagMatch{3, 6, QStringLiteral("가족")}));
        QCOMPARE(matches[1], (HashtagMatch{11, 16, QStringLiteral("Trip")}));
    }

    void hasTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("has");
        QTest::addRow("case ignored") << QStringLiteral("see #Trip") << QStringLiteral("tRIP") << true;
        // A tag that merely begins with the wanted name does not count.
        QTest::addRow("whole tag only") << QStringLiteral("#workshop") << QStringLiteral("work") << false;
        QTest::addRow("Korean") << QStringLiteral("#가족 여행") << QStringLiteral("가족") << true;
        QTest::addRow("not a tag without the sign") << QStringLiteral("trip") << QStringLiteral("trip") << false;
        QTest::addRow("later tag") << QStringLiteral("#a #b #c") << QStringLiteral("c") << true;
        QTest::addRow("empty text") << QString() << QStringLiteral("a") << false;
    }
    void hasTag()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QTEST(hasHashtag(text, tag), "has");
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<Ranges>("ranges");
        const Ranges bank{{0, 4}, {5, 9}, {10, 14}};
        QTest::addRow("case ignored") << QStringLiteral("Bank BANK bank") << QStringLiteral("bank") << bank;
        QTest::addRow("query trimmed") << QStringLiteral("Bank BANK bank") << QStringLiteral("  bank  ") << bank;
        // The search goes on behind the match just found. After 0 to 2 a single "a" is left, so
        // the overlapping match at 1 is not reported.
        QTest::addRow("no overlaps") << QStringLiteral("aaa") << QStringLiteral("aa") << Ranges{{0, 2}};
        QTest::addRow("whole tags only") << QStringLiteral("#Work and #workshop") << QStringLiteral("#work")
                                         << Ranges{{0, 5}};
        QTest::addRow("partial tag matches nothing") << QStringLiteral("#work") << QStringLiteral("#wor") << Ranges{};
        // The leading sign makes this a tag query, and no tag can contain a space, so even a text
        // equal to the query gives nothing.
        QTest::addRow("tag query with a space") << QStringLiteral("#foo bar") << QStringLiteral("#foo bar") << Ranges{};
        // A lone sign is searched as a character, so the sign at 4 is marked although it starts no
        // tag.
        QTest::addRow("lone sign is plain") << QStringLiteral("a#b #") << QStringLiteral("#") << Ranges{{1, 2}, {4, 5}};
        QTest::addRow("Korean tag") << QStringLiteral("여행 #가족 #가족여행") << QStringLiteral("#가족")
                                    << Ranges{{3, 6}};
        QTest::addRow("Korean text") << QStringLiteral("우리 가족 가족") << QStringLiteral("가족")
                                     << Ranges{{3, 5}, {6, 8}};
        // The query is empty once trimmed, and an empty query marks nothing instead of matching at
        // every position.
        QTest::addRow("empty query") << QStringLiteral("abc") << QStringLiteral("   ") << Ranges{};
        QTest::addRow("empty text") << QString() << QStringLiteral("a") << Ranges{};
        // Lower-casing U+0130 gives two units; the text is then searched as typed so offsets stay true.
        QTest::addRow("length-changing text searched as typed")
            << QStringLiteral("\u0130stanbul Bank bank") << QStringLiteral("bank") << Ranges{{14, 18}};
        // The emoji takes two units and the space one, so "key" starts at 3, not 2.
        QTest::addRow("emoji before a match")
            << QStringLiteral("\U0001F600 key") << QStringLiteral("KEY") << Ranges{{3, 6}};
    }
    void ranges()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(Ranges, ranges);
        QCOMPARE(searchMatchRanges(text, query), ranges);
        // The first offset must agree with the list of ranges for every row, with -1 when there
        // are none.
        QCOMPARE(firstMatchOffset(text, query), ranges.isEmpty() ? -1 : ranges.first().start);
    }
};

QTEST_GUILESS_MAIN(TestHashtag)
#include "test_hashtag.moc"
