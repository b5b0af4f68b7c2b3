#pragma once

#include "features/notes/memo_list_content.h"
#include "features/notes/notes_services.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zevrin {

class EntryListToolbar;
class MemoCardDelegate;
class MemoEditScreen;
class MemoListModel;
class NotesNavigator;
class TagFilterBar;

// The Notes tab: memos without an event date, searched, filtered by category and tag, ordered and
// shown as cards in a list or a grid. From 720 px of width the list sits in a 320 px pane beside a
// detail pane; from a window of 1100 px a memo opens in that pane, otherwise as a page of its own.
class PasswordListScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTwoPaneMinWidth = 720;
    static constexpr int kPaneEditorMinWindowWidth = 1100;
    static constexpr int kListPaneWidth = 320;
    static constexpr int kBottomSpace = 96;

    PasswordListScreen(NotesServices &services, NotesNavigator &navigator, QWidget *parent = nullptr);
    ~PasswordListScreen() override;

    [[nodiscard]] static bool isTwoPane(int bodyWidth) { return bodyWidth >= kTwoPaneMinWidth; }
    [[nodiscard]] static bool opensInPane(int windowWidth) { return windowWidth >= kPaneEditorMinWindowWidth; }

    [[nodiscard]] bool twoPane() const { return m_twoPane; }
    [[nodiscard]] const MemoListContent &content() const { return m_content; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] std::optional<QString> selectedId() const { return m_selectedId; }
    [[nodiscard]] bool creatingNew() const { return m_creatingNew; }
    [[nodiscard]] MemoEditScreen *paneEditor() const;
    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] MemoListModel *model() const { return m_model; }
    [[nodiscard]] MemoCardDelegate *delegate() const { return m_delegate; }
    [[nodiscard]] EntryListToolbar *toolbar() const { return m_toolbar; }
    [[nodiscard]] bool showsGrid() const;

    void setQuery(const QString &query);
    void setTagFilter(const std::optional<QString> &tag);
    void setCategoryFilter(const std::optional<QString> &categoryId);
    // Shows the memo's editor (in the pane, or as a page on a narrow window). An editor in the pane
    // with unsaved changes gives way only when the user chooses to discard them. `onClosed` runs
    // once the opened editor closes (the caller takes the user back to where they came from).
    void openMemo(const QString &id, std::function<void()> onClosed = {});
    void newMemo();
    // Shows the password check over the list.
    void openPasswordCheck();
    void clearSelection();
    // Ctrl+C on the selected memo: copies its password through the clipboard guard.
    [[nodiscard]] QCoro::Task<void> copySelectedPassword();
    void focusSearch();

    // Re-reads the vault and the preferences.
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void retranslate();
    void applyLayout();
    void refreshPane();
    [[nodiscard]] QCoro::Task<bool> paneEditorGivesWay(const QString &key);
    [[nodiscard]] QCoro::Task<void> showMemo(std::optional<QString> id, std::function<void()> onClosed);
    void showSelection();
    void placeFab();
    void updateGridCells();
    MemoEditScreen *makeEditor(std::optional<PasswordEntry> memo, const QString &query, QWidget *parent);

    NotesServices &m_s;
    NotesNavigator &m_navigator;
    QString m_query;
    std::optional<QString> m_tagFilter;
    std::optional<QString> m_categoryFilter;
    std::optional<QString> m_selectedId;
    bool m_creatingNew = false;
    bool m_twoPane = false;
    MemoListContent m_content;
    // The vault's memos for the list, taken again only when the vault announces a change: a
    // keystroke in the search field filters this copy instead of copying ten thousand memos.
    std::optional<QList<PasswordEntry>> m_memosForList;

    QLabel *m_title = nullptr;
    QToolButton *m_checkButton = nullptr;
    QWidget *m_listPane = nullptr;
    QFrame *m_divider = nullptr;
    QStackedWidget *m_detail = nullptr;
    QWidget *m_placeholder = nullptr;
    QLabel *m_placeholderText = nullptr;
    QPointer<MemoEditScreen> m_paneEditor;
    QString m_paneKey;
    QLineEdit *m_search = nullptr;
    QAction *m_clearSearch = nullptr;
    EntryListToolbar *m_toolbar = nullptr;
    TagFilterBar *m_tagBar = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyIcon = nullptr;
    QLabel *m_emptyText = nullptr;
    QListView *m_list = nullptr;
    MemoListModel *m_model = nullptr;
    MemoCardDelegate *m_delegate = nullptr;
    QToolButton *m_fab = nullptr;
};

} // namespace zevrin
