/*
 * Supplies the Japanese wording for first setup, unlocking, resetting and restoring a backup.
 * Texts are fixed literals except where a caller's number, word or error is added. Several go
 * beyond a direct translation, naming kana, kanji or full-width input where a Japanese user may be
 * caught out.
 */
#pragma once

#include "l10n/catalogue/unlock_texts.h"

namespace zevrin {

class UnlockTextsJa : public virtual UnlockTexts
{
public:
    QString setupIntro() const override
    {
        return QStringLiteral("はじめてですか？使用するパスワードとパスワードのヒントを設定してください。");
    }
    QString unlockIntro() const override { return QStringLiteral("マスターパスワードでロックを解除します。"); }
    QString masterPassword() const override { return QStringLiteral("マスターパスワード"); }
    QString confirmPassword() const override { return QStringLiteral("パスワードの確認"); }
    QString passwordHint() const override { return QStringLiteral("パスワードのヒント"); }
    // Keeps a Latin-letter example, because a hint in kana or kanji would break the rule in
    // ruleHintLettersOnly().
    QString hintPlaceholder() const override { return QStringLiteral("例：wheremyhometownissuyuri"); }
    QString ruleMinLength() const override { return QStringLiteral("8文字以上"); }
    QString ruleMixedCase() const override { return QStringLiteral("英大文字と英小文字"); }
    QString ruleDigit() const override { return QStringLiteral("数字を含む"); }
    // The outer full-width brackets are punctuation; the inner half-width () belong to the list of
    // symbols.
    QString ruleSymbol() const override { return QStringLiteral("記号（!@#$%^&*()）を含む"); }
    QString ruleHintLength() const override { return QStringLiteral("ハングル4文字以上、または英字6文字以上"); }
    // Says what is permitted, Latin letters and Hangul. Merely forbidding digits and symbols would
    // leave kana and kanji looking acceptable.
    QString ruleHintLettersOnly() const override { return QStringLiteral("英字とハングルのみ"); }
    QString passwordsDontMatch() const override { return QStringLiteral("パスワードが一致しません。"); }
    QString getStarted() const override { return QStringLiteral("はじめる"); }
    QString restoreFromBackup() const override { return QStringLiteral("バックアップから復元"); }
    QString setupWarning() const override
    {
        // The compiler joins both literals, so the space after the warning sign is the only one in
        // the text.
        return QStringLiteral("⚠️ "
                              "マスターパスワードは復旧できません。忘れた場合に確認できるのはヒントだけです。");
    }
    QString nonLatinWarning() const override
    {
        // Full-width letters and digits are different characters from their half-width forms, so
        // the text names the IME mode to switch to.
        return QStringLiteral("パスワードに使えるのは半角の英数字と記号だけです。IMEが全角入力になっている場合は、"
                              "半角英数入力に切り替えてください。");
    }
    QString unlock() const override { return QStringLiteral("ロック解除"); }
    // The number leads the phrase: 5 gives 5秒後に再試行.
    QString retryIn(int seconds) const override { return QStringLiteral("%1秒後に再試行").arg(seconds); }
    QString unlockWithBiometrics() const override { return QStringLiteral("生体認証でロック解除"); }
    QString showHint() const override { return QStringLiteral("ヒントを表示"); }
    QString noHintSaved() const override { return QStringLiteral("ヒントは保存されていません。"); }
    QString stillCantRemember() const override { return QStringLiteral("それでも思い出せませんか？"); }
    QString resetAppLink() const override { return QStringLiteral("アプリをリセットして最初からやり直す"); }
    QString incorrectPassword() const override { return QStringLiteral("パスワードが正しくありません。"); }
    // Writes the product name in katakana as GeneralTextsJa does, but as its own literal, so both
    // need changing on a rename.
    QString biometricReason() const override { return QStringLiteral("ゼブリンのロックを解除"); }
    QString resetTitle() const override { return QStringLiteral("アプリをリセットしますか？"); }
    QString resetWarning() const override
    {
        return QStringLiteral("すべてのメモ、ファイル、ルール、設定が完全に削除され、復旧できません。");
    }
    QString resetCloudNote() const override
    {
        // Limits what resetWarning() says: the encrypted cloud backup outlives the reset.
        return QStringLiteral("クラウド自動バックアップがオンの場合、クラウド上の暗号化されたバックアップは残ります。");
    }
    QString resetTypePrompt(const QString &word) const override
    {
        // The 「」 brackets only mark the word: 削除 gives 続けるには、下に「削除」と入力してください。
        return QStringLiteral("続けるには、下に「%1」と入力してください。").arg(word);
    }
    // This word needs Japanese input, whereas nonLatinWarning() asks for half-width input for
    // passwords, so the user has to switch modes between the two.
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
        // The full-width colon brings its own spacing, so no space is added before the error text.
        return QStringLiteral("復元に失敗しました：") + error;
    }
};

} // namespace zevrin
