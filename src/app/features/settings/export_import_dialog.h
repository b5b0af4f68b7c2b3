#pragma once

#include "core/importer/export_importer.h"
#include "core/importer/import_plan.h"

#include <QDialog>

class QPushButton;

namespace zevrin {

class LocalizationContext;

// The confirmation before an import from another program's export: the file and its program,
// the counts (new memos, duplicates skipped, rows with errors), cards and identities that become
// notes, the categories to be made, the first row errors, and the warning that the export is
// unencrypted. "Import N" is disabled when nothing is new.
class ExportImportDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kShownErrors = 20;

    ExportImportDialog(LocalizationContext &l10n, const QString &fileName, const ExportReport &report,
                       const ImportPlan &plan, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *importButton() const { return m_import; }
    // The whole text the dialog shows, for tests and accessibility.
    [[nodiscard]] QString shownText() const { return m_shown; }

private:
    QPushButton *m_import;
    QString m_shown;
};

} // namespace zevrin
