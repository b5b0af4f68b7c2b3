#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace zevrin {

// The small dialog of a start while zevrin-cli holds the vault: started from the desktop menu,
// the program has no terminal where a message on standard error could be read. In the language
// `languageCode`; the caller shows it (exec()) and owns it.
[[nodiscard]] QMessageBox *makeVaultInUseDialog(const QString &languageCode, QWidget *parent = nullptr);

} // namespace zevrin
