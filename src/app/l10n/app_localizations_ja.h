#pragma once

#include "l10n/app_localizations.h"

namespace zevrin {

// Japanese.
class AppLocalizationsJa : public AppLocalizations
{
public:
    QString localeName() const override { return QStringLiteral("ja"); }

    QString appTitle() const override { return QStringLiteral("ゼブリン"); }
    QString productName() const override { return QStringLiteral("ゼブリン"); }
    QString cancel() const override { return QStringLiteral("キャンセル"); }
    QString ok() const override { return QStringLiteral("OK"); }
    QString close() const override { return QStringLiteral("閉じる"); }
    QString language() const override { return QStringLiteral("言語"); }
    QString systemDefault() const override { return QStringLiteral("システムの設定"); }
    QString showPassword() const override { return QStringLiteral("パスワードを表示"); }
    QString hidePassword() const override { return QStringLiteral("パスワードを隠す"); }

    QString splashTagline() const override { return QStringLiteral("忘れがちなあれこれを、ひとつの場所に。"); }
    QString splashPrivacy() const override { return QStringLiteral("データはこのデバイスにだけ保存されます。"); }

    QString navNotes() const override { return QStringLiteral("メモ"); }
    QString navSchedule() const override { return QStringLiteral("予定"); }
    QString navArchive() const override { return QStringLiteral("アーカイブ"); }
    QString navSettings() const override { return QStringLiteral("設定"); }
    QString guideNotes() const override
    {
        return QStringLiteral("サイトのID、登録方法（Gmail、Facebook、Apple、Naver、Kakaoなど）、"
                              "パスワードのヒントを保存します。");
    }
    QString guideSchedule() const override { return QStringLiteral("誕生日、記念日、期限日を保存します。"); }
    QString guideArchive() const override
    {
        return QStringLiteral("登録完了画面のスクリーンショットや申請書類などを保管します。");
    }
    QString newBadge() const override { return QStringLiteral("NEW"); }
    QString lock() const override { return QStringLiteral("ロック"); }
    QString localVault() const override { return QStringLiteral("ローカル金庫"); }
    QString sectionInPreparation() const override { return QStringLiteral("この画面は準備中です。"); }

