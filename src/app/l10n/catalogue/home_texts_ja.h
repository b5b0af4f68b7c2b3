/*
 * Supplies the Japanese wording of the home shell, with nouns as navigation labels and full polite
 * sentences as section guides. Every text is a fixed literal without placeholders.
 */
#pragma once

#include "l10n/catalogue/home_texts.h"

namespace zevrin {

class HomeTextsJa : public virtual HomeTexts
{
public:
    QString navNotes() const override { return QStringLiteral("メモ"); }
    QString navSchedule() const override { return QStringLiteral("予定"); }
    QString navArchive() const override { return QStringLiteral("アーカイブ"); }
    QString navSettings() const override { return QStringLiteral("設定"); }
    QString guideNotes() const override
    {
        // The two literals form one sentence. The first ends in the Japanese comma 、, so no space
        // is needed at the join.
        return QStringLiteral("サイトのログインID、登録方法（Gmail、Facebook、Apple、Naver、Kakaoなど）、"
                              "パスワードのヒントを保存します。");
    }
    // Uses the same three words as the event labels in RecordLabelTextsJa; change them together.
    QString guideSchedule() const override { return QStringLiteral("誕生日、記念日、期限を保存します。"); }
    QString guideArchive() const override
    {
        return QStringLiteral("登録完了画面のスクリーンショットや申請書類などを保管します。");
    }
    QString newBadge() const override { return QStringLiteral("NEW"); }
    QString lock() const override { return QStringLiteral("ロック"); }
    QString localVault() const override { return QStringLiteral("ローカル保管庫"); }
    QString sectionInPreparation() const override { return QStringLiteral("この画面は準備中です。"); }
};

} // namespace zevrin
