/*
 * Shows the archive as a searchable, filtered list and opens entries for editing, beside the list
 * when the screen is wide and as a full page otherwise. Query, type, tag and category live in this
 * screen, while sort order and grid mode live in the preferences. Setters store a value and then
 * rebuild the parts that depend on it; changes of the vault or preferences rebuild everything. The
 * list is made anew each time, but the form in the pane is kept as long as its key stays the same.
 */
#include "features/archive/archive_list_screen.h"

#include "features/archive/archive_edit_screen.h"
#include "features/archive/archive_entry_card.h"
#include "l10n/archive/archive_texts.h"
#include "l10n/date_formats.h"
#include "l10n/localization_context.h"
#include "shared_ui/brand_badge.h"
#include "shared_ui/entry_list_toolbar.h"
#include "shared_ui/icons.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/tag_filter_bar.h"
#include "shared_ui/theme.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zevrin {

namespace {

constexpr auto kSearch = Icons::Glyph(0xe8b6);
constexpr auto kAdd = Icons::Glyph(0xe145);
constexpr auto kInfo = Icons::Glyph(0xe88f);
// Stands in m_paneKey for the form of a new entry. Entry ids use the same key, so no id may equal
// this text.
const QString kNewForm = QStringLiteral("new");

} // namespace

// Creates the widgets mostly without texts and connects them. retranslate() at the end fills in
// the texts and builds the first list, so it must come after the chips, the clear action and the
// placeholder label exist.
ArchiveListScreen::ArchiveListScreen(ArchiveContext context, QWidget *parent)
    : QWidget(parent), m_c(context), m_stack(new QStackedWidget(this)), m_section(new QWidget(m_stack)),
      m_listPane(new QWidget(m_section)), m_divider(new QFrame(m_section)), m_pane(new QStackedWidget(m_section)),
      m_placeholder(new QWidget(m_pane)), m_search(new QLineEdit(m_listPane)), m_clearSearch(nullptr),
      m_info(new QLabel(m_listPane)), m_typeChips(new QButtonGroup(this)),
      m_toolbar(new EntryListToolbar(context.l10n, context.vault, m_listPane)),
      m_tagBar(new TagFilterBar(context.l10n, m_listPane)), m_count(new QLabel(m_listPane)),
      m_scroll(new QScrollArea(m_listPane)), m_addButton(new QToolButton(m_section)), m_heading(new QLabel(m_section))
{
    setObjectName(QStringLiteral("archiveListScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#archiveListScreen { background: %1; }").arg(theme::pageBackground.name()));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_stack);
    m_stack->addWidget(m_section);

    auto *sectionColumn = new QVBoxLayout(m_section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(0);
    auto *titleBar = new QWidget(m_section);
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(20, 14, 16, 8);
    m_heading->setFont(theme::font(20, QFont::Bold));
    titleRow->addWidget(m_heading, 1);
    titleRow->addWidget(new BrandBadge(titleBar));
    sectionColumn->addWidget(titleBar);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_listPane);
    m_divider->setFixedWidth(1);
    m_divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme::outline.name()));
    body->addWidget(m_divider);
    body->addWidget(m_pane, 1);
    sectionColumn->addLayout(body, 1);

    // Placeholder of the detail pane.
    auto *placeholderColumn = new QVBoxLayout(m_placeholder);
    placeholderColumn->addStretch();
    auto *folder = new QLabel(m_placeholder);
    folder->setPixmap(Icons::pixmap(Icons::Glyph::folderOpen, theme::outline, 64, devicePixelRatioF()));
    folder->setAlignment(Qt::AlignCenter);
    placeholderColumn->addWidget(folder);
    auto *placeholderText = new QLabel(m_placeholder);
    placeholderText->setObjectName(QStringLiteral("placeholderText"));
    placeholderText->setAlignment(Qt::AlignCenter);
    placeholderText->setStyleSheet(QStringLiteral("color: %1;").arg(theme::secondaryText.name()));
    placeholderColumn->addWidget(placeholderText);
    placeholderColumn->addStretch();
    m_pane->addWidget(m_placeholder);

    // The list pane.
    auto *list = new QVBoxLayout(m_listPane);
    list->setContentsMargins(16, 4, 16, 0);
    list->setSpacing(8);
    m_search->setObjectName(QStringLiteral("archiveSearch"));
    m_search->addAction(Icons::icon(kSearch, theme::secondaryText, 20), QLineEdit::LeadingPosition);
    m_clearSearch =
        m_search->addAction(Icons::icon(Icons::Glyph::close, theme::secondaryText, 18), QLineEdit::TrailingPosition);
    m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
    m_clearSearch->setVisible(false);
    // Clearing the field emits textChanged, so the query and the list follow through setQuery().
    connect(m_clearSearch, &QAction::triggered, m_search, &QLineEdit::clear);
    m_search->setMinimumHeight(38);
    connect(m_search, &QLineEdit::textChanged, this, &ArchiveListScreen::setQuery);
    list->addWidget(m_search);
    auto *infoBox = new QWidget(m_listPane);
    infoBox->setObjectName(QStringLiteral("infoBox"));
    infoBox->setAttribute(Qt::WA_StyledBackground);
    infoBox->setStyleSheet(
        QStringLiteral("QWidget#infoBox { background: %1; border-radius: 10px; }").arg(theme::primarySurface.name()));
    auto *infoRow = new QHBoxLayout(infoBox);
    infoRow->setContentsMargins(10, 8, 10, 8);
    auto *infoIcon = new QLabel(infoBox);
    infoIcon->setPixmap(Icons::pixmap(kInfo, theme::primary, 18, devicePixelRatioF()));
    infoIcon->setAlignment(Qt::AlignTop);
    infoRow->addWidget(infoIcon);
    m_info->setParent(infoBox);
    m_info->setWordWrap(true);
    m_info->setFont(theme::font(12));
    m_info->setStyleSheet(QStringLiteral("color: %1;").arg(theme::primary.darker(130).name()));
    infoRow->addWidget(m_info, 1);
    list->addWidget(infoBox);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    // The index serves as button id, as ArchiveCat value and as position in the texts of
    // retranslate(). These three orders must stay the same, or a chip filters by another type than
    // it names.
    for (int i = 0; i < 4; ++i) {
        auto *chip = new QPushButton(m_listPane);
        chip->setObjectName(QStringLiteral("typeChip_%1").arg(i));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 14px; padding: 4px 12px; "
                           "background: white; color: %2; } QPushButton:checked { background: %3; "
                           "color: white; border-color: %3; }")
                .arg(theme::outline.name(), theme::text.name(), theme::primary.name()));
        m_typeChips->addButton(chip, i);
        chips->addWidget(chip);
    }
    chips->addStretch();
    m_typeChips->button(0)->setChecked(true);
    // idClicked comes from user clicks only, so the setChecked() in setType() does not lead back
    // here.
    connect(m_typeChips, &QButtonGroup::idClicked, this, [this](int id) { setType(static_cast<ArchiveCat>(id)); });
    list->addLayout(chips);

    connect(m_toolbar, &EntryListToolbar::categoryChosen, this, &ArchiveListScreen::setCategoryFilter);
    // Sort and grid are only written to the preferences here; the list follows through
    // PrefsController::changed, connected below.
    connect(m_toolbar, &EntryListToolbar::sortChosen, this, [this](EntrySort sort) { m_c.prefs.setArchiveSort(sort); });
    connect(m_toolbar, &EntryListToolbar::gridChosen, this, [this](bool grid) { m_c.prefs.setArchiveGrid(grid); });
    list->addWidget(m_toolbar);

    m_tagBar->hide();
    connect(m_tagBar, &TagFilterBar::cleared, this, [this] { setTagFilter(std::nullopt); });
    list->addWidget(m_tagBar);

    m_count->setObjectName(QStringLiteral("countLine"));
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(theme::secondaryText.name()));
    list->addWidget(m_count);
    m_scroll->setObjectName(QStringLiteral("entries"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->addWidget(m_scroll, 1);

    // The button belongs to no layout: it floats over the list, and applyLayout() places it.
    m_addButton->setObjectName(QStringLiteral("addEntry"));
    m_addButton->setIcon(Icons::icon(kAdd, Qt::white, 28));
    m_addButton->setIconSize(QSize(28, 28));
    m_addButton->setFixedSize(56, 56);
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 16px; }")
                                   .arg(theme::primary.name()));
    connect(m_addButton, &QToolButton::clicked, this, &ArchiveListScreen::add);
    // New and find as in the other sections; never over an open form, whose typing they would drop.
    connect(new ScreenShortcut(QKeySequence::New, this), &ScreenShortcut::activated, this, [this] {
        if (!editorHasFocus())
            add();
    });
    connect(new ScreenShortcut(QKeySequence::Find, this), &ScreenShortcut::activated, this, [this] {
        if (!editorHasFocus())
            m_search->setFocus(Qt::ShortcutFocusReason);
    });

    connect(&m_c.vault, &VaultController::changed, this, &ArchiveListScreen::rebuild);
    connect(&m_c.prefs, &PrefsController::changed, this, &ArchiveListScreen::rebuild);
    connect(&m_c.l10n, &LocalizationContext::languageChanged, this, &ArchiveListScreen::retranslate);
    retranslate();
    // Rebuilds again only if the width changes the split, since retranslate() has just built
    // everything.
    applyLayout();
}

