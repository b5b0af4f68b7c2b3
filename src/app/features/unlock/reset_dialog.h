#pragma once

#include <QDialog>

class QPushButton;

namespace zevrin {

class AppLocalizations;
class ComposingLineEdit;

// Asks the user to type the confirmation word of their language before everything is erased,
// so a factory reset never happens by a slip of the finger.
class ResetDialog : public QDialog
{
    Q_OBJECT
public:
    ResetDialog(const AppLocalizations &l10n, bool cloudBackupOn, QWidget *parent = nullptr);

    // Surrounding white space is ignored and letter case counts; the encoding and the tone placement
    // an input method chose do not (see matchesTypedWord).
    [[nodiscard]] static bool matchesConfirmWord(const QString &typed, const QString &word);

private:
    ComposingLineEdit *m_word;
    QPushButton *m_delete;
};

} // namespace zevrin
