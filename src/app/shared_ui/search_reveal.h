#pragma once

#include <QString>

class QPlainTextEdit;
class QScrollArea;

namespace zevrin {

// When an editor opens from a search, brings the first match of `query` in its body field into
// view: after the current frame, the page scrolls (animated) so the field's top stands at 15 % of
// the page's height, then the field scrolls inside so the matching line stands one line below its
// top, or as near as its content allows. Does nothing when `text` holds no match; stops quietly
// when the field or the page goes away meanwhile.
void revealFirstMatch(QPlainTextEdit *field, QScrollArea *page, const QString &query, const QString &text);

// The first visible line of `field` that puts the line holding `offset` one line below its top,
// clamped to the field's scroll range.
[[nodiscard]] int revealLineFor(QPlainTextEdit *field, qsizetype offset);

} // namespace zevrin
