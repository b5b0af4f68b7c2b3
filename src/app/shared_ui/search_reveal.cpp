/*
 * Brings the first match of a search into view in two stages. revealFirstMatch finds the match's
 * offset, waits for the event loop, and animates the page's scroll bar; when that ends, the
 * field's own scroll bar is set to the value from revealLineFor. The offset is found in `text` but
 * applied to the field's document, so both must hold the same characters.
 */
#include "shared_ui/search_reveal.h"

#include "core/util/search_match.h"

#include <QEasingCurve>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace zevrin {

int revealLineFor(QPlainTextEdit *field, qsizetype offset)
{
    // A plain text field scrolls by layout lines: the scroll bar's value is the first visible line.
    const QTextBlock block = field->document()->findBlock(static_cast<int>(offset));
    if (!block.isValid())
        return 0;
    int line = block.firstLineNumber();
    if (const QTextLayout *layout = block.layout()) {
        const QTextLine inBlock = layout->lineForTextPosition(static_cast<int>(offset - block.position()));
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    QScrollBar *bar = field->verticalScrollBar();
    return std::clamp(line - 1, bar->minimum(), bar->maximum());
}

void revealFirstMatch(QPlainTextEdit *field, QScrollArea *page, const QString &query, const QString &text)
{
    const qsizetype offset = firstMatchOffset(text, query);
    if (offset < 0 || !field)
        return;
    QPointer<QPlainTextEdit> guardField(field);
    QPointer<QScrollArea> guardPage(page);
    QTimer::singleShot(0, field, [guardField, guardPage, offset] {
        if (!guardField || !guardPage)
            return;
        QScrollBar *pageBar = guardPage->verticalScrollBar();
        const auto scrollInside = [guardField, offset] {
            if (!guardField)
                return;
            guardField->verticalScrollBar()->setValue(revealLineFor(guardField, offset));
        };
        QWidget *content = guardPage->widget();
        // Without a content widget there is no page position to work out, so only the field
        // scrolls, at once.
        if (!content) {
            scrollInside();
            return;
        }
        const int fieldTop = guardField->mapTo(content, QPoint(0, 0)).y();
        const int viewport = guardPage->viewport()->height();
        // With the field's top at 600 and a viewport 400 high, the target is 600 - 60 = 540,
        // within the bar's range.
        const int target =
            std::clamp(fieldTop - static_cast<int>(viewport * 0.15), pageBar->minimum(), pageBar->maximum());
        auto *animation = new QPropertyAnimation(pageBar, "value", pageBar);
        animation->setDuration(250);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(pageBar->value());
        animation->setEndValue(target);
        QObject::connect(animation, &QPropertyAnimation::finished, guardField, scrollInside);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

} // namespace zevrin
