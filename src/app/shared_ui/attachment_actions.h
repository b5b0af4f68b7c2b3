#pragma once

#include "data/models/attachment.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace zevrin {

// What an editor does with an attachment beyond showing its tile: view it, open it, export it. The
// viewer and the exporter live here once for every screen; an editor without one offers none of
// these actions.
class AttachmentActions
{
public:
    enum class ExportOutcome
    {
        saved,
        shared,
        cancelled
    };

    // A file as an editor holds it: stored under `storedId`, or still only `bytes` in memory (added
    // in the editor and not saved yet).
    struct EditorFile
    {
        QString fileName;
        QString storedId;
        QByteArray bytes;
    };

    virtual ~AttachmentActions() = default;
    // Image or PDF preview, or the operating system's default application for other files.
    [[nodiscard]] virtual QCoro::Task<void> open(QWidget *parent, Attachment attachment) = 0;
    // Throws when the attachment cannot be exported.
    [[nodiscard]] virtual QCoro::Task<ExportOutcome> exportAttachment(QWidget *parent, Attachment attachment) = 0;
    // A picture or PDF document in the viewer with text recognition; gives the recognised text the
    // user chose to add, none otherwise.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> viewWithRecognition(QWidget *parent, EditorFile file) = 0;
    // Saves the file where the user chooses. Throws when it cannot be read or written.
    [[nodiscard]] virtual QCoro::Task<ExportOutcome> exportFile(QWidget *parent, EditorFile file) = 0;
};

} // namespace zevrin
