/*
 * Supplies the Japanese texts about an older vault folder and a vault in use by zevrin-cli.
 */
#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsJa : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        // The brackets set each path off from the surrounding text, which has no spaces to mark
        // where a path ends.
        return QStringLiteral("以前のバージョンの保管庫が「%1」に残っています。ゼブリンは「%2」の保管庫を使用し、"
                              "以前のフォルダはそのままにしています。")
            .arg(legacy, current);
    }
    QString vaultInUseTitle() const override { return QStringLiteral("保管庫は使用中です"); }
    QString vaultInUseByCli() const override
    {
        return QStringLiteral(
            "zevrin-cliが保管庫を使用している間は、ゼブリンは保管庫を開けません（例：ブラウザからのアクセス用の"
            "「zevrin-cli serve」）。先にzevrin-cliを停止してください。実行中のターミナルでCtrl+Cを押すか、"
            "zevrin-cliのプロセスを終了します。その後、ゼブリンをもう一度起動してください。");
    }
};

} // namespace zevrin