    QString setupIntro() const override
    {
        return QStringLiteral("はじめてですか？使用するパスワードとパスワードのヒントを設定してください。");
    }
    QString unlockIntro() const override { return QStringLiteral("マスターパスワードでロックを解除します。"); }
    QString masterPassword() const override { return QStringLiteral("マスターパスワード"); }
    QString confirmPassword() const override { return QStringLiteral("パスワードの確認"); }
    QString passwordHint() const override { return QStringLiteral("パスワードのヒント"); }
    QString hintPlaceholder() const override { return QStringLiteral("例: wheremyhometownissuyuri"); }
    QString ruleMinLength() const override { return QStringLiteral("8文字以上"); }
    QString ruleMixedCase() const override { return QStringLiteral("英大文字と英小文字"); }
    QString ruleDigit() const override { return QStringLiteral("数字を含む"); }
    QString ruleSymbol() const override { return QStringLiteral("記号を含む !@#$%^&*()"); }
    QString ruleHintLength() const override { return QStringLiteral("ハングル4文字以上、または英字6文字以上"); }
    QString ruleHintLettersOnly() const override { return QStringLiteral("数字・記号なし"); }
    QString passwordsDontMatch() const override { return QStringLiteral("パスワードが一致しません。"); }
    QString getStarted() const override { return QStringLiteral("はじめる"); }
    QString restoreFromBackup() const override { return QStringLiteral("バックアップから復元"); }
    QString setupWarning() const override
    {
        return QStringLiteral("⚠️ マスターパスワードは復元できません。忘れた場合に確認できるのはヒントだけです。");
    }
    QString nonLatinWarning() const override
    {
        return QStringLiteral("パスワードは半角英数字で入力します。キーボードの入力言語を確認してください。");
    }
    QString unlock() const override { return QStringLiteral("ロック解除"); }
    QString retryIn(int seconds) const override { return QStringLiteral("%1秒後に再試行").arg(seconds); }
    QString unlockWithBiometrics() const override { return QStringLiteral("生体認証でロック解除"); }
    QString showHint() const override { return QStringLiteral("ヒントを表示"); }
    QString noHintSaved() const override { return QStringLiteral("ヒントは保存されていません。"); }
    QString stillCantRemember() const override { return QStringLiteral("それでも思い出せませんか？"); }
    QString resetAppLink() const override { return QStringLiteral("アプリをリセットして最初からやり直す"); }
    QString incorrectPassword() const override { return QStringLiteral("パスワードが正しくありません。"); }
    QString biometricReason() const override { return QStringLiteral("ゼブリンのロックを解除"); }
    QString resetTitle() const override { return QStringLiteral("アプリをリセットしますか？"); }
    QString resetWarning() const override
    {
        return QStringLiteral("すべてのメモ、ファイル、ルール、設定が完全に削除され、復元できません。");
    }
    QString resetCloudNote() const override
    {
        return QStringLiteral("クラウド自動バックアップがオンの場合、クラウド上の暗号化されたバックアップは残ります。");
    }
    QString resetTypePrompt(const QString &word) const override
    {
        return QStringLiteral("続けるには、下に\"%1\"と入力してください。").arg(word);
    }
    QString resetConfirmWord() const override { return QStringLiteral("削除"); }
    QString permanentlyDelete() const override { return QStringLiteral("完全に削除"); }
    QString resetComplete() const override { return QStringLiteral("リセットしました。最初からはじめましょう。"); }
    QString enterMasterPasswordTitle() const override { return QStringLiteral("マスターパスワードを入力"); }
    QString enterBackupPasswordMessage() const override
    {
        return QStringLiteral("保管しているバックアップのマスターパスワードを入力してください。");
    }
    QString wrongBackupPassword() const override { return QStringLiteral("バックアップのパスワードが違います"); }
    QString couldntReadFile() const override { return QStringLiteral("ファイルを読み込めませんでした"); }
    QString restoreFailed(const QString &error) const override
    {
        return QStringLiteral("復元に失敗しました: ") + error;
    }
    QString restoreUnavailable() const override
    {
        return QStringLiteral("このバージョンではまだ利用できません");
    }

    QString password() const override { return QStringLiteral("パスワード"); }
    QString enterAtLeastChars(int count) const override
    {
        return QStringLiteral("%1文字以上入力してください").arg(count);
    }

    QString importedMemos(int count) const override { return QStringLiteral("%1件を登録しました").arg(count); }
    QString afterMinutes(int minutes) const override { return QStringLiteral("%1分後").arg(minutes); }
    QString exceedsLimitMb(int megabytes) const override
    {
        return QStringLiteral("%1MBを超えています").arg(megabytes);
    }
    QString hintErrorEmpty() const override { return QStringLiteral("パスワードのヒントを入力してください。"); }
    QString hintErrorInvalidChars() const override
    {
        return QStringLiteral("ヒントに数字や記号は使えません（文字のみ）。");
    }
    QString hintErrorTooShortKo() const override { return QStringLiteral("ヒントは4文字以上にしてください。"); }
    QString hintErrorTooShortEn() const override
    {
        return QStringLiteral("英字のヒントは6文字以上にしてください。");
    }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("画像はjpgまたはpngのみです"); }
    QString unsupportedFileFormat() const override
    {
        return QStringLiteral("対応していない形式です（pdf、jpg、png、zip、rarのみ）");
    }
    QString eventBirthday() const override { return QStringLiteral("誕生日"); }
    QString eventAnniversary() const override { return QStringLiteral("記念日"); }
    QString eventDueDate() const override { return QStringLiteral("期限日"); }
    QString fieldTitle() const override { return QStringLiteral("タイトル"); }
    QString fieldSite() const override { return QStringLiteral("サイト"); }
    QString fieldLoginId() const override { return QStringLiteral("ログインID"); }
    QString fieldNote() const override { return QStringLiteral("メモ"); }
    QString fieldAttachments() const override { return QStringLiteral("添付ファイル"); }
    QString fieldImages() const override { return QStringLiteral("画像"); }
    QString fieldDate() const override { return QStringLiteral("日付"); }
};

} // namespace zevrin
