#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsJa : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        return QStringLiteral("以前のバージョンの保管庫が「%1」に残っています。ゼブリンは「%2」の保管庫を使用し、"
                              "以前のフォルダはそのままにしています。")
            .arg(legacy, current);
    }
};

} // namespace zevrin
