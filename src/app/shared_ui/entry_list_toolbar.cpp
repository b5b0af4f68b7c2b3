/*
 * Lays out the category chips, sort menu and grid switch, and redraws them from the State the
 * screen hands to setState(). A click changes no state here: it emits a signal, and the new choice
 * is recorded only when the screen calls setState() again. The rebuild methods all read m_state
 * and can run from within a click, so old chips are deleted later and the sort actions are reused.
 * A language change takes the same path, since retranslate() ends in setState().
 */
#include "shared_ui/entry_list_toolbar.h"

#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/category_manage_sheet.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

QString sortLabel(const NotesTexts &t, EntrySort sort)
{
    switch (sort) {
    case EntrySort::updatedDesc:
        return t.newestFirst();
    case EntrySort::updatedAsc:
        return t.oldestFirst();
    case EntrySort::titleAsc:
        return t.titleAZ();
    case EntrySort::titleDesc:
        return t.titleZA();
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// Named placeholders let one colour fill several places, such as @primary for both the text and
// the border of a checked chip.
QString chipStyle()
{
    return uR"(
QPushButton { background: white; color: @text; border: 1px solid @outline; border-radius: 14px;
              padding: 4px 12px; font-size: 12px; }
QPushButton:checked { background: @surface; color: @primary; border: 1px solid @primary; font-weight: 600; }
QPushButton:hover { background: @surface; }
)"_s.replace(u"@text"_s, theme::text.name())
        .replace(u"@outline"_s, theme::outline.name())
        .replace(u"@surface"_s, theme::primarySurface.name())
        .replace(u"@primary"_s, theme::primary.name());
}

} // namespace

// The row is built on m_chipStrip, so m_chipStrip must stay declared before m_chipRow in the
// class: members are initialised in declaration order. The strip has no parent until the scroll
// area takes it over.
EntryListToolbar::EntryListToolbar(LocalizationContext &l10n, VaultController &vault, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_vault(vault), m_chipStrip(new QWidget), m_chipRow(new QHBoxLayout(m_chipStrip)),
      m_manage(new QToolButton(this)), m_sort(new QToolButton(this)), m_sortMenu(new QMenu(this)),
      m_gridToggle(new QToolButton(this))
{
    setObjectName(u"entryListToolbar"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"categoryStrip"_s);
    // Lets the strip fill the width of the scroll area when the chips need less.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(36);
    m_chipStrip->setStyleSheet(chipStyle());
    m_chipRow->setContentsMargins(0, 2, 0, 2);
    m_chipRow->setSpacing(6);
    scroll->setWidget(m_chipStrip);
    row->addWidget(scroll, 1);

    m_manage->setObjectName(u"manageCategories"_s);
    m_manage->setIcon(Icons::icon(glyphs::tune, theme::secondaryText, 20));
    m_manage->setCursor(Qt::PointingHandCursor);
    connect(m_manage, &QToolButton::clicked, this,
            [this] { launch(this, showCategoryManageSheet(this, m_l10n, m_vault)); });

    m_sort->setObjectName(u"sortButton"_s);
    m_sort->setIcon(Icons::icon(glyphs::sort, theme::secondaryText, 20));
    m_sort->setPopupMode(QToolButton::InstantPopup);
    m_sort->setMenu(m_sortMenu);
    m_sort->setStyleSheet(u"QToolButton::menu-indicator { image: none; width: 0; }"_s);
    m_sortMenu->setObjectName(u"sortMenu"_s);
    m_sortMenu->setStyleSheet(u"QMenu::item { min-height: 48px; padding: 0 24px 0 32px; }"_s);
    row->addWidget(m_sort);

    m_gridToggle->setObjectName(u"gridToggle"_s);
    // Sends the opposite of the current view; m_state.grid itself changes only through setState().
    connect(m_gridToggle, &QToolButton::clicked, this, [this] { Q_EMIT gridChosen(!m_state.grid); });
    row->addWidget(m_gridToggle);

    // The direct call below gives the first texts and chips, and also puts the manage button into
    // the strip.
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &EntryListToolbar::retranslate);
    retranslate();
}

// The state has to be stored first, because the three steps after it read m_state instead of the
// argument.
void EntryListToolbar::setState(const State &state)
{
    m_state = state;
    rebuildChips();
    rebuildSortMenu();
    refreshGridButton();
}

