#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsVi : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        return QStringLiteral(
                   "Kho của phiên bản cũ vẫn còn trong %1. Zevrin dùng kho trong %2 và giữ nguyên thư mục cũ.")
            .arg(legacy, current);
    }
};

} // namespace zevrin
