#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsEn : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        return QStringLiteral("A vault from an older version is still in %1. Zevrin uses the vault in %2 and has "
                              "left the older folder untouched.")
            .arg(legacy, current);
    }
};

} // namespace zevrin
