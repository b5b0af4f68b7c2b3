/*
 * Lays out a page with a section's title, its outlined icon and a notice that the section is in
 * preparation. The section index passed at construction fixes the icon and the object name, while
 * retranslate refills the two texts, first from the constructor and then on each language change.
 */
#include "features/home/section_placeholder.h"

#include "features/home/home_section.h"
#include "l10n/localization_context.h"
#include "shared_ui/brand_badge.h"
#include "shared_ui/icons.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

SectionPlaceholder::SectionPlaceholder(LocalizationContext &l10n, int sectionIndex, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_index(sectionIndex), m_title(new QLabel(this)), m_body(new QLabel(this))
{
    setObjectName(u"section_%1"_s.arg(sectionIndex));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    auto *titleBar = new QHBoxLayout;
    m_title->setFont(theme::font(24, QFont::ExtraBold));
    titleBar->addWidget(m_title, 1);
    // The settings page is the one section whose title bar goes without the brand badge.
    if (sectionIndex != static_cast<int>(HomeSection::settings))
        titleBar->addWidget(new BrandBadge(this), 0, Qt::AlignVCenter);
    column->addLayout(titleBar);
    column->addStretch(1);
    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(homeSectionInfo(sectionIndex).outlined, theme::primary, 48));
    icon->setAlignment(Qt::AlignHCenter);
    column->addWidget(icon);
    m_body->setAlignment(Qt::AlignHCenter);
    m_body->setWordWrap(true);
    m_body->setProperty("role", u"secondary"_s);
    column->addWidget(m_body);
    // Stretch 1 above and 2 below place the icon and notice a third of the way down the spare
    // height: of 300 spare pixels, 100 go above and 200 below.
    column->addStretch(2);
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &SectionPlaceholder::retranslate);
    retranslate();
}

void SectionPlaceholder::retranslate()
{
    m_title->setText(homeSectionLabel(m_l10n.tr(), m_index));
    m_body->setText(m_l10n.tr().sectionInPreparation());
}

} // namespace zevrin
