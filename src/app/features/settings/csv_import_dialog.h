#pragma once

#include "core/importer/csv_memo_importer.h"

#include <QDialog>

class QPushButton;

namespace zevrin {

class LocalizationContext;

// The confirmation before a CSV import: the file name, the counts, the first row errors, a warning
// when the file was read as CP949 with unreadable characters, and the plaintext warning.
class CsvImportDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kShownErrors = 20;

    CsvImportDialog(LocalizationContext &l10n, const QString &fileName, const ImportReport &report,
                    QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *importButton() const { return m_import; }
    // The whole text the dialog shows, for tests and accessibility.
    [[nodiscard]] QString shownText() const { return m_shown; }

private:
    QPushButton *m_import;
    QString m_shown;
};

} // namespace zevrin
