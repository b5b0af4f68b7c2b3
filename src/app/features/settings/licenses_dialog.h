#pragma once

#include <QDialog>

namespace zevrin {

class LocalizationContext;

// The licence page: the application's name and version, then every component the program ships or
// links with its licence (from the one list of components, LicenseList).
class LicensesDialog : public QDialog
{
    Q_OBJECT
public:
    LicensesDialog(LocalizationContext &l10n, const QString &version, QWidget *parent = nullptr);
};

} // namespace zevrin
