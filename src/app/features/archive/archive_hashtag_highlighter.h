#pragma once

#include <QString>
#include <QSyntaxHighlighter>

namespace zevrin {

// Colours the hashtags of a description, and marks where the search text occurs.
class ArchiveHashtagHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    ArchiveHashtagHighlighter(QTextDocument *document, QString search);

protected:
    void highlightBlock(const QString &text) override;

private:
    QString m_search;
};

} // namespace zevrin
