#include "core/util/search_match.h"

#include "core/util/hashtag.h"

namespace zevrin {

namespace {

QList<MatchRange> tagRanges(const QString &text, const QString &wantedTag)
{
    QList<MatchRange> ranges;
    for (const HashtagMatch &match : hashtagMatches(text)) {
        if (match.tag.toLower() == wantedTag)
            ranges.append({match.start, match.end});
    }
    return ranges;
}

QList<MatchRange> plainRanges(const QString &text, const QString &query, bool firstOnly)
{
    const QString lowerText = text.toLower();
    // Lower-casing can change a text's length (a dotted capital I becomes two units); offsets found
    // in such a text would point beside the words on screen, so it is searched as typed.
    const bool sameLength = lowerText.size() == text.size();
    const QString &haystack = sameLength ? lowerText : text;
    const QString needle = sameLength ? query.toLower() : query;

    QList<MatchRange> ranges;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0)
            break;
        ranges.append({at, at + needle.size()});
        if (firstOnly)
            break;
        from = at + needle.size();
    }
    return ranges;
}

QList<MatchRange> ranges(const QString &text, const QString &query, bool firstOnly)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty() || text.isEmpty())
        return {};
    if (trimmed.size() > 1 && trimmed.startsWith(u'#'))
        return tagRanges(text, trimmed.mid(1).toLower());
    return plainRanges(text, trimmed, firstOnly);
}

} // namespace

QList<MatchRange> searchMatchRanges(const QString &text, const QString &query)
{
    return ranges(text, query, false);
}

qsizetype firstMatchOffset(const QString &text, const QString &query)
{
    const QList<MatchRange> found = ranges(text, query, true);
    return found.isEmpty() ? -1 : found.first().start;
}

} // namespace zevrin
