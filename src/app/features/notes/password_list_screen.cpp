/*
 * Filters the vault's memos, shows them as cards and opens the chosen one in an editor. The
 * setters for query, tag and category store their value and call refresh(), which recomputes
 * m_content from the cached memos, feeds the model, toolbar and delegate, and ends in
 * refreshPane(). Opening from the list runs through showMemo(), which either changes m_selectedId
 * and m_creatingNew so that refreshPane() swaps the editor, or pushes a separate page.
 * applyLayout() sets m_twoPane, which decides grid, card marking and button position, and must do
 * so before refresh() runs.
 */
#include "features/notes/password_list_screen.h"

#include "base/async.h"

#include "base/log_categories.h"
#include "core/util/clipboard_guard.h"
#include "features/notes/memo_card_delegate.h"
#include "features/notes/memo_edit_screen.h"
#include "features/notes/memo_list_model.h"
#include "features/notes/notes_navigator.h"
#include "l10n/check/password_check_texts.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/brand_badge.h"
#include "shared_ui/entry_list_toolbar.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/search_list_keys.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/tag_filter_bar.h"
#include "shared_ui/theme.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// Takes the place of a memo id in m_paneKey while the pane holds a memo that has no id yet. Asking
// for a new memo twice gives the same key both times, so the half-typed editor stays instead of
// being replaced.
const QString kNewKey = u"new"_s;

// A list view that keeps a strip free below its last card.
class PaddedListView : public QListView
{
public:
    using QListView::QListView;
    // setViewportMargins() is protected in Qt, hence the subclass. The add button takes 56 + 16 =
    // 72 px from the bottom edge, so a strip of 96 px leaves 24 px between it and the cards.
    void setBottomSpace(int pixels) { setViewportMargins(0, 0, 0, pixels); }
};

} // namespace

// build() has to come first, because retranslate() and refresh() write to the widgets it creates.
PasswordListScreen::PasswordListScreen(NotesServices &services, NotesNavigator &navigator, QWidget *parent)
    : QWidget(parent), m_s(services), m_navigator(navigator)
{
    setObjectName(u"passwordListScreen"_s);
    build();
    connect(&m_s.vault, &VaultController::changed, this, [this] {
        // Only a vault change drops the cached memos. Changes of preferences or language reach
        // refresh() with the cache intact and merely filter and sort it again.
        m_memosForList.reset();
        refresh();
    });
    connect(&m_s.prefs, &PrefsController::changed, this, &PasswordListScreen::refresh);
    connect(&m_s.l10n, &LocalizationContext::languageChanged, this, &PasswordListScreen::retranslate);
    retranslate();
    refresh();
}

PasswordListScreen::~PasswordListScreen() = default;

