/*
 * Puts a navigation rail, a stack of section pages, a guide bubble and a bottom bar into one frame
 * and shows the parts that suit the current width. Rail and bar both report a choice to
 * selectSection, which switches the page, moves the keyboard focus and marks the choice in both.
 * The badge and the bubble are derived state, recomputed by refresh after a selection, a layout
 * change, a closed guide or a language change. Page index, bar item index and HomeSection value
 * are the same number throughout.
 */
#include "features/home/home_screen.h"

#include "features/home/guide_bubble.h"
#include "features/home/home_section.h"
#include "features/home/nav_item.h"
#include "features/home/nav_rail.h"
#include "l10n/localization_context.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

// Each minimum belongs to the wider layout: 599 gives phone, 600 and 1099 give compactRail, 1100
// gives expandedRail.
HomeScreen::Layout HomeScreen::layoutFor(int width)
{
    if (width < railMinWidth)
        return Layout::phone;
    return width < expandedRailMinWidth ? Layout::compactRail : Layout::expandedRail;
}

HomeScreen::HomeScreen(LocalizationContext &l10n, Actions actions, SectionFactory sections, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_actions(std::move(actions)), m_rail(new NavRail(l10n, this)),
      m_divider(new QFrame(this)), m_sections(new QStackedWidget(this)), m_bubble(new GuideBubble(l10n, this)),
      m_bar(new QWidget(this))
{
    setObjectName(u"homeScreen"_s);
    // A QWidget subclass needs this attribute to paint the background set in its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"QWidget#homeScreen { background: %1; }"_s.arg(theme::pageBackground.name()));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_rail);
    m_divider->setObjectName(u"railDivider"_s);
    m_divider->setFixedWidth(1);
    m_divider->setStyleSheet(u"background: %1;"_s.arg(theme::outline.name()));
    row->addWidget(m_divider);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_sections->setObjectName(u"sections"_s);
    // Exactly one page is added per index, even when the factory is absent or returns null.
    // Skipping one would shift the later pages and make setCurrentIndex show the wrong section.
    for (int i = 0; i < homeSectionCount; ++i) {
        QWidget *content = sections ? sections(i, m_sections) : nullptr;
        if (!content)
            content = new QWidget(m_sections); // a section the caller does not provide stays empty
        m_sections->addWidget(content);
    }
    column->addWidget(m_sections, 1);

    auto *bubbleRow = new QHBoxLayout;
    bubbleRow->setContentsMargins(12, 0, 12, 8);
    bubbleRow->addWidget(m_bubble);
    column->addLayout(bubbleRow);

    m_bar->setObjectName(u"navBar"_s);
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(
        u"QWidget#navBar { background: white; border-top: 1px solid %1; }"_s.arg(theme::outline.name()));
    auto *barRow = new QHBoxLayout(m_bar);
    barRow->setContentsMargins(4, 4, 4, 6);
    barRow->setSpacing(0);
    for (int i = 0; i < homeSectionCount; ++i) {
        const HomeSectionInfo info = homeSectionInfo(i);
        auto *item = new NavItem(info.outlined, info.filled, NavItem::Shape::bar, m_bar);
        item->setObjectName(u"barItem_%1"_s.arg(i));
        // The index is captured by value, so each item keeps its own number after the loop ends.
        connect(item, &NavItem::clicked, this, [this, i] { selectSection(i); });
        m_barItems.append(item);
        barRow->addWidget(item, 1);
    }
    column->addWidget(m_bar);
    row->addLayout(column, 1);

    connect(m_rail, &NavRail::sectionChosen, this, &HomeScreen::selectSection);
    connect(m_rail, &NavRail::lockRequested, this, [this] {
        if (m_actions.lock)
            m_actions.lock();
    });
    // Locking is one key from anywhere in the open vault: every section and every editor in it.
    connect(new ScreenShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &ScreenShortcut::activated, this, [this] {
        if (m_actions.lock)
            m_actions.lock();
    });
    connect(m_bubble, &GuideBubble::closeRequested, this, &HomeScreen::closeGuide);
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &HomeScreen::retranslate);

    // The first selection is set directly on rail and bar instead of through selectSection, so
    // construction moves no focus. m_selected and the stack already stand at 0.
    retranslate();
    m_rail->setSelected(0);
    for (int i = 0; i < m_barItems.size(); ++i)
        m_barItems[i]->setSelected(i == 0);
    applyLayout();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They leave the focus where it was, so an edit in progress keeps the keyboard.
void HomeScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown in place of the unlock screen: the keyboard starts in the section, not on whatever
    // the window would pick first (the Lock button).
    if (!event->spontaneous())
        focusSection();
}

void HomeScreen::focusSection()
{
    if (QWidget *content = m_sections->currentWidget())
        content->setFocus(Qt::OtherFocusReason);
}

// An index out of range is ignored and the current section stays. m_selected has to be set before
// refresh, which picks the guide text by it.
void HomeScreen::selectSection(int index)
{
    if (index < 0 || index >= homeSectionCount)
        return;
    m_selected = index;
    m_sections->setCurrentIndex(index);
    // The keyboard goes with the section shown, so its keys (new, find) work at once.
    focusSection();
    m_rail->setSelected(index);
    for (int i = 0; i < m_barItems.size(); ++i)
        m_barItems[i]->setSelected(i == index);
    refresh();
}

// An index outside the stack gives a null pointer.
QWidget *HomeScreen::section(int index) const
{
    return m_sections->widget(index);
}

// Without a hideGuide callback the guides count as shown. When it returns true, both the archive
// badge and the bubble disappear, because an empty badge text draws nothing in NavItem.
void HomeScreen::refresh()
{
    const bool hideGuide = m_actions.hideGuide && m_actions.hideGuide();
    const QString badge = hideGuide ? QString() : m_l10n.tr().newBadge();
    m_rail->setArchiveBadge(badge);
    m_barItems[static_cast<int>(HomeSection::archive)]->setBadge(badge);

    const QString guide = homeSectionGuide(m_l10n.tr(), m_selected);
    // Every layout teaches the section until the user closes its guide: a wide window is where
    // a new user most often starts.
    const bool showBubble = !hideGuide && !guide.isEmpty() && !m_closedGuides.contains(m_selected);
    m_bubble->setText(guide);
    m_bubble->setVisible(showBubble);
}

void HomeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

// Runs on every resize but acts only when the layout changes: going from 700 to 900 px returns
// early, going from 599 to 600 px swaps the bar for the rail. m_layoutApplied forces the first
// pass, since m_layout starts as phone and a narrow first width would otherwise look already
// applied.
void HomeScreen::applyLayout()
{
    const Layout next = layoutFor(width());
    if (m_layoutApplied && next == m_layout)
        return;
    m_layoutApplied = true;
    m_layout = next;
    setProperty("layoutMode", static_cast<int>(next));
    const bool phone = next == Layout::phone;
    m_rail->setVisible(!phone);
    m_divider->setVisible(!phone);
    m_rail->setExpanded(next == Layout::expandedRail);
    m_bar->setVisible(phone);
    refresh();
}

// Closed guides are remembered per section and only in this object, so the other sections keep
// theirs and a newly made screen shows them all again.
void HomeScreen::closeGuide()
{
    m_closedGuides.insert(m_selected);
    refresh();
}

void HomeScreen::retranslate()
{
    for (int i = 0; i < m_barItems.size(); ++i)
        m_barItems[i]->setText(homeSectionLabel(m_l10n.tr(), i));
    m_bubble->retranslate();
    // Fetches the badge and the guide text again, now in the new language.
    refresh();
}

} // namespace zevrin
