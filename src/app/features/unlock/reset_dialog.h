#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zevrin {

class AppLocalizations;

// Asks the user to type the confirmation word of their language before everything is erased,
// so a factory reset never happens by a slip of the finger.
class ResetDialog : public QDialog
{
    Q_OBJECT
public:
    ResetDialog(const AppLocalizations &l10n, bool cloudBackupOn, QWidget *parent = nullptr);

    [[nodiscard]] static bool matchesConfirmWord(const QString &typed, const QString &word);

private:
    QLineEdit *m_word;
    QPushButton *m_delete;
};

} // namespace zevrin