// Creates the widgets without their texts, which retranslate() fills in. The closing applyLayout()
// call touches the list, the delegate and the add button, so it must stay after all of them.
void PasswordListScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(20, 14, 16, 6);
    m_title = new QLabel(bar);
    m_title->setObjectName(u"notesTitle"_s);
    m_title->setFont(theme::font(22, QFont::Bold));
    barRow->addWidget(m_title, 1);
    m_checkButton = new QToolButton(bar);
    m_checkButton->setObjectName(u"passwordCheckButton"_s);
    m_checkButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_checkButton->setIcon(Icons::icon(Icons::Glyph::check, theme::primary, 18));
    m_checkButton->setAutoRaise(true);
    connect(m_checkButton, &QToolButton::clicked, this, &PasswordListScreen::openPasswordCheck);
    barRow->addWidget(m_checkButton);
    barRow->addWidget(new BrandBadge(bar));
    outer->addWidget(bar);

    auto *bodyRow = new QHBoxLayout;
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    m_listPane = new QWidget(this);
    m_listPane->setObjectName(u"listPane"_s);
    auto *column = new QVBoxLayout(m_listPane);
    column->setContentsMargins(16, 4, 16, 0);
    column->setSpacing(6);

    m_search = new QLineEdit(m_listPane);
    m_search->setObjectName(u"searchField"_s);
    // Focus given to the list goes to its search field: typing finds, and the list's keys work.
    setFocusProxy(m_search);
    m_search->addAction(Icons::icon(glyphs::search, theme::secondaryText, 20), QLineEdit::LeadingPosition);
    m_clearSearch =
        m_search->addAction(Icons::icon(Icons::Glyph::close, theme::secondaryText, 18), QLineEdit::TrailingPosition);
    m_clearSearch->setObjectName(u"clearSearch"_s);
    m_clearSearch->setVisible(false);
    connect(m_clearSearch, &QAction::triggered, this, [this] { m_search->clear(); });
    connect(m_search, &QLineEdit::textChanged, this, &PasswordListScreen::setQuery);
    column->addWidget(m_search);

    m_toolbar = new EntryListToolbar(m_s.l10n, m_s.vault, m_listPane);
    connect(m_toolbar, &EntryListToolbar::categoryChosen, this, &PasswordListScreen::setCategoryFilter);
    connect(m_toolbar, &EntryListToolbar::sortChosen, this, [this](EntrySort sort) { m_s.prefs.setMemoSort(sort); });
    connect(m_toolbar, &EntryListToolbar::gridChosen, this, [this](bool grid) { m_s.prefs.setMemoGrid(grid); });
    column->addWidget(m_toolbar);

    m_tagBar = new TagFilterBar(m_s.l10n, m_listPane);
    m_tagBar->hide();
    connect(m_tagBar, &TagFilterBar::cleared, this, [this] { setTagFilter(std::nullopt); });
    column->addWidget(m_tagBar);

    m_count = new QLabel(m_listPane);
    m_count->setObjectName(u"countLine"_s);
    m_count->setProperty("role", u"secondary"_s);
    m_count->setFont(theme::font(12));
    column->addWidget(m_count);

    // Holds two pages, the empty message and the list; refresh() picks one according to
    // m_content.empty.
    m_body = new QStackedWidget(m_listPane);
    m_empty = new QWidget(m_body);
    m_empty->setObjectName(u"emptyState"_s);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    m_emptyIcon = new QLabel(m_empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyIcon);
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setObjectName(u"emptyText"_s);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setProperty("role", u"secondary"_s);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(2);
    m_body->addWidget(m_empty);

    m_model = new MemoListModel(this);
    auto *list = new PaddedListView(m_body);
    m_list = list;
    m_list->setObjectName(u"memoList"_s);
    m_list->setModel(m_model);
    m_delegate = new MemoCardDelegate(*m_model, m_s.l10n, m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMouseTracking(true);
    m_list->setStyleSheet(u"QListView { background: transparent; } QListView::item { background: transparent; }"_s);
    // Room below the last card, so the add button never covers it.
    list->setBottomSpace(kBottomSpace);
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { openMemo(index.data(MemoListModel::IdRole).toString()); });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex &index) { openMemo(index.data(MemoListModel::IdRole).toString()); });
    connect(m_delegate, &MemoCardDelegate::tagClicked, this, [this](const QString &tag) { setTagFilter(tag); });
    auto *copyKey = new QShortcut(QKeySequence::Copy, m_list, m_list, [this] { launch(this, copySelectedPassword()); });
    // The key acts only while the list itself has the focus, so Ctrl+C in the search field still
    // copies the text selected there.
    copyKey->setContext(Qt::WidgetShortcut);
    auto *searchKeys = new SearchListKeys(m_search, m_list);
    connect(searchKeys, &SearchListKeys::openFirstRequested, this,
            [this] { openMemo(m_list->currentIndex().data(MemoListModel::IdRole).toString()); });
    m_body->addWidget(m_list);
    column->addWidget(m_body, 1);
    bodyRow->addWidget(m_listPane);

    m_divider = new QFrame(this);
    m_divider->setFixedWidth(1);
    m_divider->setStyleSheet(u"background: %1;"_s.arg(theme::outline.name()));
    bodyRow->addWidget(m_divider);

    m_detail = new QStackedWidget(this);
    m_detail->setObjectName(u"detailPane"_s);
    m_placeholder = new QWidget(m_detail);
    m_placeholder->setObjectName(u"detailPlaceholder"_s);
    auto *placeholderColumn = new QVBoxLayout(m_placeholder);
    placeholderColumn->addStretch(1);
    auto *touch = new QLabel(m_placeholder);
    touch->setPixmap(Icons::pixmap(glyphs::touch, theme::outline, 56));
    touch->setAlignment(Qt::AlignCenter);
    placeholderColumn->addWidget(touch);
    m_placeholderText = new QLabel(m_placeholder);
    m_placeholderText->setAlignment(Qt::AlignCenter);
    m_placeholderText->setProperty("role", u"secondary"_s);
    m_placeholderText->setFont(theme::font(16, QFont::Medium));
    placeholderColumn->addWidget(m_placeholderText);
    placeholderColumn->addStretch(1);
    m_detail->addWidget(m_placeholder);
    bodyRow->addWidget(m_detail, 1);
    outer->addLayout(bodyRow, 1);

    // Belongs to no layout: it floats over the list, and placeFab() must move and raise it
    // whenever the size changes. The 28 px radius is half of the 56 px side, which makes it a
    // circle.
    m_fab = new QToolButton(this);
    m_fab->setObjectName(u"newMemoButton"_s);
    m_fab->setFixedSize(56, 56);
    m_fab->setIcon(Icons::icon(glyphs::add, Qt::white, 28));
    m_fab->setIconSize(QSize(28, 28));
    m_fab->setCursor(Qt::PointingHandCursor);
    m_fab->setStyleSheet(u"QToolButton { background: %1; border-radius: 28px; } QToolButton:hover { background: "
                         u"#4338CA; }"_s.arg(theme::primary.name()));
    connect(m_fab, &QToolButton::clicked, this, &PasswordListScreen::newMemo);

    connect(new ScreenShortcut(QKeySequence::Find, this), &ScreenShortcut::activated, this,
            &PasswordListScreen::focusSearch);
    connect(new ScreenShortcut(QKeySequence::New, this), &ScreenShortcut::activated, this,
            &PasswordListScreen::newMemo);

    // The Tab key follows this chain: search field, toolbar, list, add button.
    setTabOrder(m_search, m_toolbar);
    setTabOrder(m_toolbar, m_list);
    setTabOrder(m_list, m_fab);
    applyLayout();
}

