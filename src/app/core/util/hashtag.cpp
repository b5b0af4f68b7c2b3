#include "core/util/hashtag.h"

#include <QSet>

#include <algorithm>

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
template<typename OnMatch>
void forEachHashtag(const QString &text, OnMatch onMatch)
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
    const QString wanted = tag.toLower();
    bool found = false;
    forEachHashtag(text, [&](qsizetype, qsizetype, const QString &candidate) {
        found = candidate.toLower() == wanted;
        return !found;
    });
    return found;
}

} // namespace zevrin
