#pragma once

#include "core/util/archive_list.h"
#include "features/archive/archive_context.h"
#include "features/archive/archive_edit_screen.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace zevrin {

class EntryListToolbar;
class TagFilterBar;

// The Archive section: the searchable, filterable list of archive entries as rows or a grid; from
// 720 px wide a split layout whose detail pane holds the editor of the selected entry.
class ArchiveListScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSplitMinWidth = 720;
    static constexpr int kListPaneWidth = 380;
    // The add button opens the new-entry form in the pane only in a window at least this wide.
    static constexpr int kPaneEditorMinWindowWidth = 1100;

    explicit ArchiveListScreen(ArchiveContext context, QWidget *parent = nullptr);

    [[nodiscard]] bool isSplit() const { return m_split; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QStringList shownIds() const { return m_shownIds; }
    [[nodiscard]] ArchiveEditScreen *paneEditor() const;
    // An entry form is open as a page, or the keyboard is in the one beside the list.
    [[nodiscard]] bool editorHasFocus() const;
    // The editor opened as a page of its own (narrow window), if one is open.
    [[nodiscard]] ArchiveEditScreen *pageEditor() const { return m_pageEditor; }
    [[nodiscard]] EntryListToolbar *toolbar() const { return m_toolbar; }

    void setQuery(const QString &query);
    void setType(ArchiveCat type);
    void setTagFilter(std::optional<QString> tag);
    void setCategoryFilter(std::optional<QString> category);
    void select(const QString &id);
    void add();
    void rebuild();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildList();
    void rebuildPane();
    void rebuildToolbar();
    void applyLayout();
    void openPage(std::optional<ArchiveEntry> entry);
    void closePage();
    void clearSelection();
    void retranslate();

    ArchiveContext m_c;
    ArchiveCat m_type = ArchiveCat::all;
    QString m_query;
    std::optional<QString> m_tag;
    std::optional<QString> m_category;
    std::optional<QString> m_selected;
    bool m_creating = false;
    bool m_split = false;
    QStringList m_shownIds;
    QString m_paneKey; // which form the pane shows: "" none, "new", or an entry id

    QStackedWidget *m_stack; // the section, or an editor page on top of it
    QWidget *m_section;
    QWidget *m_listPane;
    QFrame *m_divider;
    QStackedWidget *m_pane;
    QWidget *m_placeholder;
    QLineEdit *m_search;
    QAction *m_clearSearch;
    QLabel *m_info;
    QButtonGroup *m_typeChips;
    EntryListToolbar *m_toolbar;
    TagFilterBar *m_tagBar;
    QLabel *m_count;
    QScrollArea *m_scroll;
    QToolButton *m_addButton;
    QLabel *m_heading;
    QPointer<ArchiveEditScreen> m_pageEditor;
};

} // namespace zevrin