// Sets the fixed texts again in the current language. The count line and the empty message depend
// on the content, so the refresh() at the end rewrites those.
void PasswordListScreen::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    m_title->setText(m_s.l10n.tr().navNotes());
    const QString check = PasswordCheckTexts::of(m_s.l10n.tr()).passwordCheck();
    m_checkButton->setText(check);
    m_checkButton->setAccessibleName(check);
    m_search->setPlaceholderText(t.searchHint());
    m_search->setAccessibleName(t.searchHint());
    m_clearSearch->setText(t.clear());
    m_clearSearch->setToolTip(t.clear());
    m_list->setAccessibleName(t.memoListName());
    m_list->setAccessibleDescription(t.memoListDescription());
    m_placeholderText->setText(t.notesPlaceholder());
    m_fab->setToolTip(t.addMemo());
    m_fab->setAccessibleName(t.addMemo());
    refresh();
}

MemoEditScreen *PasswordListScreen::paneEditor() const
{
    return m_paneEditor.data();
}

// The grid preference is ignored while two panes show, since the 320 px pane leaves just 288 px
// between its margins. The preference itself is kept and applies again once the screen is narrow.
bool PasswordListScreen::showsGrid() const
{
    return m_s.prefs.memoGrid() && !m_twoPane;
}

// Words the count from the last computed m_content, so it is right only after refresh() has
// recomputed that content.
QString PasswordListScreen::countText() const
{
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    return m_content.countsResults ? t.resultsCount(m_content.count) : t.totalCount(m_content.count);
}