// The pointer is good only until the next setState(), which replaces the chips. Gives null for an
// id without a chip.
QPushButton *EntryListToolbar::chipFor(const std::optional<QString> &categoryId) const
{
    for (const auto &[value, chip] : m_chips)
        if (value == categoryId)
            return chip;
    return nullptr;
}

void EntryListToolbar::rebuildChips()
{
    // The manage button sits inside the strip, after the last chip.
    m_chipRow->removeWidget(m_manage);
    // Chips go later: this may run inside the click handler of one of them.
    for (const auto &entry : std::as_const(m_chips)) {
        // A chip awaiting deletion would still be drawn beside its replacements, so it is hidden
        // at once.
        entry.second->hide();
        entry.second->deleteLater();
    }
    m_chips.clear();
    // Deletes the layout's items, including the old stretch, but not the widgets they held.
    while (QLayoutItem *item = m_chipRow->takeAt(0))
        delete item;

    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    // Two fixed filters come first, so two categories make four chips.
    QList<QPair<std::optional<QString>, QString>> values{{std::nullopt, t.all()}, {QString(u""_s), t.uncategorized()}};
    for (const MemoCategory &category : std::as_const(m_state.categories))
        values.append({category.id, category.name});
    for (const auto &[value, label] : values) {
        auto *chip = new QPushButton(label, m_chipStrip);
        chip->setObjectName(u"categoryChip"_s);
        chip->setCheckable(true);
        // A selected id that is no longer among the categories leaves every chip unchecked.
        chip->setChecked(value == m_state.selectedCategoryId);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAccessibleName(label);
        chip->setAccessibleDescription(t.categoryFilterName());
        // A second tap on the selected chip reports it again rather than switching it off.
        connect(chip, &QPushButton::clicked, this, [this, chip, value] {
            chip->setChecked(true);
            Q_EMIT categoryChosen(value);
        });
        m_chipRow->addWidget(chip);
        m_chips.append({value, chip});
    }
    m_chipRow->addWidget(m_manage);
    m_chipRow->addStretch(1);
}

void EntryListToolbar::rebuildSortMenu()
{
    // The actions are made once and only relabelled: this may run while one of them fires.
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    // The position in this array ties an action to its sort, both when the actions are made and
    // when they are relabelled. A new sort order must be added here as well as in sortLabel().
    const EntrySort sorts[] = {EntrySort::updatedDesc, EntrySort::updatedAsc, EntrySort::titleAsc,
                               EntrySort::titleDesc};
    if (m_sortMenu->actions().isEmpty()) {
        for (const EntrySort sort : sorts) {
            QAction *action = m_sortMenu->addAction(QString());
            action->setCheckable(true);
            action->setData(entrySortIndex(sort));
            connect(action, &QAction::triggered, this, [this, sort] { Q_EMIT sortChosen(sort); });
        }
    }
    const QList<QAction *> actions = m_sortMenu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setText(sortLabel(t, sorts[i]));
        // The actions are in no exclusive group, so each check mark is set from the state. With
        // titleAsc, index 2 is checked and the other three are cleared, including one that a click
        // has just switched on.
        actions[i]->setChecked(sorts[i] == m_state.sort);
        if (sorts[i] == m_state.sort)
            m_sortMenu->setActiveAction(actions[i]);
    }
}

void EntryListToolbar::refreshGridButton()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    m_gridToggle->setVisible(m_state.showGridToggle);
    // Icon and tip name the view a click leads to: while the grid is shown, they offer the list.
    m_gridToggle->setIcon(Icons::icon(m_state.grid ? glyphs::viewList : glyphs::gridView, theme::secondaryText, 20));
    const QString tip = m_state.grid ? t.listView() : t.gridView();
    m_gridToggle->setToolTip(tip);
    m_gridToggle->setAccessibleName(tip);
}

void EntryListToolbar::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    m_manage->setToolTip(t.manageCategories());
    m_manage->setAccessibleName(t.manageCategories());
    m_sort->setToolTip(t.sort());
    m_sort->setAccessibleName(t.sort());
    // Handing the state back to itself redraws the chips, sort labels and grid tip in the new
    // language.
    setState(m_state);
}

} // namespace zevrin
