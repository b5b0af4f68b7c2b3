#include "core/util/hashtag.h"

#include "core/util/lower_case_search.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace zevrin {

namespace {

// PCRE refuses a subject that is not well-formed UTF-16, which would hide every tag of a text
// holding one stray surrogate (a half-deleted emoji). Replacing stray halves by U+FFFD keeps every
// offset where it was, so ranges still refer to the caller's text.
QString wellFormed(const QString &text)
{
    const auto isSurrogate = [](QChar c) { return c.isSurrogate(); };
    if (std::none_of(text.begin(), text.end(), isSurrogate))
        return text;
    QString copy = text;
    const qsizetype n = copy.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = copy.at(i);
        if (c.isHighSurrogate() && i + 1 < n && copy.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            copy[i] = QChar::ReplacementCharacter;
    }
    return copy;
}

// Calls `onMatch(start, end, tag)` for each hashtag until it returns false.
template <typename OnMatch> void forEachHashtag(const QString &text, OnMatch onMatch)
{
    if (!text.contains(u'#'))
        return;
    QRegularExpressionMatchIterator it = tagPattern().globalMatch(wellFormed(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!onMatch(match.capturedStart(0), match.capturedEnd(0), match.captured(1)))
            return;
    }
}

// Whether a unit belongs to a hashtag, for the units whose answer is certain without the pattern:
// ASCII, Hangul syllables and the CJK ideographs of the basic block. None for any other unit.
std::optional<bool> knownTagUnit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x4E00 && c <= 0x9FFF))
        return true;
    return std::nullopt;
}

// Whether the hashtag that starts with the number sign at `at` is exactly `length` units long.
bool tagAtHasLength(const QString &text, qsizetype at, qsizetype length)
{
    const qsizetype end = at + 1 + length;
    bool known = true;
    for (qsizetype i = at + 1; i < end && known; ++i) {
        const std::optional<bool> tagUnit = knownTagUnit(text.at(i).unicode());
        known = tagUnit.has_value();
        if (known && !*tagUnit)
            return false;
    }
    if (known) {
        const std::optional<bool> continues =
            end < text.size() ? knownTagUnit(text.at(end).unicode()) : std::optional<bool>(false);
        if (continues)
            return !*continues;
    }
    const QRegularExpressionMatch match =
        tagPattern().match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() && match.capturedLength(1) == length;
}

} // namespace

const QRegularExpression &tagPattern()
{
    static const QRegularExpression pattern = [] {
        QRegularExpression re(QStringLiteral("#([\\p{L}\\p{N}_]+)"), QRegularExpression::UseUnicodePropertiesOption);
        re.optimize();
        return re;
    }();
    return pattern;
}

QList<HashtagMatch> hashtagMatches(const QString &text)
{
    QList<HashtagMatch> matches;
    forEachHashtag(text, [&](qsizetype start, qsizetype end, QString tag) {
        matches.append({start, end, std::move(tag)});
        return true;
    });
    return matches;
}

QStringList parseHashtags(const QString &text)
{
    QStringList tags;
    QSet<QString> seen;
    forEachHashtag(text, [&](qsizetype, qsizetype, QString tag) {
        const QString lower = tag.toLower();
        if (!seen.contains(lower)) {
            seen.insert(lower);
            tags.append(std::move(tag));
        }
        return true;
    });
    return tags;
}

bool hasHashtag(const QString &text, const QString &tag)
{
    if (!text.contains(u'#'))
        return false;
    const QString wanted = tag.toLower();
    if (lowerCasesUnitByUnit(text)) {
        // Offsets of the lower-cased text are those of the text. A number sign cannot lie inside a
        // hashtag, so each "#" followed by tag characters starts one: only the places where "#"
        // and the wanted tag are written need the pattern, to see that the tag ends there.
        const QString needle = u'#' + wanted;
        for (qsizetype at = lowerCaseIndexOf(text, needle); at >= 0; at = lowerCaseIndexOf(text, needle, at + 1)) {
            if (!wanted.isEmpty() && tagAtHasLength(text, at, wanted.size()))
                return true;
        }
        return false;
    }
    bool found = false;
    forEachHashtag(text, [&](qsizetype, qsizetype, const QString &candidate) {
        found = candidate.toLower() == wanted;
        return !found;
    });
    return found;
}

} // namespace zevrin