// Brings everything on the screen in line with the vault, the preferences and the filters. It can
// run at any time, even while the user types in the pane's editor, because refreshPane() keeps an
// editor whose memo is still the chosen one.
void PasswordListScreen::refresh()
{
    if (!m_memosForList)
        m_memosForList = m_s.vault.memosForList();
    m_content = MemoListContent::compute(
        *m_memosForList,
        {.query = m_query, .categoryFilter = m_categoryFilter, .tagFilter = m_tagFilter, .sort = m_s.prefs.memoSort()});
    QHash<QString, QString> names;
    const QList<MemoCategory> categories = m_s.vault.categories();
    for (const MemoCategory &category : categories)
        names.insert(category.id, category.name);
    m_model->setMemos(m_content.memos, std::move(names));
    // Without a detail pane no card is marked, but m_selectedId is kept, so the mark returns when
    // the screen grows wide again.
    m_model->setSelectedId(m_twoPane ? m_selectedId : std::nullopt);

    m_toolbar->setState({.categories = categories,
                         .selectedCategoryId = m_categoryFilter,
                         .sort = m_s.prefs.memoSort(),
                         .grid = m_s.prefs.memoGrid(),
                         .showGridToggle = !m_twoPane});
    m_tagBar->setVisible(m_tagFilter.has_value());
    if (m_tagFilter)
        m_tagBar->setTag(*m_tagFilter);
    m_count->setText(countText());

    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    if (m_content.empty != MemoListContent::Empty::none) {
        const bool noResults = m_content.empty == MemoListContent::Empty::noResults;
        m_emptyIcon->setPixmap(Icons::pixmap(noResults ? glyphs::searchOff : glyphs::note, theme::secondaryText, 48));
        m_emptyText->setText(noResults ? t.noResults() : t.noItemsSaved());
        m_body->setCurrentWidget(m_empty);
    } else {
        m_body->setCurrentWidget(m_list);
    }
    const bool grid = showsGrid();
    // The delegate learns the mode before the view is switched, so that cards measured during the
    // new layout use the matching size.
    m_delegate->setMode(grid ? MemoCardDelegate::Mode::grid : MemoCardDelegate::Mode::list);
    if (grid) {
        m_list->setViewMode(QListView::IconMode);
        // Icon mode lets the user drag items about by default; Static pins the cards. It has to
        // follow setViewMode(), which brings in that default.
        m_list->setMovement(QListView::Static);
        m_list->setResizeMode(QListView::Adjust);
        m_list->setWrapping(true);
        // The gap between cards is already part of each grid cell, so extra spacing would count it
        // twice and could push the last column onto the next row.
        m_list->setSpacing(0);
        updateGridCells();
    } else {
        m_list->setViewMode(QListView::ListMode);
        m_list->setWrapping(false);
        // An invalid size turns grid layout off. Without it the cell size left from grid mode
        // would still be forced on the list rows.
        m_list->setGridSize(QSize());
    }
    // Comes last and looks the selected memo up again, so a memo that has vanished from the vault
    // also leaves the pane.
    refreshPane();
}

