#pragma once

#include "data/models/attachment.h"

#include <QCoroTask>

class QWidget;

namespace zevrin {

// What the memo editor does with a stored attachment beyond showing its thumbnail: preview or open
// it, and export it. The viewer and the exporter live elsewhere; the editor reaches them only
// through this, and without one it offers neither action.
class AttachmentActions
{
public:
    enum class ExportOutcome
    {
        saved,
        shared,
        cancelled
    };

    virtual ~AttachmentActions() = default;
    // Image or PDF preview, or the operating system's default application for other files.
    virtual QCoro::Task<void> open(QWidget *parent, Attachment attachment) = 0;
    // Throws when the attachment cannot be exported.
    virtual QCoro::Task<ExportOutcome> exportAttachment(QWidget *parent, Attachment attachment) = 0;
};

} // namespace zevrin