// Sets the texts of the lasting widgets, then rebuilds, because cards and the count line take
// their texts only when they are made or filled.
void ArchiveListScreen::retranslate()
{
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    m_heading->setText(m_c.l10n.tr().navArchive());
    m_search->setPlaceholderText(texts.searchHint());
    m_search->setAccessibleName(texts.searchHint());
    m_clearSearch->setText(texts.clear());
    m_clearSearch->setToolTip(texts.clear());
    m_info->setText(texts.infoBox());
    // Same order as the button ids: all, images, documents, archives.
    const QStringList chipTexts{texts.filterAll(), texts.filterImages(), texts.filterDocuments(),
                                texts.filterArchives()};
    for (int i = 0; i < 4; ++i)
        m_typeChips->button(i)->setText(chipTexts.at(i));
    m_addButton->setToolTip(texts.add());
    m_tagBar->retranslate();
    // No member holds this label, so it is looked up by its object name. The result is used at
    // once, so the name must match the one set in the constructor.
    m_placeholder->findChild<QLabel *>(QStringLiteral("placeholderText"))->setText(m_c.l10n.tr().navArchive());
    rebuild();
}

// May run at any change of vault or preferences: rebuildPane() leaves an open form alone while its
// key is unchanged, so typed text survives.
void ArchiveListScreen::rebuild()
{
    rebuildToolbar();
    rebuildList();
    rebuildPane();
}