// Splits the width into equal cells, with as few columns as keep a card within kGridMaxWidth. One
// gap is added up front because every cell carries a gap, though the last column needs none. With
// a maximum of 300, a gap of 10 and a viewport of 700, available is 710 and step 310; (710 + 309)
// / 310 gives 3 columns, cells of 236 and cards of 226.
void PasswordListScreen::updateGridCells()
{
    // The floor of 100 keeps the sizes positive while the viewport has little or no width, as
    // before the first layout.
    const int available = std::max(100, m_list->viewport()->width()) + MemoCardDelegate::kGap;
    const int step = MemoCardDelegate::kGridMaxWidth + MemoCardDelegate::kGap;
    const int columns = std::max(1, (available + step - 1) / step);
    const int cell = available / columns;
    m_delegate->setGridCellWidth(cell - MemoCardDelegate::kGap);
    m_list->setGridSize(QSize(cell, MemoCardDelegate::kGridCardHeight + MemoCardDelegate::kGap));
}

// Serves both typing and callers in code. For a caller, setText() emits textChanged and enters
// this method again; the texts then match, so the nested call does not set the field once more and
// the recursion ends.
void PasswordListScreen::setQuery(const QString &query)
{
    m_query = query;
    m_clearSearch->setVisible(!query.isEmpty());
    if (m_search->text() != query)
        m_search->setText(query);
    refresh();
}

// An empty optional removes the filter; refresh() then hides the tag bar.
void PasswordListScreen::setTagFilter(const std::optional<QString> &tag)
{
    m_tagFilter = tag;
    refresh();
}

void PasswordListScreen::setCategoryFilter(const std::optional<QString> &categoryId)
{
    m_categoryFilter = categoryId;
    refresh();
}

// An empty memo means a new one. The parent is the pane's stack for an editor in the pane, and
// null for a page that goes to the navigator.
MemoEditScreen *PasswordListScreen::makeEditor(std::optional<PasswordEntry> memo, const QString &query, QWidget *parent)
{
    return new MemoEditScreen(m_s, &m_navigator, std::move(memo), query, parent);
}

// Slots cannot await, so the coroutine is started detached, with a log category and a label to go
// with it.
void PasswordListScreen::openMemo(const QString &id, std::function<void()> onClosed)
{
    startDetached(showMemo(id, std::move(onClosed)), lcMemoList(), "Opening a memo");
}

void PasswordListScreen::openPasswordCheck()
{
    // The page factory is optional; without one the button does nothing.
    if (!m_s.pages.passwordCheck)
        return;
    // Both callbacks handed to the page can be called after this screen is destroyed, so they hold
    // a QPointer and test it instead of capturing this.
    QPointer<PasswordListScreen> self(this);
    // A memo opens over the check as a page of its own, and closing it comes back to the check.
    auto openMemo = [self](const QString &id) {
        if (!self)
            return;
        // Looked up at the moment of the click, as the memo may have been deleted while the check
        // was open.
        const std::optional<PasswordEntry> memo = self->m_s.vault.passwordById(id);
        if (!memo)
            return;
        MemoEditScreen *editor = self->makeEditor(memo, QString(), nullptr);
        connect(editor, &MemoEditScreen::closeRequested, self, [self, editor] { self->m_navigator.popPage(editor); });
        self->m_navigator.pushPage(editor);
    };
    m_navigator.pushPage(m_s.pages.passwordCheck(
        [self](QWidget *page) {
            if (self)
                self->m_navigator.popPage(page);
        },
        openMemo));
}

void PasswordListScreen::newMemo()
{
    startDetached(showMemo(std::nullopt, {}), lcMemoList(), "Opening a new memo");
}

// Answers whether the pane may move on to the given key. An empty pane, or one that already shows
// that key, needs no question, so choosing the open memo again never asks about unsaved changes.
QCoro::Task<bool> PasswordListScreen::paneEditorGivesWay(const QString &key)
{
    if (!m_paneEditor || key == m_paneKey)
        co_return true;
    // The editor in the pane goes only when it holds nothing unsaved or the user discards it.
    QPointer<PasswordListScreen> self(this);
    QPointer<MemoEditScreen> editor = m_paneEditor;
    const bool leave = co_await editor->mayLeave();
    // self is tested first because m_paneEditor belongs to the screen. The last test rejects an
    // answer given for an editor that another has replaced while the question was open.
    co_return self &&leave &&m_paneEditor == editor;
}

