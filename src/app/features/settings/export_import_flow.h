#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

class QWidget;

namespace zevrin {

class FileDialogs;
class LocalizationContext;
class VaultController;

// "Import from another app": the file, the program that wrote it (asked when its columns do not
// tell), the reading on a worker with its progress, the confirmation, the import through the
// vault controller, and the offer to delete the unencrypted export.
class ExportImportFlow
{
public:
    struct Services
    {
        QWidget *screen;
        LocalizationContext &l10n;
        VaultController &vault;
        FileDialogs &dialogs;
        std::function<void(const QString &)> toast;
    };

    ExportImportFlow() = delete;
    [[nodiscard]] static QCoro::Task<void> run(Services s);
};

} // namespace zevrin
