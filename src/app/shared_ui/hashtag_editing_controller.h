#pragma once

#include <QList>
#include <QString>
#include <QSyntaxHighlighter>

class QTextDocument;

namespace zevrin {

// Colours the text of a multi-line body field: hashtags in the tag style, the matches of a search
// text in the match style (laid over the tag style where both apply). The field's text itself is
// never changed, so typing, undo and the input method work as in any plain text field.
class HashtagEditingController : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    // One stretch of the text with the styles that apply to it (UTF-16 offsets, end exclusive).
    struct Run
    {
        qsizetype start = 0;
        qsizetype end = 0;
        bool tag = false;
        bool match = false;
        friend bool operator==(const Run &, const Run &) = default;
    };

    explicit HashtagEditingController(QTextDocument *document);

    [[nodiscard]] QString highlight() const { return m_highlight; }
    // A different value redraws the field; the same value does nothing.
    void setHighlight(const QString &highlight);
    // How many times the styles were recomputed for a new highlight (tests watch it).
    [[nodiscard]] int highlightChanges() const { return m_highlightChanges; }

    // The runs of a whole text: one plain run when it holds neither a tag nor a match; otherwise
    // the stretches between all tag and match boundaries.
    [[nodiscard]] static QList<Run> runsOf(const QString &text, const QString &highlight);

protected:
    void highlightBlock(const QString &text) override;

private:
    void refreshRuns();

    QString m_highlight;
    int m_highlightChanges = 0;
    // Set by every change of the text, before the highlighter redraws the changed blocks.
    // (The document's revision is no use: replacing the whole text keeps it.)
    bool m_textChanged = true;
    QString m_cachedHighlight;
    QList<Run> m_runs; // of the whole document text
};

} // namespace zevrin