// Without an id it opens a new memo; an id the vault does not know ends it quietly. The choice
// between pane and page depends on the width of the window, not of this screen: in a 900 px window
// with 800 px for the screen both panes show, yet the memo opens as a page because 900 is below
// 1100.
QCoro::Task<void> PasswordListScreen::showMemo(std::optional<QString> id, std::function<void()> onClosed)
{
    std::optional<PasswordEntry> memo;
    if (id) {
        memo = m_s.vault.passwordById(*id);
        if (!memo)
            co_return;
    }
    MemoEditScreen *editor = nullptr;
    if (opensInPane(window()->width())) {
        QPointer<PasswordListScreen> self(this);
        const bool givesWay = co_await paneEditorGivesWay(id ? *id : kNewKey);
        if (!self || !givesWay)
            co_return;
        // Both fields must be set before showSelection(), since refreshPane() derives the pane's
        // key from them. The memo read above only proved that the id exists; refreshPane() reads
        // it afresh after the wait.
        m_selectedId = id;
        m_creatingNew = !id.has_value();
        showSelection();
        // Can be null if the memo was deleted while the user was being asked, which is why the
        // pointer is tested below.
        editor = m_paneEditor;
    } else {
        // A page over the list: an editor below it stays as it is.
        editor = makeEditor(memo, id ? m_query : QString(), nullptr);
        connect(editor, &MemoEditScreen::closeRequested, this, [this, editor] { m_navigator.popPage(editor); });
        m_navigator.pushPage(editor);
    }
    // The editor's own close handler was connected earlier and so runs first: the pane is cleared
    // or the page popped by the time onClosed is called. The single-shot connection limits it to
    // one call.
    if (editor && onClosed)
        connect(editor, &MemoEditScreen::closeRequested, this, onClosed, Qt::SingleShotConnection);
}

void PasswordListScreen::clearSelection()
{
    m_selectedId.reset();
    m_creatingNew = false;
    showSelection();
}

void PasswordListScreen::showSelection()
{
    // Choosing a memo changes neither what the list holds nor its order: only the marked card
    // and the pane follow (rebuilding the list here cost more than the editor itself).
    m_model->setSelectedId(m_twoPane ? m_selectedId : std::nullopt);
    refreshPane();
}

// Makes the pane match m_creatingNew and m_selectedId. The outcome is one of three: no key shows
// the placeholder, an unchanged key keeps the editor with its unsaved text, and a new key replaces
// the editor.
void PasswordListScreen::refreshPane()
{
    QString key;
    std::optional<PasswordEntry> memo;
    if (m_creatingNew) {
        key = kNewKey;
    } else if (m_selectedId) {
        memo = m_s.vault.passwordById(*m_selectedId);
        if (memo)
            key = memo->id;
    }
    // An editor that goes away with the keyboard in it hands the keyboard back to the list,
    // instead of leaving it to whatever comes next in the window (the Lock button).
    const bool editorHadFocus = m_paneEditor && m_paneEditor->isAncestorOf(QApplication::focusWidget());
    if (key.isEmpty()) {
        if (m_paneEditor) {
            m_paneEditor->hide();
            // Deletion waits for the event loop because this can run inside the editor's own
            // closeRequested signal, through clearSelection(); deleting it at once would destroy
            // the sender during its call.
            m_paneEditor->deleteLater();
            if (editorHadFocus)
                setFocus(Qt::OtherFocusReason);
        }
        // The QPointer would stay set until the deferred deletion happens, so it is cleared by
        // hand to keep later calls from using the hidden editor.
        m_paneEditor = nullptr;
        m_paneKey.clear();
        m_detail->setCurrentWidget(m_placeholder);
        return;
    }
    if (m_paneEditor && key == m_paneKey) {
        // The same memo: only the highlight follows the query.
        if (!m_creatingNew)
            m_paneEditor->setQuery(m_query);
        return;
    }
    if (m_paneEditor) {
        m_paneEditor->hide();
        m_paneEditor->deleteLater();
    }
    m_paneKey = key;
    // A new memo has no text to highlight, so it gets an empty query.
    m_paneEditor = makeEditor(memo, m_creatingNew ? QString() : m_query, m_detail);
    connect(m_paneEditor, &MemoEditScreen::closeRequested, this, &PasswordListScreen::clearSelection);
    m_detail->addWidget(m_paneEditor);
    m_detail->setCurrentWidget(m_paneEditor);
}

