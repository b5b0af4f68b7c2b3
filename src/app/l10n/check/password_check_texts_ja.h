/*
 * Supplies the Japanese texts of the password check, using full-width punctuation and counter
 * words where the English texts have none. The methods hold no state.
 */
#pragma once

#include "l10n/check/password_check_texts.h"

namespace zevrin {

class PasswordCheckTextsJa : public PasswordCheckTexts
{
public:
    QString passwordCheck() const override { return QStringLiteral("パスワードチェック"); }
    QString checking() const override { return QStringLiteral("パスワードをチェックしています…"); }
    // The number stands inside the sentence, directly before its counter word: 12 gives
    // "メモ12件をチェックしました".
    QString checkedCount(int count) const override { return QStringLiteral("メモ%1件をチェックしました").arg(count); }
    QString kindWeak() const override { return QStringLiteral("脆弱"); }
    QString kindReused() const override { return QStringLiteral("使い回し"); }
    QString kindReusedFromHistory() const override { return QStringLiteral("以前のパスワードを再使用"); }
    QString kindOld() const override { return QStringLiteral("1年以上変更なし"); }
    QString kindEmpty() const override { return QStringLiteral("未入力"); }
    QString kindCount(const QString &kind, int count) const override
    {
        // The label fills %1 first and the count then fills %2, so "脆弱" and 3 give "脆弱：3件".
        return QStringLiteral("%1：%2件").arg(kind).arg(count);
    }
    QString allGood() const override
    {
        return QStringLiteral("脆弱、使い回し、古い、未入力のパスワードは見つかりませんでした。");
    }
    QString checkFailed(const QString &error) const override
    {
        return QStringLiteral("パスワードチェックに失敗しました：%1").arg(error);
    }
    QString back() const override { return QStringLiteral("戻る"); }
    QString rowAccessible(const QString &title, const QString &kinds) const override
    {
        // One two-argument call keeps marker-like text in a title from being replaced by the
        // kinds.
        return QStringLiteral("%1、問題：%2").arg(title, kinds);
    }
    QString explanation() const override
    {
        // The two literals join without a space because Japanese does not put spaces between
        // words.
        return QStringLiteral("パスワードはこの端末内でのみ比較し、ここには表示しません。メモを開いてパスワードを確認・"
                              "変更してください。");
    }
};

} // namespace zevrin
