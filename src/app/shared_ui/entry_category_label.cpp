/*
 * Styles a plain label through a style sheet whose text and border colours are read from the theme
 * once, at construction.
 */
#include "shared_ui/entry_category_label.h"

#include "shared_ui/theme.h"

using namespace Qt::StringLiterals;

namespace zevrin {

EntryCategoryLabel::EntryCategoryLabel(const QString &name, QWidget *parent) : QLabel(name, parent)
{
    setObjectName(u"entryCategoryLabel"_s);
    setStyleSheet(u"color: %1; border: 1px solid %2; border-radius: 6px; padding: 1px 6px; font-size: 11px;"_s.arg(
        theme::secondaryText.name(), theme::outline.name()));
}

} // namespace zevrin
