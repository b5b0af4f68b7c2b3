#pragma once

#include "core/storage/atomic_file.h"

#include <QCoroTask>

class QWidget;

namespace zevrin {

class FileDialogs;
class LocalizationContext;
class VaultController;

// "Export all attachments" with its dialogs: the warning, the master password, the folder, the
// progress that cannot be dismissed, and the closing message on `screen`'s snackbar.
class BulkExportRunner
{
public:
    BulkExportRunner() = delete;
    [[nodiscard]] static QCoro::Task<void> run(QWidget *screen, LocalizationContext &l10n, VaultController &vault,
                                               FileDialogs &dialogs, FileSystemOps &fileOps = FileSystemOps::real());
};

} // namespace zevrin
