#pragma once

#include "data/models/password_entry.h"
#include "features/notes/memo_attachment_draft.h"
#include "features/notes/notes_services.h"

#include <QWidget>

#include <QCoroTask>

#include <optional>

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
class MemoAttachmentPanel;
class MemoEventPanel;
class MemoPasswordSection;
class NotesNavigator;

// Creates a new memo or edits an existing one, in the memo list's detail pane or as a page of its
// own. Nothing reaches the vault until the user saves; then new attachments are stored, the memo
// is handed to the vault controller and the editor closes (closeRequested). While a save or a
// delete runs, the screen's actions are disabled, so a double click never saves twice.
class MemoEditScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Panel
    {
        site,
        photo,
        event,
        file
    };

    MemoEditScreen(NotesServices &services, NotesNavigator *navigator, std::optional<PasswordEntry> entry,
                   const QString &query, QWidget *parent = nullptr);
    ~MemoEditScreen() override;

    [[nodiscard]] bool isNew() const { return !m_entry.has_value(); }
    [[nodiscard]] std::optional<QString> memoId() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isPanelOpen(Panel panel) const;
    [[nodiscard]] QString query() const { return m_query; }

    // A new search text for the same memo: re-highlights and scrolls to the first match.
    void setQuery(const QString &query);
    void openPanel(Panel panel);

    // True when the form differs from what the editor opened with (or, for a new memo, holds
    // anything at all).
    [[nodiscard]] bool isDirty() const;
    // Whether the editor may give way: not while a save runs; with unsaved changes only when the
    // user chooses to discard them.
    [[nodiscard]] QCoro::Task<bool> mayLeave();
    // Escape: closes unless a save runs or the user keeps editing.
    [[nodiscard]] QCoro::Task<void> requestClose();

    [[nodiscard]] QCoro::Task<void> save();
    [[nodiscard]] QCoro::Task<void> deleteMemo();
    [[nodiscard]] QCoro::Task<void> suggestPassword();
    [[nodiscard]] QCoro::Task<void> openSite();
    void showHistory();
    void close();

    [[nodiscard]] MemoPasswordSection *passwordSection() const { return m_password; }
    [[nodiscard]] MemoEventPanel *eventPanel() const { return m_event; }
    [[nodiscard]] MemoAttachmentPanel *photoPanel() const { return m_photos; }
    [[nodiscard]] MemoAttachmentPanel *filePanel() const { return m_files; }
    [[nodiscard]] HashtagEditingController *noteHighlighter() const { return m_highlighter; }
    [[nodiscard]] QPlainTextEdit *noteField() const { return m_note; }
    [[nodiscard]] QScrollArea *page() const { return m_page; }

Q_SIGNALS:
    void closeRequested();

private:
    void build();
    QWidget *buildSitePanel();
    QWidget *buildInfoBox();
    void retranslate();
    void refreshNote();
    void fitNoteHeight();
    void setBusy(bool busy);
    void showMessage(const QString &text);
    // The form's content, copied so a save can go on after the screen is gone.
    struct Fields
    {
        QString title;
        QString note;
        QString site;
        QString login;
        QString password;
        std::optional<EventDate> eventDate;
        std::optional<int> ruleYear;
        std::optional<int> ruleMonth;
        std::optional<QString> categoryId;
        QList<Attachment> kept;
    };
    [[nodiscard]] Fields fields() const;
    // The memo to store: `base` (the stored memo) with the form's content, or a new memo under `newId`.
    [[nodiscard]] static PasswordEntry compose(const Fields &fields, const std::optional<PasswordEntry> &base,
                                               const QList<Attachment> &added, const QString &newId, Timestamp now);
    [[nodiscard]] QCoro::Task<bool> authorize();

    NotesServices &m_s;
    NotesNavigator *m_navigator;
    std::optional<PasswordEntry> m_entry;
    QString m_query;
    // The id of the memo: made once when a new memo's editor opens.
    QString m_newId;
    MemoAttachmentDraft m_draft;
    std::optional<QString> m_categoryId;
    std::optional<int> m_ruleYear;
    std::optional<int> m_ruleMonth;
    bool m_busy = false;
    bool m_saved = false; // a memo is saved once; a second click never makes a second memo

    QLabel *m_heading = nullptr;
    QToolButton *m_delete = nullptr;
    QPushButton *m_saveTop = nullptr;
    QScrollArea *m_page = nullptr;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_noteLabel = nullptr;
    QPlainTextEdit *m_note = nullptr;
    HashtagEditingController *m_highlighter = nullptr;
    EntryTagChips *m_tags = nullptr;
    MemoPasswordSection *m_password = nullptr;
    QLabel *m_categoryLabel = nullptr;
    CategoryPickerField *m_category = nullptr;
    QList<QToolButton *> m_panelButtons;
    QWidget *m_sitePanel = nullptr;
    QLabel *m_siteLabel = nullptr;
    QLineEdit *m_site = nullptr;
    QAction *m_openSite = nullptr;
    QLabel *m_loginLabel = nullptr;
    QLineEdit *m_login = nullptr;
    MemoAttachmentPanel *m_photos = nullptr;
    MemoEventPanel *m_event = nullptr;
    MemoAttachmentPanel *m_files = nullptr;
    QWidget *m_info = nullptr;
    QLabel *m_created = nullptr;
    QLabel *m_modified = nullptr;
    QPushButton *m_historyButton = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_saveBottom = nullptr;
};

} // namespace zevrin
