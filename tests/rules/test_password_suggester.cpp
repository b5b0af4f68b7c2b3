/*
 * Pins down how a password suggestion is built from a rule and a context of site token, year and
 * month. Small helpers assemble rules from segments, and data tables feed them to
 * PasswordSuggester. The generate table covers the whole path: segments are rendered in order, a
 * letter is raised, missing kinds of character are added and the year is repeated until the
 * minimum length is met. The other tests take single steps, such as digits, site letters and
 * letter case, and the derivation of the context from a memo.
 */
#include "core/password/password_suggester.h"
#include "core/util/clock.h"

#include <QTest>

#include <stdexcept>

using namespace zevrin;

namespace {

RuleSegment segment(SegmentType type)
{
    RuleSegment s;
    s.type = type;
    return s;
}

RuleSegment digits(DigitMode mode, QString fixed = {})
{
    RuleSegment s = segment(SegmentType::digits);
    s.digitMode = mode;
    s.fixedDigits = std::move(fixed);
    return s;
}

RuleSegment siteSegment(int length, bool upper)
{
    RuleSegment s = segment(SegmentType::site);
    s.siteLen = length;
    s.siteUpper = upper;
    return s;
}

RuleSegment special(QString symbol)
{
    RuleSegment s = segment(SegmentType::special);
    s.symbol = std::move(symbol);
    return s;
}

// Leaving segments out gives the default list, while passing {} gives a rule with no segments at
// all; the two lead to very different passwords.
PasswordRule rule(QString base, QList<RuleSegment> segments = PasswordRule::defaultSegments())
{
    PasswordRule r;
    r.base = std::move(base);
    r.segments = std::move(segments);
    return r;
}

// Renders as 25 for the two-digit year and 03 for the month in the expected passwords below.
const SuggestContext naver2025{QStringLiteral("naver"), 2025, 3};

} // namespace

// QTest carries column values through the meta-type system, which these declarations make the
// types known to; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PasswordRule)
Q_DECLARE_METATYPE(SuggestContext)
Q_DECLARE_METATYPE(DigitMode)
Q_DECLARE_METATYPE(CasePos)

