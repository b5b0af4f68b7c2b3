/*
 * Supplies the English texts about an older vault folder that was kept and about a vault that
 * zevrin-cli is using.
 */
#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsEn : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        // The older folder must be the first argument and the current one the second; swapped, the
        // message would name the wrong folder as untouched.
        return QStringLiteral("A vault from an older version is still in %1. Zevrin uses the vault in %2 and has "
                              "left the older folder untouched.")
            .arg(legacy, current);
    }
    QString vaultInUseTitle() const override { return QStringLiteral("The vault is in use"); }
    QString vaultInUseByCli() const override
    {
        return QStringLiteral("Zevrin cannot open the vault while zevrin-cli is using it (for example \"zevrin-cli "
                              "serve\" for browser access). Stop it first: press Ctrl+C in the terminal where it runs, "
                              "or end the zevrin-cli process. Then start Zevrin again.");
    }
};

} // namespace zevrin
