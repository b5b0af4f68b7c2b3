/*
 * Holds the lower-case search helpers and hasHashtag to the answers of simpler, slower ways of
 * doing the same. The searches are compared with lower-casing the whole text and then looking in
 * the copy, and hasHashtag with going through every match. Needles are passed in already
 * lower-cased; the helpers deal with the case of the text. Most checks run in loops over many
 * inputs, so a failure message names the input that broke.
 */
#include "core/util/hashtag.h"
#include "core/util/lower_case_search.h"

#include <QTest>

using namespace zevrin;

namespace {

// Texts where lower-casing is not plain ASCII arithmetic.
QStringList tricky()
{
    return {
        QString(),
        QStringLiteral("Bank BANK bank"),
        QStringLiteral("ΟΔΟΣ οδος"),              // Greek capital sigma at a word's end
        QStringLiteral("İstanbul iSTANBUL"),      // dotted capital I: two units when lower-cased
        QStringLiteral("5 \u212A and k"),         // Kelvin sign lower-cases to ASCII k
        QStringLiteral("STRASSE Straße ſ"),       // sharp s, long s
        QStringLiteral("\U00010400\U00010428 x"), // Deseret capital and small letter (beyond the BMP)
        QStringLiteral("pw \U0001F600 Key"),      // emoji
        QStringLiteral("가족 여행 가족여행"),
        QStringLiteral("ǅungla ǲ"), // title-case digraphs
        QString(QStringLiteral("half ") + QChar(0xDC00) + QStringLiteral(" pair")),
    };
}

// Run against every text above. Both small sigmas are here, as are the dotted i with its combining
// dot (U+0307) and needles with a space that reach across two words.
QStringList queries()
{
    return {QStringLiteral("bank"),
            QStringLiteral("k"),
            QStringLiteral("ς"),
            QStringLiteral("σ"),
            QStringLiteral("οδοσ"),
            QStringLiteral("i"),
            QStringLiteral("i\u0307s"),
            QStringLiteral("istanbul"),
            QStringLiteral("ss"),
            QStringLiteral("ß"),
            QStringLiteral("ſ"),
            QStringLiteral("\U00010428"),
            QStringLiteral("\U0001F600 k"),
            QStringLiteral("족여"),
            QStringLiteral("ǆ"),
            QStringLiteral("ǳ"),
            QStringLiteral("pair"),
            QStringLiteral(" "),
            QStringLiteral("x y")};
}

// The slow reference for hasHashtag: it collects all matches and compares whole tags in lower
// case. It must not call hasHashtag itself, or the comparison below would prove nothing.
bool hasHashtagByWalking(const QString &text, const QString &tag)
{
    for (const HashtagMatch &match : hashtagMatches(text)) {
        if (match.tag.toLower() == tag.toLower())
            return true;
    }
    return false;
}

} // namespace

class TestLowerCaseSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyUnitLowerCasesAsInAWholeString()
    {
        // The counter is wider than 16 bits because a char16_t would wrap from 0xFFFF to 0 and the
        // loop would never end.
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            const QChar c(static_cast<char16_t>(unit));
            // Half of a surrogate pair is no character by itself; tricky() covers real pairs and a
            // stray half.
            if (c.isSurrogate())
                continue;
            const QString text(c);
            const QString lower = text.toLower();
            // The unit must be found by its own lower-case form, but not once an "x" follows, as
            // that needle runs past the end of the text.
            if (!lowerCaseContains(text, lower) || lowerCaseContains(text, QString(lower + u'x')))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(unit, 4, 16, QLatin1Char('0'))));
            // U+0130 is the one unit here that must be reported as not lower-casing unit by unit,
            // since its lower-case form has two units.
            QCOMPARE(lowerCasesUnitByUnit(text), unit != 0x0130);
        }
    }

    void agreesWithLowerCasedCopies()
    {
        for (const QString &text : tricky()) {
            for (const QString &query : queries()) {
                const QString needle = query.toLower();
                if (lowerCaseContains(text, needle) != text.toLower().contains(needle))
                    QFAIL(qPrintable(text + QStringLiteral(" / ") + query));
                // Offsets agree only if lower-casing keeps the length. In "İstanbul iSTANBUL" the
                // second word starts at 9, but at 10 in the lower-cased copy. Whether the needle
                // occurs at all is compared for every text.
                if (lowerCasesUnitByUnit(text))
                    QCOMPARE(lowerCaseIndexOf(text, needle), text.toLower().indexOf(needle));
            }
        }
    }

    void indexOfWalksOccurrences()
    {
        const QString text = QStringLiteral("Bank BANK bank");
        QCOMPARE(lowerCaseIndexOf(text, u"bank", 0), 0);
        // The start offset is inclusive: from 0 the match at 0 is found, from 1 the next one is at
        // 5. A caller steps through all matches by starting again just after the last one.
        QCOMPARE(lowerCaseIndexOf(text, u"bank", 1), 5);
        QCOMPARE(lowerCaseIndexOf(text, u"bank", 6), 10);
        QCOMPARE(lowerCaseIndexOf(text, u"bank", 11), -1);
    }

    void hasHashtagAgreesWithTheMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("ASCII ends") << QStringLiteral("#work, #work_x #works #Work\n#WORK");
        // Hangul continues a tag begun in ASCII, so the first tag is "work가" and "work" must not
        // be found.
        QTest::addRow("Hangul next to ASCII") << QStringLiteral("#work가 #가족여행 #가족 #가족1");
        QTest::addRow("accented letters") << QStringLiteral("#café #cafe\u0301 #caféx");
        // The Kelvin sign lower-cases to a plain k, so both tags here answer to "key".
        QTest::addRow("Kelvin sign") << QStringLiteral("#\u212Aey #key");
        // The first tag lower-cases to an i, a combining dot and "stanbul", so it matches that
        // longer spelling in the list below and not plain "istanbul".
        QTest::addRow("dotted capital I") << QStringLiteral("#İstanbul #istanbul");
        QTest::addRow("emoji after a tag") << QStringLiteral("#trip\U0001F600 #tripx");
        QTest::addRow("kana and prolonged-sound mark") << QStringLiteral("#ラーメン #ラーメン屋");
        QTest::addRow("hyphen") << QStringLiteral("#e-mail #email");
        QTest::addRow("tag at the very end") << QStringLiteral("words #end");
        // No tag has an empty name, so even the empty string in the list below must not be found
        // here.
        QTest::addRow("lone sign") << QStringLiteral("# #");
    }
    void hasHashtagAgreesWithTheMatches()
    {
        QFETCH(QString, text);
        // Every name is tried on every text, so most pairs check that nothing is found. "e-mail"
        // can never be a tag, because the hyphen ends it after "e".
        const QStringList tags{QStringLiteral("work"),
                               QStringLiteral("WORK"),
                               QStringLiteral("works"),
                               QStringLiteral("work_x"),
                               QStringLiteral("가족"),
                               QStringLiteral("가족여행"),
                               QStringLiteral("café"),
                               QStringLiteral("cafe"),
                               QStringLiteral("key"),
                               QStringLiteral("istanbul"),
                               QStringLiteral("i\u0307stanbul"),
                               QStringLiteral("trip"),
                               QStringLiteral("ラーメン"),
                               QStringLiteral("e"),
                               QStringLiteral("e-mail"),
                               QStringLiteral("end"),
                               QString(),
                               QStringLiteral("work가")};
        for (const QString &tag : tags) {
            if (hasHashtag(text, tag) != hasHashtagByWalking(text, tag))
                QFAIL(qPrintable(QStringLiteral("tag ") + tag));
        }
    }
};

QTEST_GUILESS_MAIN(TestLowerCaseSearch)
#include "test_lower_case_search.moc"