// State flows one way: the toolbar and tag bar report choices by signals, the screen stores them,
// and this pushes them back for display.
void ArchiveListScreen::rebuildToolbar()
{
    // The archive list always offers the list/grid switch, also beside the detail pane.
    m_toolbar->setState({.categories = m_c.vault.categories(),
                         .selectedCategoryId = m_category,
                         .sort = m_c.prefs.archiveSort(),
                         .grid = m_c.prefs.archiveGrid(),
                         .showGridToggle = true});
    m_tagBar->setVisible(m_tag.has_value());
    if (m_tag)
        m_tagBar->setTag(*m_tag);
}

// Filters and sorts the vault's entries and makes a new card for each one left, or a notice when
// none is.
void ArchiveListScreen::rebuildList()
{
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    const ArchiveListContent content =
        ArchiveList::content(m_c.vault.archives(), m_type, m_query, m_c.prefs.archiveSort(), m_category, m_tag);
    m_count->setText(content.countsResults ? texts.countResults(content.count) : texts.countTotal(content.count));
    // Refilled below in the order the cards appear.
    m_shownIds.clear();

    // Starts without a parent; setWidget() at the end gives it to the scroll area, which deletes
    // the previous holder.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("entriesHolder"));
    holder->setStyleSheet(QStringLiteral("QWidget#entriesHolder { background: transparent; }"));
    if (content.entries.isEmpty()) {
        auto *column = new QVBoxLayout(holder);
        column->addStretch();
        auto *icon = new QLabel(holder);
        icon->setPixmap(Icons::pixmap(Icons::Glyph::folder, theme::outline, 56, devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        auto *empty = new QLabel(texts.noItemsSaved(), holder);
        empty->setObjectName(QStringLiteral("emptyText"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("color: %1;").arg(theme::secondaryText.name()));
        column->addWidget(empty);
        column->addStretch();
    } else {
        const bool grid = m_c.prefs.archiveGrid();
        auto *layout = new QGridLayout(holder);
        layout->setContentsMargins(0, 0, 0, 96); // room under the last entry for the add button
        layout->setHorizontalSpacing(10);
        layout->setVerticalSpacing(grid ? 10 : 8);
        const int columns = grid ? 2 : 1;
        // Half of what the pane leaves after 16 px margins on both sides and the 10 px gap between
        // columns: a 392 px pane gives (392 - 42) / 2 = 175.
        const int cardWidth = (m_listPane->width() - 32 - 10) / 2;
        for (int i = 0; i < content.entries.size(); ++i) {
            const ArchiveEntry &entry = content.entries.at(i);
            // Without a category found for the id, the name stays empty and the card leaves its
            // label out.
            const std::optional<MemoCategory> category = m_c.vault.categoryById(entry.categoryId);
            // A card is marked as selected only beside the detail pane; without the split an entry
            // opens as a page that covers the list.
            ArchiveEntryCard::Shown shown{
                .entry = entry,
                .categoryName = category ? category->name : QString(),
                .date =
                    DateFormats::format(entry.updatedAt.toDateTime(), QStringLiteral("Md"), m_c.l10n.languageCode()),
                .grid = grid,
                .selected = m_split && m_selected == entry.id,
            };
            auto *card = new ArchiveEntryCard(shown, texts, holder);
            if (grid) {
                // Height follows width at a ratio of 0.92, but never below 150: 175 px wide gives
                // 190, while 130 px would give 141 and is raised to 150.
                card->setFixedHeight(qMax(150, int(qMax(120, cardWidth) / 0.92)));
                // Both columns take half the width, whatever a card's tags would like.
                card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            }
            connect(card, &ArchiveEntryCard::clicked, this, &ArchiveListScreen::select);
            connect(card, &ArchiveEntryCard::tagClicked, this,
                    [this](const QString &tag) { setTagFilter(std::optional<QString>(tag)); });
            // Fills row by row: in two columns, entry 3 lands in row 1, column 1.
            layout->addWidget(card, i / columns, i % columns);
            m_shownIds.append(entry.id);
        }
        // Stretches the first row after the last card, so the cards stay at the top instead of
        // spreading out. Five entries in two columns use rows 0 to 2, and (5 + 2 - 1) / 2 = 3 is
        // the empty one.
        layout->setRowStretch(int((content.entries.size() + columns - 1) / columns), 1);
        for (int column = 0; column < columns; ++column)
            layout->setColumnStretch(column, 1);
    }
    m_scroll->setWidget(holder);
}

// Works out a key for what the pane should show and swaps the content only when it differs from
// m_paneKey. An empty key means the placeholder.
void ArchiveListScreen::rebuildPane()
{
    // The form in the pane stays while the same entry (or the same new form) is chosen.
    QString key;
    // A new form wins over a selection. A selected id that is no longer in the vault leaves the
    // key empty, which closes its form; so does losing the split.
    if (m_split && m_creating)
        key = kNewForm;
    else if (m_split && m_selected && m_c.vault.archiveById(*m_selected))
        key = *m_selected;
    if (key == m_paneKey)
        return;
    m_paneKey = key;
    // The placeholder is skipped because it is reused. A form is deleted later, not at once, since
    // its own close callback can lead here through clearSelection().
    if (QWidget *old = m_pane->currentWidget(); old && old != m_placeholder) {
        m_pane->removeWidget(old);
        old->deleteLater();
    }
    if (key.isEmpty()) {
        m_pane->setCurrentWidget(m_placeholder);
        return;
    }
    // Stays empty for a new entry, which tells the form to create instead of edit.
    std::optional<ArchiveEntry> entry;
    if (key != kNewForm)
        entry = m_c.vault.archiveById(key);
    // The callback makes closing the form clear the selection, which brings the placeholder back.
    // A new form gets no search text, as there is nothing in it to highlight.
    auto *editor = new ArchiveEditScreen(
        m_c, entry, key == kNewForm ? QString() : m_query, [this] { clearSelection(); }, m_pane);
    m_pane->addWidget(editor);
    m_pane->setCurrentWidget(editor);
}

// Null while the placeholder is shown, because the cast then fails.
ArchiveEditScreen *ArchiveListScreen::paneEditor() const
{
    return qobject_cast<ArchiveEditScreen *>(m_pane->currentWidget());
}

// Tells the shortcuts whether a form is in use. A full page counts wherever the focus is; the form
// in the pane counts only while it or a child has the focus.
bool ArchiveListScreen::editorHasFocus() const
{
    if (m_pageEditor)
        return true;
    const QWidget *focus = QApplication::focusWidget();
    const ArchiveEditScreen *pane = paneEditor();
    // isAncestorOf() is false for the widget itself, hence the separate comparison.
    return pane && focus && (pane == focus || pane->isAncestorOf(focus));
}

QString ArchiveListScreen::countText() const
{
    return m_count->text();
}

// Runs both for typing in the field and for calls from code, and ends with field, list and open
// form on the same query.
void ArchiveListScreen::setQuery(const QString &query)
{
    // setText() emits textChanged and so calls this method again. By then the texts are equal, so
    // the nested call does not set the field and the recursion ends.
    if (m_search->text() != query)
        m_search->setText(query);
    m_query = query;
    m_clearSearch->setVisible(!query.isEmpty());
    rebuildList();
    // An open form for a stored entry moves its highlight along; a new form is left out, in the
    // pane as on a page.
    if (ArchiveEditScreen *editor = paneEditor(); editor && m_paneKey != kNewForm)
        editor->setQuery(query);
    if (m_pageEditor && !m_pageEditor->isNew())
        m_pageEditor->setQuery(query);
}

void ArchiveListScreen::setType(ArchiveCat type)
{
    m_type = type;
    // Keeps the chips in step when the type is set from code and not by a click.
    m_typeChips->button(int(type))->setChecked(true);
    rebuildList();
}

// An empty value removes the filter. The toolbar step also shows or hides the tag bar, so both
// rebuilds are needed.
void ArchiveListScreen::setTagFilter(std::optional<QString> tag)
{
    m_tag = std::move(tag);
    rebuildToolbar();
    rebuildList();
}

void ArchiveListScreen::setCategoryFilter(std::optional<QString> category)
{
    m_category = std::move(category);
    rebuildToolbar();
    rebuildList();
}

void ArchiveListScreen::select(const QString &id)
{
    if (m_split) {
        // Both fields change before the rebuilds: with m_creating still set, rebuildPane() would
        // keep showing the new form.
        m_selected = id;
        m_creating = false;
        rebuildList();
        rebuildPane();
        return;
    }
    openPage(m_c.vault.archiveById(id));
}

// A new entry uses the pane only if there is a split and the whole window is wide enough too;
// otherwise the form opens as a page, even beside a visible pane.
void ArchiveListScreen::add()
{
    if (m_split && window()->width() >= kPaneEditorMinWindowWidth) {
        m_creating = true;
        // No card stays marked while the pane holds a new form.
        m_selected.reset();
        rebuildList();
        rebuildPane();
        return;
    }
    openPage(std::nullopt);
}

// Empties the state first, so the rebuilt list marks no card and the pane's key becomes empty.
void ArchiveListScreen::clearSelection()
{
    m_selected.reset();
    m_creating = false;
    rebuildList();
    rebuildPane();
}

// Shows the form over the whole section; no entry means a new one. Closing any earlier page first
// keeps it to one page form at a time.
void ArchiveListScreen::openPage(std::optional<ArchiveEntry> entry)
{
    closePage();
    // With an empty close callback the form emits closed() instead, which the next line ties to
    // closePage().
    m_pageEditor = new ArchiveEditScreen(m_c, std::move(entry), m_query, {}, m_stack);
    connect(m_pageEditor, &ArchiveEditScreen::closed, this, &ArchiveListScreen::closePage);
    m_stack->addWidget(m_pageEditor);
    m_stack->setCurrentWidget(m_pageEditor);
}

// Also works with no page open, when it just shows the section.
void ArchiveListScreen::closePage()
{
    if (m_pageEditor) {
        m_stack->removeWidget(m_pageEditor);
        // The form's own closed() signal can lead here, so it must outlive this call and is
        // deleted later.
        m_pageEditor->deleteLater();
        // setQuery() and editorHasFocus() test this pointer to learn whether a page is open.
        m_pageEditor = nullptr;
    }
    m_stack->setCurrentWidget(m_section);
}

// Chooses between list alone and list beside pane by the screen's own width, and places the add
// button. It runs at construction and on every resize.
void ArchiveListScreen::applyLayout()
{
    const bool split = width() >= kSplitMinWidth;
    const bool changed = split != m_split;
    // Set before the rebuild, which reads it for the marked card and for the pane's key.
    m_split = split;
    m_divider->setVisible(split);
    m_pane->setVisible(split);
    if (split) {
        m_listPane->setFixedWidth(kListPaneWidth);
    } else {
        // setFixedWidth() set both limits, so both must be released for the list to fill the width
        // again.
        m_listPane->setMinimumWidth(0);
        m_listPane->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Keeps 20 px from the right and bottom edges of the list: without a split, a 600 px wide
    // screen puts the 56 px button at x = 600 - 56 - 20 = 524.
    m_addButton->move((split ? kListPaneWidth : width()) - m_addButton->width() - 20,
                      height() - m_addButton->height() - 20);
    // Siblings in the section would otherwise be able to cover the floating button.
    m_addButton->raise();
    if (changed)
        rebuild();
}

void ArchiveListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int oldWidth = event->oldSize().width();
    // Runs before the check below, which needs the new m_split. With a split the list pane has a
    // fixed width, so card heights do not change and no extra rebuild is needed.
    applyLayout();
    // Grid cards keep their proportions as the pane narrows or widens.
    if (!m_split && m_c.prefs.archiveGrid() && oldWidth != width())
        rebuildList();
}

} // namespace zevrin
