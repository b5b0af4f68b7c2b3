/*
 * Builds a column of brand header, section buttons and lock button, and switches it between a wide
 * and a narrow form. Both headers exist from the start; setExpanded shows one of them and hands
 * the matching shape to the items. Clicks leave as signals, and the rail does not move the
 * highlight itself: that is left to setSelected. The translated texts are set in retranslate,
 * which runs on a language change and after each real change of form.
 */
#include "features/home/nav_rail.h"

#include "features/home/home_section.h"
#include "features/home/nav_item.h"
#include "l10n/localization_context.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

NavRail::NavRail(LocalizationContext &l10n, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_expandedHeader(new QWidget(this)), m_compactHeader(new QWidget(this)),
      m_expandedName(new QLabel(m_expandedHeader)), m_expandedCaption(new QLabel(m_expandedHeader)),
      m_compactName(new QLabel(m_compactHeader)), m_lock(new QPushButton(this))
{
    setObjectName(u"navRail"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the white background does not cascade to the
    // children.
    setStyleSheet(u"QWidget#navRail { background: white; }"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 20, 12, 16);
    column->setSpacing(4);

    // Expanded header: mark beside the name and the "ZEVRIN · Local vault" line.
    m_expandedHeader->setObjectName(u"railHeaderExpanded"_s);
    auto *expandedRow = new QHBoxLayout(m_expandedHeader);
    expandedRow->setContentsMargins(6, 0, 0, 0);
    expandedRow->setSpacing(10);
    expandedRow->addWidget(new BrandLogo(36, theme::primary, Qt::white, m_expandedHeader));
    auto *expandedText = new QVBoxLayout;
    expandedText->setSpacing(0);
    m_expandedName->setFont(theme::font(18, QFont::ExtraBold));
    m_expandedCaption->setFont(theme::font(10.5, QFont::DemiBold));
    m_expandedCaption->setProperty("role", u"secondary"_s);
    expandedText->addWidget(m_expandedName);
    expandedText->addWidget(m_expandedCaption);
    expandedRow->addLayout(expandedText, 1);
    column->addWidget(m_expandedHeader);

    // Compact header: mark with the name under it.
    m_compactHeader->setObjectName(u"railHeaderCompact"_s);
    auto *compactColumn = new QVBoxLayout(m_compactHeader);
    compactColumn->setContentsMargins(0, 0, 0, 0);
    compactColumn->setSpacing(4);
    compactColumn->addWidget(new BrandLogo(36, theme::primary, Qt::white, m_compactHeader), 0, Qt::AlignHCenter);
    m_compactName->setFont(theme::font(13, QFont::ExtraBold));
    m_compactName->setAlignment(Qt::AlignHCenter);
    compactColumn->addWidget(m_compactName);
    column->addWidget(m_compactHeader);
    column->addSpacing(20);

    // The loop index is at once the section index, the position in m_items and the value sent by
    // sectionChosen. Items must be appended in section order for the other methods to find them.
    for (int i = 0; i < homeSectionCount; ++i) {
        const HomeSectionInfo info = homeSectionInfo(i);
        auto *item = new NavItem(info.outlined, info.filled, NavItem::Shape::railCompact, this);
        item->setObjectName(u"railItem_%1"_s.arg(i));
        connect(item, &NavItem::clicked, this, [this, i] { Q_EMIT sectionChosen(i); });
        m_items.append(item);
        column->addWidget(item);
    }
    // The stretch takes the spare height and so keeps the lock button at the bottom.
    column->addStretch(1);

    m_lock->setObjectName(u"lockButton"_s);
    m_lock->setIcon(Icons::icon(Icons::Glyph::lockOutline, theme::primary, 20));
    m_lock->setIconSize(QSize(20, 20));
    m_lock->setCursor(Qt::PointingHandCursor);
    connect(m_lock, &QPushButton::clicked, this, &NavRail::lockRequested);
    column->addWidget(m_lock);

    connect(&m_l10n, &LocalizationContext::languageChanged, this, &NavRail::retranslate);
    m_expanded = true; // so that the call below applies the compact shape
    // This also fixes the width, hides the expanded header and fills in the first texts, so it has
    // to come after the items and the lock button are set up.
    setExpanded(false);
}

void NavRail::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    setProperty("expanded", expanded);
    setFixedWidth(expanded ? expandedWidth : compactWidth);
    m_expandedHeader->setVisible(expanded);
    m_compactHeader->setVisible(!expanded);
    for (NavItem *item : std::as_const(m_items))
        item->setShape(expanded ? NavItem::Shape::railExpanded : NavItem::Shape::railCompact);
    // The lock button's text and padding depend on m_expanded, so they are redone once the flag
    // has changed.
    retranslate();
}

// An index that matches no item, such as -1, leaves every item unselected.
void NavRail::setSelected(int index)
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(i == index);
}

// The enum value serves as the position in m_items, so the order of HomeSection must agree with
// the indexes given to homeSectionInfo. An empty text removes the badge.
void NavRail::setArchiveBadge(const QString &badge)
{
    m_items[static_cast<int>(HomeSection::archive)]->setBadge(badge);
}

void NavRail::retranslate()
{
    const AppLocalizations &tr = m_l10n.tr();
    m_expandedName->setText(tr.productName());
    m_expandedCaption->setText(AppLocalizations::brandWordmark() + u" · "_s + tr.localVault());
    m_compactName->setText(tr.productName());
    for (int i = 0; i < m_items.size(); ++i) {
        m_items[i]->setText(homeSectionLabel(tr, i));
        m_items[i]->setToolTip(homeSectionLabel(tr, i));
    }
    // The compact button shows its icon alone; the tooltip and the accessible name carry the word
    // in both forms.
    m_lock->setText(m_expanded ? tr.lock() : QString());
    m_lock->setToolTip(tr.lock());
    m_lock->setAccessibleName(tr.lock());
    m_lock->setStyleSheet(m_expanded ? u"QPushButton { color: %1; font-weight: 600; text-align: left; "
                                       "padding: 10px 14px; }"_s.arg(theme::primary.name())
                                     : u"QPushButton { padding: 10px; }"_s);
}

} // namespace zevrin
