#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsKo : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        return QStringLiteral(
                   "이전 버전의 금고가 %1에 남아 있어요. 제브린은 %2의 금고를 사용하고, 이전 폴더는 그대로 두었어요.")
            .arg(legacy, current);
    }
};

} // namespace zevrin
