/*
 * Styles a text document by cutting its whole text into runs and letting each block format the
 * part of them that falls inside it. An edit or a new search text makes the cached runs stale; the
 * first block redrawn afterwards recomputes them in refreshRuns(), and the following blocks reuse
 * the result.
 */
#include "shared_ui/hashtag_editing_controller.h"

#include "core/util/hashtag.h"
#include "core/util/search_match.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

namespace zevrin {

namespace {

const QColor kTagColour(0x4F, 0x46, 0xE5);
const QColor kMatchBackground(0xFD, 0xE6, 0x8A);

} // namespace

// The cast picks the base constructor that only takes a parent. The one for a QTextDocument would
// attach at once, ahead of the connection made here.
HashtagEditingController::HashtagEditingController(QTextDocument *document)
    : QSyntaxHighlighter(static_cast<QObject *>(document))
{
    // Connected before the highlighter itself attaches, so the runs are marked stale before it
    // redraws the blocks of a change.
    connect(document, &QTextDocument::contentsChange, this, [this] { m_textChanged = true; });
    setDocument(document);
}

void HashtagEditingController::setHighlight(const QString &highlight)
{
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    ++m_highlightChanges;
    // Redraws every block; refreshRuns() then sees that m_cachedHighlight differs and searches
    // again.
    rehighlight();
}

QList<HashtagEditingController::Run> HashtagEditingController::runsOf(const QString &text, const QString &highlight)
{
    const QList<HashtagMatch> tags = hashtagMatches(text);
    const QList<MatchRange> matches = searchMatchRanges(text, highlight);
    if (tags.isEmpty() && matches.isEmpty())
        return {Run{.start = 0, .end = text.size(), .tag = false, .match = false}};

    // Every boundary becomes a cut, so no run is partly inside a tag or a match. With a tag at 0–3
    // and a match at 2–5 in a text of 6, the cuts are 0, 2, 3, 5, 6: tag, tag and match, match,
    // plain.
    QList<qsizetype> cuts{0, text.size()};
    for (const HashtagMatch &tag : tags)
        cuts << tag.start << tag.end;
    for (const MatchRange &match : matches)
        cuts << match.start << match.end;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    QList<Run> runs;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        const qsizetype a = cuts[i];
        const qsizetype b = cuts[i + 1];
        Run run{.start = a, .end = b};
        run.tag =
            std::any_of(tags.begin(), tags.end(), [&](const HashtagMatch &t) { return t.start <= a && t.end >= b; });
        run.match = std::any_of(matches.begin(), matches.end(),
                                [&](const MatchRange &m) { return m.start <= a && m.end >= b; });
        runs.append(run);
    }
    return runs;
}

void HashtagEditingController::refreshRuns()
{
    // Tags never cross a line, but the search's case rule looks at the whole text, so the runs
    // are found once per edit over the whole document and each block takes its share.
    QTextDocument *doc = document();
    if (!doc)
        return;
    if (!m_textChanged && m_cachedHighlight == m_highlight)
        return;
    m_textChanged = false;
    m_cachedHighlight = m_highlight;
    // toPlainText() puts one character between blocks, so offsets in the runs equal document
    // positions and can be compared with a block's position.
    m_runs = runsOf(doc->toPlainText(), m_highlight);
}

void HashtagEditingController::highlightBlock(const QString &text)
{
    refreshRuns();
    const qsizetype blockStart = currentBlock().position();
    const qsizetype blockEnd = blockStart + text.size();

    QTextCharFormat tagFormat;
    tagFormat.setForeground(kTagColour);
    tagFormat.setFontWeight(QFont::DemiBold);

    for (const Run &run : std::as_const(m_runs)) {
        if (!run.tag && !run.match)
            continue;
        // Clips the run to this block, then makes it relative to the block's start. A run 8–14 in
        // a block at 10–20 becomes 10–14 and is set as offset 0, length 4.
        const qsizetype start = std::max(run.start, blockStart);
        const qsizetype end = std::min(run.end, blockEnd);
        if (start >= end)
            continue;
        QTextCharFormat format;
        if (run.tag)
            format = tagFormat;
        if (run.match) {
            format.setBackground(kMatchBackground);
            format.setFontWeight(QFont::DemiBold);
        }
        // setFormat() replaces the format of its range, so both styles are merged into one format
        // first.
        setFormat(static_cast<int>(start - blockStart), static_cast<int>(end - start), format);
    }
}

} // namespace zevrin
