/*
 * Builds one row of a badge pill, a wrapping hint text and a close button. The hint comes from the
 * owner through setText, while retranslate fills in only the badge and the tooltip. A click on the
 * button just emits closeRequested, so hiding the bubble is up to whoever handles that signal.
 */
#include "features/home/guide_bubble.h"

#include "l10n/localization_context.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zevrin {

GuideBubble::GuideBubble(LocalizationContext &l10n, QWidget *parent)
    : QFrame(parent), m_l10n(l10n), m_pill(new QLabel(this)), m_text(new QLabel(this)), m_close(new QToolButton(this))
{
    setObjectName(u"guideBubble"_s);
    setProperty("box", u"highlight"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 6, 10);
    row->setSpacing(10);
    m_pill->setObjectName(u"guidePill"_s);
    m_pill->setFont(theme::font(10, QFont::ExtraBold));
    m_pill->setStyleSheet(
        u"QLabel { background: %1; color: white; border-radius: 8px; padding: 2px 7px; }"_s.arg(theme::primary.name()));
    row->addWidget(m_pill, 0, Qt::AlignTop);
    m_text->setObjectName(u"guideText"_s);
    m_text->setWordWrap(true);
    m_text->setFont(theme::font(13, QFont::Medium));
    m_text->setStyleSheet(u"color: %1;"_s.arg(theme::text.name()));
    // The stretch of 1 gives the text the spare width; the pill and the button stay at the top
    // when it wraps.
    row->addWidget(m_text, 1);
    m_close->setObjectName(u"guideClose"_s);
    m_close->setIcon(Icons::icon(Icons::Glyph::close, theme::secondaryText, 18));
    m_close->setIconSize(QSize(18, 18));
    connect(m_close, &QToolButton::clicked, this, &GuideBubble::closeRequested);
    row->addWidget(m_close, 0, Qt::AlignTop);
    retranslate();
}

void GuideBubble::setText(const QString &text)
{
    m_text->setText(text);
}

QString GuideBubble::text() const
{
    return m_text->text();
}

// The hint itself is left as it is, so after a language change the owner must call setText again,
// as HomeScreen::refresh does.
void GuideBubble::retranslate()
{
    m_pill->setText(m_l10n.tr().newBadge());
    m_close->setToolTip(m_l10n.tr().close());
}

} // namespace zevrin
