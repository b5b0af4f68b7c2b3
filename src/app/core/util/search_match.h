#pragma once

#include <QList>
#include <QString>

namespace zevrin {

// A highlighted stretch of a text: UTF-16 code unit offsets, end exclusive.
struct MatchRange
{
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const MatchRange &, const MatchRange &) = default;
};

// Where a search query occurs in a text, ascending and without overlaps. A query of a number sign
// and a word matches whole hashtags only; any other query matches plain text, ignoring case when
// lower-casing keeps the text's length (so the ranges always refer to the unchanged text).
[[nodiscard]] QList<MatchRange> searchMatchRanges(const QString &text, const QString &query);

// Start of the first range searchMatchRanges gives, or -1.
[[nodiscard]] qsizetype firstMatchOffset(const QString &text, const QString &query);

} // namespace zevrin
