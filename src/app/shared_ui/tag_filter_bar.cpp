/*
 * Shows a tag as a chip with a button to clear it. A click is only relayed as the cleared signal:
 * the tag and the bar stay as they are until the receiver acts. The localized names and tooltip
 * come from retranslate(), which the constructor calls once and which has to be called again after
 * a language change.
 */
#include "shared_ui/tag_filter_bar.h"

#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zevrin {

TagFilterBar::TagFilterBar(LocalizationContext &l10n, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_text(new QLabel(this)), m_clear(new QToolButton(this))
{
    setObjectName(u"tagFilterBar"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *chip = new QFrame(this);
    chip->setObjectName(u"tagFilterChip"_s);
    // The selector names the chip because QLabel is a QFrame too: a plain QFrame rule would also
    // draw the border around the text inside.
    chip->setStyleSheet(u"QFrame#tagFilterChip { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        theme::primarySurface.name(), theme::primary.name()));
    auto *inner = new QHBoxLayout(chip);
    inner->setContentsMargins(10, 2, 4, 2);
    inner->setSpacing(2);
    m_text->setStyleSheet(u"color: %1; font-weight: 600;"_s.arg(theme::primary.name()));
    inner->addWidget(m_text);
    m_clear->setObjectName(u"clearTagFilter"_s);
    m_clear->setIcon(Icons::icon(Icons::Glyph::close, theme::primary, 16));
    m_clear->setCursor(Qt::PointingHandCursor);
    inner->addWidget(m_clear);
    row->addWidget(chip);
    row->addStretch(1);
    connect(m_clear, &QToolButton::clicked, this, &TagFilterBar::cleared);
    retranslate();
}

void TagFilterBar::setTag(const QString &tag)
{
    // The bare tag is kept and the "#" is added for display only: for "work", tag() returns "work"
    // while the chip reads "#work".
    m_tag = tag;
    m_text->setText(u"#"_s + tag);
    m_text->setAccessibleName(u"#"_s + tag);
}

void TagFilterBar::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    setAccessibleName(t.tagFilterName());
    m_clear->setToolTip(t.removeTagFilter());
    m_clear->setAccessibleName(t.removeTagFilter());
}

} // namespace zevrin
