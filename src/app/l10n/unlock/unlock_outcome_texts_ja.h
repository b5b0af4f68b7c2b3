/*
 * Japanese messages for failed unlocks and set-ups, with the same distinctions and recovery steps
 * as the English ones. File names stand in Japanese corner brackets, so these literals need no
 * escaped quotes.
 */
#pragma once

#include "l10n/unlock/unlock_outcome_texts.h"

namespace zevrin {

class UnlockOutcomeTextsJa : public UnlockOutcomeTexts
{
public:
    QString tooManyAttempts() const override
    {
        return QStringLiteral("パスワードを何度も間違えました。しばらく待ってから、もう一度お試しください。");
    }
    QString keyFileMissing() const override
    {
        // Asks for a copy (コピー) of the data folder, not a backup (バックアップ), which is what
        // vaultDamaged asks for; the two words should stay apart.
        return QStringLiteral("キーファイル「keyfile.json」がないため、保管庫を開けません。"
                              "データフォルダのコピーから戻してください。アプリをリセットすると保管庫は削除されます。");
    }
    QString keyFileDamaged() const override
    {
        return QStringLiteral("キーファイル「keyfile.json」が破損しているため、パスワードを確認できません。"
                              "データフォルダのコピーから戻してください。アプリをリセットすると保管庫は削除されます。");
    }
    QString vaultDamaged() const override
    {
        return QStringLiteral("パスワードは正しいですが、保管庫ファイル「vault.enc」を読み込めません。"
                              "破損している可能性があるため、バックアップから復元してください。");
    }
    QString leftoverVault() const override
    {
        return QStringLiteral("データフォルダに、キーファイルのない保管庫ファイル「vault.enc」が残っています。"
                              "新しい保管庫を作成する前に、このファイルを移動するか「keyfile.json」を戻してください。");
    }
    QString setupFailed(const QString &error) const override
    {
        // The full-width colon carries its own spacing, so no space follows it before the error.
        return QStringLiteral("初期設定に失敗しました：") + error;
    }
    QString browserCausedWait(int browser, int total) const override
    {
        // The total comes first in a Japanese sentence, so %2 stands before %1. The calls below
        // still pass browser first, because arg() goes by marker number and not by position: 3 and
        // 5 give 5回 and then 3回.
        return QStringLiteral("失敗した%2回の試行のうち%1回は、ブラウザのページ（ブラウザからのアクセス）"
                              "からでした。心当たりがない場合は、ブラウザからのアクセスを停止してください。")
            .arg(browser)
            .arg(total);
    }
    QString stopBrowserAccess() const override { return QStringLiteral("ブラウザからのアクセスを停止"); }
};

} // namespace zevrin
