#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zevrin {

// One hashtag found in a text. Offsets are UTF-16 code units, end exclusive; the range runs from
// the number sign to the end of the tag.
struct HashtagMatch
{
    qsizetype start = 0;
    qsizetype end = 0;
    QString tag; // without the number sign

    friend bool operator==(const HashtagMatch &, const HashtagMatch &) = default;
};

// A number sign followed by the longest run of Unicode letters, Unicode numbers and underscores.
// Compiled on first use and shared for the life of the process.
[[nodiscard]] const QRegularExpression &tagPattern();

// Every hashtag of the text, left to right, not overlapping.
[[nodiscard]] QList<HashtagMatch> hashtagMatches(const QString &text);

// The distinct tags of a text (compared in lower case), in order of first appearance, each spelled
// as it first appears.
[[nodiscard]] QStringList parseHashtags(const QString &text);

// True when the text holds the tag (given without its number sign), ignoring letter case.
[[nodiscard]] bool hasHashtag(const QString &text, const QString &tag);

} // namespace zevrin
