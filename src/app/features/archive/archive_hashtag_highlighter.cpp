/*
 * Formats a description one text block at a time: hashtags first, then the hits of the trimmed
 * search text, ignoring case.
 */
#include "features/archive/archive_hashtag_highlighter.h"

#include "core/util/hashtag.h"
#include "theme.h"

namespace zevrin {

ArchiveHashtagHighlighter::ArchiveHashtagHighlighter(QTextDocument *document, QString search)
    : QSyntaxHighlighter(document), m_search(search.trimmed())
{}

void ArchiveHashtagHighlighter::highlightBlock(const QString &text)
{
    QTextCharFormat tag;
    tag.setForeground(theme::primary);
    tag.setFontWeight(QFont::DemiBold);
    for (const HashtagMatch &match : hashtagMatches(text))
        setFormat(int(match.start), int(match.end - match.start), tag);
    // An empty search must stop here: indexOf() would match it without moving on, and the loop
    // below would not end.
    if (m_search.isEmpty() || m_search.startsWith(QLatin1Char('#')))
        return;
    QTextCharFormat found;
    found.setBackground(QColor(0xFF, 0xE0, 0x82));
    // Continues after the whole hit, so hits never overlap: "aa" in "aaaa" is marked at 0 and 2.
    for (qsizetype at = text.indexOf(m_search, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(m_search, at + m_search.size(), Qt::CaseInsensitive))
        setFormat(int(at), int(m_search.size()), found);
}

} // namespace zevrin