// Works on the copy of the memo taken before the user is asked, so a selection that moves in the
// meantime does not change which password is copied. No selection, an unknown memo or an empty
// password ends it without a prompt.
QCoro::Task<void> PasswordListScreen::copySelectedPassword()
{
    const QModelIndex index = m_list->currentIndex();
    if (!index.isValid())
        co_return;
    const std::optional<PasswordEntry> memo = m_s.vault.passwordById(index.data(MemoListModel::IdRole).toString());
    if (!memo || memo->password.isEmpty())
        co_return;
    QPointer<PasswordListScreen> self(this);
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    // With no authorizer set, the copy goes ahead without asking.
    bool granted = true;
    if (m_s.authorize)
        granted = co_await m_s.authorize(t.verifyToViewPassword());
    // Must precede any use of this, because the screen can be destroyed while the prompt is open.
    if (!self)
        co_return;
    if (!granted) {
        Snackbar::of(this)->showMessage(t.passwordNotVerified());
        co_return;
    }
    try {
        m_s.clipboard.copySensitive(memo->password);
    } catch (const std::exception &error) {
        qCWarning(lcMemoList) << "the clipboard refused the password:" << error.what();
        co_return;
    }
    // Reached only when the copy succeeded; a refusal by the clipboard is logged and returns
    // above.
    Snackbar::of(this)->showMessage(t.copiedClears(ClipboardGuard::clearAfterSeconds));
}

// Selecting the old query lets the next keystroke replace it.
void PasswordListScreen::focusSearch()
{
    m_search->setFocus();
    m_search->selectAll();
}

void PasswordListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
    placeFab();
}

// Runs on each resize but refreshes the whole list only when the width crosses 720 px. Within one
// mode a resize just recomputes the grid cells. Going narrow hides the detail pane without
// destroying its editor, so unsaved text is still there when the screen widens.
void PasswordListScreen::applyLayout()
{
    const bool twoPane = isTwoPane(width());
    if (twoPane) {
        m_listPane->setFixedWidth(kListPaneWidth);
    } else {
        // setFixedWidth() sets both the minimum and the maximum, so both must be released for the
        // pane to fill the screen again.
        m_listPane->setMinimumWidth(0);
        m_listPane->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_divider->setVisible(twoPane);
    m_detail->setVisible(twoPane);
    if (twoPane != m_twoPane) {
        // Stored before refresh(), which reads it for the grid, the marked card and the toolbar.
        m_twoPane = twoPane;
        refresh();
    } else if (showsGrid()) {
        updateGridCells();
    }
    placeFab();
}

// Keeps a 16 px margin to the bottom and to the right edge of the list pane, or of the screen when
// there is one pane. QRect::right() is the last pixel inside, hence the + 1: for a pane from 0 to
// 319 the button starts at 319 - 16 - 56 + 1 = 248 and ends at 303.
void PasswordListScreen::placeFab()
{
    if (!m_fab)
        return;
    const QRect pane = m_listPane->geometry();
    const int right = m_twoPane ? pane.right() : width() - 1;
    m_fab->move(right - 16 - m_fab->width() + 1, height() - 16 - m_fab->height());
    m_fab->raise();
}

} // namespace zevrin
