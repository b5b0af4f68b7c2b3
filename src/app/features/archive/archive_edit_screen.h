#pragma once

#include "features/archive/archive_context.h"
#include "features/archive/archive_entry_saver.h"
#include "shared_ui/attachment_actions.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zevrin {

class CategoryPickerField;
class EntryTagChips;
class HashtagEditingController;

// The form that creates or edits one archive entry: title, pictures as tiles, description with
// hashtags, category, other files as rows with export and open. Pictures and PDF files open in
// the viewer with text recognition, whose accepted text joins the description.
class ArchiveEditScreen : public QWidget
{
    Q_OBJECT
public:
    // `close` is given when the form sits in the list's detail pane; without it the form is a
    // page of its own and closing emits closed().
    ArchiveEditScreen(ArchiveContext context, std::optional<ArchiveEntry> entry, QString searchText,
                      std::function<void()> close = {}, QWidget *parent = nullptr);
    ~ArchiveEditScreen() override;

    [[nodiscard]] bool isNew() const { return !m_entry.has_value(); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString description() const;
    [[nodiscard]] const QList<PendingArchiveFile> &pending() const { return m_pending; }
    [[nodiscard]] const QList<Attachment> &existing() const { return m_existing; }

    [[nodiscard]] QCoro::Task<void> save();
    [[nodiscard]] QCoro::Task<void> deleteEntry();
    [[nodiscard]] QCoro::Task<void> pickFiles();
    // The photo sheet, then one picture from the chosen source.
    [[nodiscard]] QCoro::Task<void> pickPhoto();
    // Pictures at `index` among the tiles; files at `index` among the rows.
    [[nodiscard]] QCoro::Task<void> openImage(int index);
    [[nodiscard]] QCoro::Task<void> openFile(int index);
    [[nodiscard]] QCoro::Task<void> exportFile(int index);
    void addPending(PendingArchiveFile attachment);
    // Adds accepted recognised text to the description.
    void applyRecognizedText(const QString &text);
    void close();
    [[nodiscard]] QString query() const { return m_search; }
    // Highlights `query` in the description and brings its first match into view.
    void setQuery(const QString &query);

Q_SIGNALS:
    void closed();

private:
    struct Item // one attachment as the form shows it: stored, or pending at `pending`
    {
        std::optional<Attachment> stored;
        int pending = -1;
        [[nodiscard]] QString fileName(const ArchiveEditScreen &form) const;
    };

    void rebuildAttachments();
    void rebuildTags();
    void setBusy(bool busy);
    void loadThumbnail(const QString &id);
    [[nodiscard]] AttachmentActions::EditorFile editorFile(const Item &item) const;
    // Pictures and PDF documents in the viewer; recognised text the user accepts joins the description.
    [[nodiscard]] QCoro::Task<void> view(Item item);
    [[nodiscard]] QList<Item> imageItems() const;
    [[nodiscard]] QList<Item> fileItems() const;
    void removeItem(const Item &item);
    void showMessage(const QString &text);

    ArchiveContext m_c;
    std::optional<ArchiveEntry> m_entry;
    // The entry's id: made once when a new entry's editor opens.
    QString m_newId;
    QString m_search;
    std::function<void()> m_close;
    QList<Attachment> m_existing;
    QList<PendingArchiveFile> m_pending;
    QHash<QString, QImage> m_thumbnails;
    QSet<QString> m_loading;
    bool m_busy = false;

    QLineEdit *m_title;
    QPlainTextEdit *m_description;
    CategoryPickerField *m_category;
    QGridLayout *m_tiles;
    QWidget *m_tilesBox;
    QVBoxLayout *m_rows;
    EntryTagChips *m_tagBox;
    HashtagEditingController *m_highlighter = nullptr;
    QScrollArea *m_scroll = nullptr;
    QToolButton *m_delete = nullptr;
    QPushButton *m_save;
    QPushButton *m_footerSave;
};

} // namespace zevrin
