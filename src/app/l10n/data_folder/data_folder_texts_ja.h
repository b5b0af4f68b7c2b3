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
    QString vaultInUseTitle() const override { return QStringLiteral("保管庫は使用中です"); }
    QString vaultInUseByCli() const override
    {
        return QStringLiteral(
            "zevrin-cli が保管庫を使用している間は、Zevrin は保管庫を開けません(例: ブラウザからのアクセス用の "
            "\"zevrin-cli serve\")。先に zevrin-cli を停止してください。実行中のターミナルで Ctrl+C "
            "を押すか、zevrin-cli のプロセスを終了します。その後、Zevrin をもう一度起動してください。");
    }
};

} // namespace zevrin