class TestPasswordSuggester : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void generate_data()
    {
        QTest::addColumn<PasswordRule>("rule");
        QTest::addColumn<SuggestContext>("context");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("adjusted");

        // New-rule segments, three-letter base, 2025: "abc25@n" gets its first letter raised and,
        // one short of 8, the year once more.
        QTest::addRow("worked example") << rule(QStringLiteral("abc")) << naver2025 << QStringLiteral("Abc25@n25")
                                        << true;
        QTest::addRow("already complete")
            << rule(QStringLiteral("Secret")) << naver2025 << QStringLiteral("Secret25@n") << false;
        QTest::addRow("base trimmed") << rule(QStringLiteral("  Secret ")) << naver2025 << QStringLiteral("Secret25@n")
                                      << false;
        // Hangul counts as a symbol; the site letter is the only ASCII letter and is raised, so a
        // lower-case one has to be appended.
        QTest::addRow("Hangul base") << rule(QStringLiteral("가나다")) << naver2025 << QStringLiteral("가나다25@Na")
                                     << true;
        // There is no letter to raise, so A goes in front and a at the end, which brings 가나다25
        // from 5 to 7 characters; one more 25 makes 9. No @ is added, since Hangul already serves
        // as the symbol.
        QTest::addRow("Hangul base without ASCII letters")
            << rule(QStringLiteral("가나다"), {segment(SegmentType::base), digits(DigitMode::yy)}) << naver2025
            << QStringLiteral("A가나다25a25") << true;
        {
            PasswordRule r = rule(QStringLiteral("abc"), {segment(SegmentType::base), siteSegment(3, true)});
            // Without enforceMix the missing digit and symbol are left out and only the length is
            // looked at.
            r.enforceMix = false;
            r.minLength = 6;
            QTest::addRow("mix off, long enough: unchanged") << r << naver2025 << QStringLiteral("abcNAV") << false;
            // The year is added as whole pairs: 6 characters become 8, then 10, so the result may
            // exceed minLength and is not cut back.
            r.minLength = 9;
            QTest::addRow("mix off, too short: padded only") << r << naver2025 << QStringLiteral("abcNAV2525") << true;
        }
        // The base word goes unused without a base segment. The kinds are filled in as A, 25, @
        // and a, which is 5 characters, and two more 25 bring it to 9.
        QTest::addRow("no segments") << rule(QStringLiteral("abc"), {}) << naver2025 << QStringLiteral("A25@a2525")
                                     << true;
        {
            PasswordRule r = rule(QStringLiteral("word"), {segment(SegmentType::base), special(QStringLiteral("!")),
                                                           special(QStringLiteral("#"))});
            // woRd!# already has its symbols, so only a digit is missing; the 25 added for it also
            // brings the length to 8.
            r.upperPos = CasePos::middle;
            QTest::addRow("middle of four, symbols kept") << r << naver2025 << QStringLiteral("woRd!#25") << true;
        }
        {
            PasswordRule r = rule(QStringLiteral("abcd"), {segment(SegmentType::base), digits(DigitMode::mm)});
            // Six characters already exceed this minimum, yet the mix rule still raises a letter
            // and adds @ for the missing symbol.
            r.minLength = 4;
            QTest::addRow("no special segment: @") << r << naver2025 << QStringLiteral("Abcd03@") << true;
        }
    }
    void generate()
    {
        QFETCH(PasswordRule, rule);
        QFETCH(SuggestContext, context);
        const SuggestResult result = PasswordSuggester::generate(rule, context, std::nullopt);
        QTEST(result.password, "password");
        QTEST(result.adjusted, "adjusted");
    }

    void defaultSymbol()
    {
        // The empty symbol is skipped, and the first filled one wins over the later %.
        QCOMPARE(PasswordSuggester::defaultSymbol(
                     rule(QString(), {special(QString()), special(QStringLiteral("$")), special(QStringLiteral("%"))})),
                 QStringLiteral("$"));
        QCOMPARE(PasswordSuggester::defaultSymbol(rule(QString(), {segment(SegmentType::base)})), QStringLiteral("@"));
        // Only the symbol of a special segment counts, not one left in a segment of another type.
        RuleSegment base = segment(SegmentType::base);
        base.symbol = QStringLiteral("!");
        QCOMPARE(PasswordSuggester::defaultSymbol(rule(QString(), {base})), QStringLiteral("@"));
    }

    void baseWordNotStored()
    {
        // With storeBase off, nullopt means that no word was given and is refused, while an empty
        // QString is a given answer and is accepted.
        PasswordRule r = rule(QString());
        r.storeBase = false;
        try {
            (void)PasswordSuggester::generate(r, naver2025, std::nullopt);
            QFAIL("a missing base word must be refused");
        } catch (const std::invalid_argument &error) {
            // The exact text is pinned, so rewording the exception in generate breaks this test.
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("BASE word required when storeBase is off"));
        }
        QCOMPARE(PasswordSuggester::generate(r, naver2025, QStringLiteral("Typed")).password,
                 QStringLiteral("Typed25@n"));
        // An empty typed word is allowed and renders nothing.
        QCOMPARE(PasswordSuggester::generate(r, naver2025, QString()).password, QStringLiteral("25@Na2525"));
        // The stored word is ignored while the rule does not store it.
        r.base = QStringLiteral("Stored");
        QCOMPARE(PasswordSuggester::generate(r, naver2025, QStringLiteral("Typed")).password,
                 QStringLiteral("Typed25@n"));
    }

    void storedEmptyBaseDoesNotFail()
    {
        // While the rule stores its base, an empty one counts as present, so nullopt does not
        // throw and the result equals that of an empty typed word.
        QCOMPARE(PasswordSuggester::generate(rule(QString()), naver2025, std::nullopt).password,
                 QStringLiteral("25@Na2525"));
    }

    void digitModes_data()
    {
        QTest::addColumn<DigitMode>("mode");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("digits");
        QTest::addRow("yyyy") << DigitMode::yyyy << QString() << 2005 << 3 << QStringLiteral("2005");
        QTest::addRow("yyyy padded") << DigitMode::yyyy << QString() << 987 << 3 << QStringLiteral("0987");
        QTest::addRow("yy") << DigitMode::yy << QString() << 2005 << 3 << QStringLiteral("05");
        // The last two digits of the year are taken with their zeros kept: 2100 gives 00, not 0.
        QTest::addRow("yy of 2100") << DigitMode::yy << QString() << 2100 << 3 << QStringLiteral("00");
        QTest::addRow("mm") << DigitMode::mm << QString() << 2005 << 3 << QStringLiteral("03");
        QTest::addRow("mm December") << DigitMode::mm << QString() << 2005 << 12 << QStringLiteral("12");
        QTest::addRow("mmyy") << DigitMode::mmyy << QString() << 2025 << 7 << QStringLiteral("0725");
        QTest::addRow("fixed") << DigitMode::fixed << QStringLiteral("0413") << 2025 << 7 << QStringLiteral("0413");
        QTest::addRow("fixed empty") << DigitMode::fixed << QString() << 2025 << 7 << QString();
    }
    void digitModes()
    {
        QFETCH(DigitMode, mode);
        QFETCH(QString, fixed);
        QFETCH(int, year);
        QFETCH(int, month);
        QTEST(PasswordSuggester::renderDigits(digits(mode, fixed), {QStringLiteral("x"), year, month}), "digits");
    }

    void site_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("rendered");
        QTest::addRow("one letter") << 1 << false << QStringLiteral("naver") << QStringLiteral("n");
        QTest::addRow("three upper") << 3 << true << QStringLiteral("naver") << QStringLiteral("NAV");
        QTest::addRow("longer than the token") << 2 << false << QStringLiteral("x") << QStringLiteral("x");
        // Lengths below 1 are raised to 1, so a site segment still renders a character.
        QTest::addRow("zero means one") << 0 << false << QStringLiteral("naver") << QStringLiteral("n");
        QTest::addRow("negative means one") << -4 << true << QStringLiteral("naver") << QStringLiteral("N");
        // An empty token is replaced by a single x, even though three characters are asked for.
        QTest::addRow("empty token") << 3 << false << QString() << QStringLiteral("x");
    }
    void site()
    {
        QFETCH(int, length);
        QFETCH(bool, upper);
        QFETCH(QString, token);
        QTEST(PasswordSuggester::renderSite(siteSegment(length, upper), token), "rendered");
    }

    void upperPosition_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<CasePos>("position");
        QTest::addColumn<QString>("result");
        QTest::addRow("none") << QStringLiteral("word") << CasePos::none << QStringLiteral("word");
        QTest::addRow("front") << QStringLiteral("word") << CasePos::front << QStringLiteral("Word");
        // The index is the length halved and rounded down: 4 gives index 2, the r of word, and 3
        // gives index 1, the a of cat.
        QTest::addRow("middle of four") << QStringLiteral("word") << CasePos::middle << QStringLiteral("woRd");
        QTest::addRow("middle of three") << QStringLiteral("cat") << CasePos::middle << QStringLiteral("cAt");
        QTest::addRow("end") << QStringLiteral("word") << CasePos::end << QStringLiteral("worD");
        // The chosen position is not moved on to the next letter; a character without an upper
        // case leaves the word as it is.
        QTest::addRow("digit stays") << QStringLiteral("1ab") << CasePos::front << QStringLiteral("1ab");
        QTest::addRow("Hangul stays") << QStringLiteral("가나") << CasePos::end << QStringLiteral("가나");
        QTest::addRow("empty") << QString() << CasePos::end << QString();
    }
    void upperPosition()
    {
        QFETCH(QString, word);
        QFETCH(CasePos, position);
        QTEST(PasswordSuggester::applyUpper(word, position), "result");
    }

    void deriveToken_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("token");
        QTest::addRow("scheme and www") << QStringLiteral("https://www.Naver.com/login") << QString()
                                        << QStringLiteral("naver");
        // The first label of the host is taken, not the registered domain name.
        QTest::addRow("bare host") << QStringLiteral("mail.google.com") << QString() << QStringLiteral("mail");
        QTest::addRow("www without scheme") << QStringLiteral("www.daum.net") << QString() << QStringLiteral("daum");
        QTest::addRow("only one www removed") << QStringLiteral("www.www.x.com") << QString() << QStringLiteral("www");
        // A title yields its first run of ASCII letters in lower case, so "My Bank" gives my and
        // "11st shop" gives st; with no such letter the token is x.
        QTest::addRow("blank url uses the title")
            << QStringLiteral("   ") << QStringLiteral("My Bank") << QStringLiteral("my");
        QTest::addRow("Hangul title") << QString() << QStringLiteral("국민은행") << QStringLiteral("x");
        QTest::addRow("digits and symbols") << QString() << QStringLiteral("1234 !!") << QStringLiteral("x");
        QTest::addRow("letters after digits") << QString() << QStringLiteral("11st shop") << QStringLiteral("st");
        QTest::addRow("Hangul then Latin") << QString() << QStringLiteral("쿠팡 coupang") << QStringLiteral("coupang");
        QTest::addRow("nothing at all") << QString() << QString() << QStringLiteral("x");
    }
    void deriveToken()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QTEST(SuggestContext::deriveToken(url, title), "token");
    }

    void contextFromMemo()
    {
        const ManualClock clock(QDateTime(QDate(2026, 4, 9), QTime(12, 0)));
        PasswordEntry memo = PasswordEntry::create(QStringLiteral("Naver"), QString(), QString(), Timestamp::now());
        QCOMPARE(SuggestContext::fromEntry(memo, clock), (SuggestContext{QStringLiteral("naver"), 2026, 4}));
        // A memo that has had a suggestion applied keeps its digits in later months.
        memo.ruleYear = 2024;
        memo.ruleMonth = 11;
        // Only year and month are kept from the memo; the token is derived afresh, so a new url
        // changes the site part.
        memo.url = QStringLiteral("https://coupang.com");
        QCOMPARE(SuggestContext::fromEntry(memo, clock), (SuggestContext{QStringLiteral("coupang"), 2024, 11}));
    }
};

QTEST_GUILESS_MAIN(TestPasswordSuggester)
#include "test_password_suggester.moc"
