/*
 * Builds the message box without showing it.
 */
#include "shared_ui/vault_in_use_dialog.h"

#include "l10n/app_localizations_delegate.h"
#include "l10n/data_folder/data_folder_texts.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace zevrin {

QMessageBox *makeVaultInUseDialog(const QString &languageCode, QWidget *parent)
{
    const AppLocalizations &tr = AppLocalizationsDelegate::load(languageCode);
    const DataFolderTexts &t = DataFolderTexts::of(tr);
    auto *box =
        new QMessageBox(QMessageBox::Information, t.vaultInUseTitle(), t.vaultInUseByCli(), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("vaultInUseDialog"));
    // The button exists because Ok was passed to the constructor. Its text is set by hand so that
    // it follows languageCode rather than Qt's own translation of standard buttons.
    box->button(QMessageBox::Ok)->setText(tr.ok());
    return box;
}

} // namespace zevrin
