/*
 * Turns a password rule into text in three steps: the context settles site token, year and month,
 * each segment is rendered and joined, and the policy step then adds what the joined text lacks.
 * Nothing is kept between calls, and the clock is read only while a context is made, so the later
 * steps depend on their arguments alone. Letters and digits are tested as ASCII throughout, so an
 * accented letter counts as a symbol in the policy and ends the site token.
 */
#include "core/password/password_suggester.h"

#include "core/util/clock.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace zevrin {

namespace {

bool isAsciiLower(QChar c)
{
    return c >= u'a' && c <= u'z';
}
bool isAsciiUpper(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isAsciiAlnum(QChar c)
{
    return isAsciiLower(c) || isAsciiUpper(c) || isAsciiDigit(c);
}

template <typename Pred> bool containsWhere(const QString &text, Pred pred)
{
    return std::any_of(text.begin(), text.end(), pred);
}

QString twoDigitYear(int year)
{
    // In C++ the remainder of a negative number is negative: -1 gives -1, then 99, then 99. Year
    // 2005 gives "05".
    const int yy = ((year % 100) + 100) % 100;
    return QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'));
}

QString twoDigitMonth(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

QString fourDigitYear(int year)
{
    // The sign is added after padding, so -44 becomes "-0044". Four is a minimum width; a
    // five-digit year keeps all its digits.
    const QString digits = QStringLiteral("%1").arg(qAbs(year), 4, 10, QLatin1Char('0'));
    return year < 0 ? u'-' + digits : digits;
}

// Drops a leading "letters://" and then a leading "www.".
QStringView withoutSchemeAndWww(QStringView text)
{
    qsizetype letters = 0;
    while (letters < text.size() && isAsciiLower(text.at(letters)))
        ++letters;
    if (letters > 0 && text.mid(letters).startsWith(u"://"))
        text = text.mid(letters + 3);
    if (text.startsWith(u"www."))
        text = text.mid(4);
    return text;
}

} // namespace

SuggestContext SuggestContext::fromEntry(const QString &title, const QString &url, std::optional<int> ruleYear,
                                         std::optional<int> ruleMonth, const Clock &clock)
{
    // Local time, so around midnight at the end of a month the user's own calendar decides the
    // digits, not UTC.
    const QDate today = clock.now().toLocalTime().date();
    return {deriveToken(url, title), ruleYear.value_or(today.year()), ruleMonth.value_or(today.month())};
}

SuggestContext SuggestContext::fromEntry(const PasswordEntry &memo, const Clock &clock)
{
    return fromEntry(memo.title, memo.url, memo.ruleYear, memo.ruleMonth, clock);
}

QString SuggestContext::deriveToken(const QString &url, const QString &title)
{
    const QString source = (url.trimmed().isEmpty() ? title : url).trimmed().toLower();
    // A view into `source`, which has to outlive it; the result is copied out by toString() at the
    // end.
    const QStringView rest = withoutSchemeAndWww(source);
    const auto first = std::find_if(rest.begin(), rest.end(), isAsciiLower);
    const auto last = std::find_if_not(first, rest.end(), isAsciiLower);
    if (first == last)
        return QStringLiteral("x");
    return rest.mid(first - rest.begin(), last - first).toString();
}

SuggestResult PasswordSuggester::generate(const PasswordRule &rule, const SuggestContext &context,
                                          const std::optional<QString> &baseWord)
{
    // Must come before the dereference of `baseWord` below. A stored base wins over a typed word.
    if (!rule.storeBase && !baseWord)
        throw std::invalid_argument(kBaseWordRequired);
    // Trimmed first, so that the front and end positions fall on the word and not on a blank
    // around it.
    const QString base = applyUpper((rule.storeBase ? rule.base : *baseWord).trimmed(), rule.upperPos);

    QString composed;
    for (const RuleSegment &segment : rule.segments) {
        switch (segment.type) {
        case SegmentType::base:
            composed += base;
            break;
        case SegmentType::digits:
            composed += renderDigits(segment, context);
            break;
        case SegmentType::special:
            composed += segment.symbol;
            break;
        case SegmentType::site:
            composed += renderSite(segment, context.siteToken);
            break;
        }
    }
    return applyPolicy(composed, rule, context);
}

QString PasswordSuggester::applyUpper(const QString &word, CasePos position)
{
    // An empty word has to leave here, as it has no valid index. For "word" the middle is index 2,
    // giving "woRd"; for "cat" it is 1, giving "cAt".
    if (position == CasePos::none || word.isEmpty())
        return word;
    qsizetype index = 0;
    switch (position) {
    case CasePos::none:
    case CasePos::front:
        index = 0;
        break;
    case CasePos::middle:
        index = word.size() / 2;
        break;
    case CasePos::end:
        index = word.size() - 1;
        break;
    }
    // One code unit is replaced by its simple upper-case mapping; characters without one (digits,
    // Hangul, half of a surrogate pair) stay as they are.
    QString result = word;
    result[index] = result.at(index).toUpper();
    return result;
}

QString PasswordSuggester::renderDigits(const RuleSegment &segment, const SuggestContext &context)
{
    // April 2031 gives "2031", "31", "04" and "0431" for the first four modes; fixed digits are
    // taken from the rule as they are.
    switch (segment.digitMode) {
    case DigitMode::yyyy:
        return fourDigitYear(context.year);
    case DigitMode::yy:
        return twoDigitYear(context.year);
    case DigitMode::mm:
        return twoDigitMonth(context.month);
    case DigitMode::mmyy:
        return twoDigitMonth(context.month) + twoDigitYear(context.year);
    case DigitMode::fixed:
        return segment.fixedDigits;
    }
    return {};
}

QString PasswordSuggester::renderSite(const RuleSegment &segment, const QString &siteToken)
{
    if (siteToken.isEmpty())
        return QStringLiteral("x");
    // clamp needs its lower bound not above the upper one, hence the empty check before it. For
    // the token "shop" a length of 0 gives "s" and 9 gives "shop".
    const qsizetype n = std::clamp<qsizetype>(segment.siteLen, 1, siteToken.size());
    const QString letters = siteToken.left(n);
    return segment.siteUpper ? letters.toUpper() : letters;
}

SuggestResult PasswordSuggester::applyPolicy(const QString &text, const PasswordRule &rule,
                                             const SuggestContext &context)
{
    if (!rule.enforceMix && text.size() >= rule.minLength)
        return {text, false};

    const QString yy = twoDigitYear(context.year);
    QString result = text;
    bool adjusted = false;
    // The order matters, since each test sees what earlier steps added. With year 2026 and no
    // symbol in the rule, "k" becomes "k26", "k26@", then "K26@". Raising the only lower-case
    // letter left none, which is why that test comes last and gives "K26@a".
    if (rule.enforceMix) {
        if (!containsWhere(result, isAsciiDigit)) {
            result += yy;
            adjusted = true;
        }
        if (!containsWhere(result, [](QChar c) { return !isAsciiAlnum(c); })) {
            result += defaultSymbol(rule);
            adjusted = true;
        }
        if (!containsWhere(result, isAsciiUpper)) {
            const auto lower = std::find_if(result.begin(), result.end(), isAsciiLower);
            if (lower != result.end())
                *lower = lower->toUpper();
            else
                result.prepend(u'A');
            adjusted = true;
        }
        if (!containsWhere(result, isAsciiLower)) {
            result += u'a';
            adjusted = true;
        }
    }
    // Grows by two digits a round, so it can pass the minimum by one: length 7 with a minimum of
    // 10 goes to 9, then 11.
    while (result.size() < rule.minLength) {
        result += yy;
        adjusted = true;
    }
    return {result, adjusted};
}

QString PasswordSuggester::defaultSymbol(const PasswordRule &rule)
{
    // Segments with an empty symbol are passed over, so a later one can still supply it.
    for (const RuleSegment &segment : rule.segments) {
        if (segment.type == SegmentType::special && !segment.symbol.isEmpty())
            return segment.symbol;
    }
    return QStringLiteral("@");
}

} // namespace zevrin
