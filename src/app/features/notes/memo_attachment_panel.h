#pragma once

#include "features/notes/memo_attachment_draft.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace zevrin {

class AttachmentActions;
class FileDialogs;
class FlowLayout;
class LocalizationContext;
class VaultController;

// One of the editor's two attachment panels: photos (thumbnails with an add tile) or files (rows
// with extension, name, size, export and remove, and a button that picks files). Both work on the
// editor's draft; nothing is stored before the memo is saved.
class MemoAttachmentPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Kind
    {
        photo,
        file
    };

    struct Services
    {
        LocalizationContext &l10n;
        VaultController &vault;
        FileDialogs *fileDialogs = nullptr;
        AttachmentActions *actions = nullptr;
        std::function<void(const QString &)> showMessage;
    };

    MemoAttachmentPanel(Kind kind, Services services, MemoAttachmentDraft &draft, QWidget *parent = nullptr);

    [[nodiscard]] QCoro::Task<void> pickPhoto();
    [[nodiscard]] QCoro::Task<void> pickFiles();
    // Adds chosen files as the pickers do, with one message per refused file.
    void addChosen(const QList<QPair<QString, QByteArray>> &files);
    [[nodiscard]] QCoro::Task<void> openAttachment(Attachment attachment);
    [[nodiscard]] QCoro::Task<void> exportAttachment(Attachment attachment);

    void rebuild();
    void retranslate();

Q_SIGNALS:
    void draftChanged();

private:
    void rebuildOnce();
    [[nodiscard]] bool shows(AttachmentKind kind) const;
    [[nodiscard]] QString refusal(FileRules::FileError error) const;
    QCoro::Task<void> loadThumbnail(QString id);
    QWidget *thumbnail(const QPixmap &picture, const QString &name, std::function<void()> onRemove,
                       std::function<void()> onOpen);
    QWidget *fileRow(const QString &ext, const QString &name, qint64 size, std::function<void()> onRemove,
                     std::function<void()> onOpen, std::function<void()> onExport);

    Kind m_kind;
    Services m_s;
    MemoAttachmentDraft &m_draft;
    QHash<QString, QPixmap> m_thumbnails; // loaded once per editor, by attachment id
    QSet<QString> m_loading;
    bool m_rebuilding = false;
    bool m_rebuildAgain = false;

    QLabel *m_title;
    QLabel *m_remark;
    QLabel *m_formats = nullptr;
    QWidget *m_items;
    FlowLayout *m_flow = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_addButton = nullptr;
};

} // namespace zevrin
