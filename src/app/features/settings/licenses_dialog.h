#pragma once

#include <QDialog>

namespace zevrin {

class LocalizationContext;

// The licence page: the application's name and version, then every component the program ships
// with its licence text (from the licence registry).
class LicensesDialog : public QDialog
{
    Q_OBJECT
public:
    LicensesDialog(LocalizationContext &l10n, const QString &version, QWidget *parent = nullptr);
};

} // namespace zevrin
