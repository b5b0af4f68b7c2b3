/*
 * Supplies the Korean texts about an older vault folder and a vault in use by zevrin-cli.
 */
#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsKo : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        // The particles after %1 and %2 keep the same form after any final sound, so the sentence
        // fits any path.
        return QStringLiteral(
                   "이전 버전의 금고가 %1에 남아 있어요. 제브린은 %2의 금고를 사용하고, 이전 폴더는 그대로 두었어요.")
            .arg(legacy, current);
    }
    QString vaultInUseTitle() const override { return QStringLiteral("금고를 사용 중이에요"); }
    QString vaultInUseByCli() const override
    {
        return QStringLiteral("zevrin-cli가 금고를 사용하는 동안에는 제브린이 금고를 열 수 없어요(예: 브라우저 접속용 "
                              "\"zevrin-cli serve\"). 먼저 zevrin-cli를 멈춰 주세요. 실행 중인 터미널에서 Ctrl+C를 "
                              "누르거나 zevrin-cli 프로세스를 종료하면 돼요. 그런 다음 제브린을 다시 시작하세요.");
    }
};

} // namespace zevrin
