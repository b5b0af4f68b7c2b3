/*
 * Sends an attachment to the built-in viewer, to a desktop application or to the save dialog.
 * Stored content comes from VaultController::loadAttachment(): the viewer gets a callback that
 * loads it, while the other paths await plaintext(), which turns a missing attachment into an
 * exception. The editor's files may not be stored yet, and an empty storedId means that their
 * bytes are in the EditorFile itself. The vault is held by reference and must outlive this object
 * and the viewer's callbacks.
 */
#include "shared_ui/vault_attachment_actions.h"

#include "base/error.h"
#include "core/util/attachment_opener.h"
#include "core/util/share_file.h"
#include "state/vault_controller.h"

namespace zevrin {

namespace {

// Pictures are recognized by their recorded kind, PDF documents by their file name.
bool shownInTheViewer(const Attachment &attachment)
{
    return attachment.kind == AttachmentKind::image ||
           AttachmentViewer::kindFor(attachment.fileName) == AttachmentViewer::Kind::pdf;
}

} // namespace

VaultAttachmentActions::VaultAttachmentActions(VaultController &vault, ViewerServices viewer, UrlLauncher *urlLauncher)
    : m_vault(vault), m_viewer(viewer), m_urlLauncher(urlLauncher)
{}

QCoro::Task<void> VaultAttachmentActions::open(QWidget *parent, Attachment attachment)
{
    if (shownInTheViewer(attachment)) {
        // The callback captures the vault and a copy of the id rather than this object, so it does
        // not depend on this object's lifetime.
        VaultController &vault = m_vault;
        const QString id = attachment.id;
        ViewerRequest request{.fileName = attachment.fileName,
                              .bytes = {},
                              .load = [&vault, id] { return vault.loadAttachment(id); },
                              .enableOcr = false};
        QCoro::Task<std::optional<QString>> viewing = AttachmentViewer::open(parent, m_viewer, std::move(request));
        co_await std::move(viewing);
        co_return;
    }
    // Both conditions are checked before loading, so a refused file is never read from the vault.
    if (!m_urlLauncher || !AttachmentOpener::canOpen(attachment.fileName))
        throw Error(QStringLiteral("this type of file is not opened"));
    QCoro::Task<QByteArray> loading = plaintext(attachment.id);
    const QByteArray bytes = co_await std::move(loading);
    if (!AttachmentOpener::open(bytes, attachment.fileName, *m_urlLauncher))
        throw Error(QStringLiteral("the desktop could not open the file"));
}

QCoro::Task<AttachmentActions::ExportOutcome> VaultAttachmentActions::exportAttachment(QWidget *, Attachment attachment)
{
    // Without file dialogs the export fails here, before any content is loaded.
    if (!m_viewer.fileDialogs)
        throw Error(QStringLiteral("no file dialogs on this system"));
    QCoro::Task<QByteArray> loading = plaintext(attachment.id);
    QByteArray bytes = co_await std::move(loading);
    QCoro::Task<ShareFileOutcome> saving =
        shareOrSaveFile(*m_viewer.fileDialogs, std::move(bytes), attachment.fileName);
    const ShareFileOutcome outcome = co_await std::move(saving);
    // Every outcome other than saved is reported as cancelled.
    co_return outcome == ShareFileOutcome::saved ? ExportOutcome::saved : ExportOutcome::cancelled;
}

QCoro::Task<std::optional<QString>> VaultAttachmentActions::viewWithRecognition(QWidget *parent, EditorFile file)
{
    ViewerRequest request{.fileName = file.fileName, .bytes = {}, .load = {}, .enableOcr = true};
    // An unstored file hands over its bytes directly; a stored one leaves them empty and gives the
    // viewer a way to load them.
    if (file.storedId.isEmpty()) {
        request.bytes = file.bytes;
    } else {
        VaultController &vault = m_vault;
        const QString id = file.storedId;
        request.load = [&vault, id] { return vault.loadAttachment(id); };
    }
    QCoro::Task<std::optional<QString>> viewing = AttachmentViewer::open(parent, m_viewer, std::move(request));
    std::optional<QString> text = co_await std::move(viewing);
    co_return text;
}

QCoro::Task<AttachmentActions::ExportOutcome> VaultAttachmentActions::exportFile(QWidget *, EditorFile file)
{
    if (!m_viewer.fileDialogs)
        throw Error(QStringLiteral("no file dialogs on this system"));
    // The bytes in memory are the starting value, and for a stored file the vault's content
    // replaces them.
    QByteArray bytes = file.bytes;
    if (!file.storedId.isEmpty()) {
        QCoro::Task<QByteArray> loading = plaintext(file.storedId);
        bytes = co_await std::move(loading);
    }
    QCoro::Task<ShareFileOutcome> saving = shareOrSaveFile(*m_viewer.fileDialogs, std::move(bytes), file.fileName);
    const ShareFileOutcome outcome = co_await std::move(saving);
    co_return outcome == ShareFileOutcome::saved ? ExportOutcome::saved : ExportOutcome::cancelled;
}

// The id is taken by value so that the coroutine keeps its own copy while suspended. Errors thrown
// by the vault pass through to the caller unchanged.
QCoro::Task<QByteArray> VaultAttachmentActions::plaintext(QString id)
{
    QCoro::Task<std::optional<QByteArray>> loading = m_vault.loadAttachment(std::move(id));
    std::optional<QByteArray> bytes = co_await std::move(loading);
    if (!bytes)
        throw Error(QStringLiteral("the attachment is missing"));
    co_return std::move(*bytes);
}

} // namespace zevrin
