#pragma once

#include "shared_ui/attachment_actions.h"
#include "shared_ui/attachment_viewer.h"

#include <QByteArray>

namespace zevrin {

class UrlLauncher;
class VaultController;

// What the editors' photos and files open with: pictures and PDF documents in the viewer, from their
// plaintext in memory; other files of a type that may be opened in the application the desktop
// chooses, through a copy only the user can read; exports through the save dialog.
class VaultAttachmentActions final : public AttachmentActions
{
public:
    VaultAttachmentActions(VaultController &vault, ViewerServices viewer, UrlLauncher *urlLauncher);

    // Throws when the file is gone, cannot be decrypted, is of a type that may not be opened or
    // the desktop cannot open it.
    [[nodiscard]] QCoro::Task<void> open(QWidget *parent, Attachment attachment) override;
    [[nodiscard]] QCoro::Task<ExportOutcome> exportAttachment(QWidget *parent, Attachment attachment) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> viewWithRecognition(QWidget *parent, EditorFile file) override;
    [[nodiscard]] QCoro::Task<ExportOutcome> exportFile(QWidget *parent, EditorFile file) override;

private:
    [[nodiscard]] QCoro::Task<QByteArray> plaintext(QString id);

    VaultController &m_vault;
    ViewerServices m_viewer;
    UrlLauncher *m_urlLauncher;
};

} // namespace zevrin
