/*
 * Supplies the Korean wording for first-time setup, unlocking, the password hint, app reset and
 * restoring from a backup. The methods hold no state: they return fixed literals, and three of
 * them add a value the caller passes in. Several texts depend on one another, so a change to the
 * symbol set or to the reset word has to be carried through the related texts.
 */
#pragma once

#include "l10n/catalogue/unlock_texts.h"

namespace zevrin {

// Virtual inheritance gives a class that combines this one with other children of UnlockTexts a
// single shared UnlockTexts base, so these overrides serve calls made through that base.
class UnlockTextsKo : public virtual UnlockTexts
{
public:
    QString setupIntro() const override
    {
        // The line break splits the greeting from the instruction, so the view has to leave room
        // for two lines.
        return QStringLiteral("처음 오셨나요?\n사용할 비밀번호와 비밀번호 힌트를 정해 주세요.");
    }
    QString unlockIntro() const override { return QStringLiteral("마스터 비밀번호로 잠금을 해제하세요."); }
    QString masterPassword() const override { return QStringLiteral("마스터 비밀번호"); }
    QString confirmPassword() const override { return QStringLiteral("비밀번호 확인"); }
    QString passwordHint() const override { return QStringLiteral("비밀번호 힌트"); }
    // Both samples meet the hint rules below: the first has 8 hangul syllables (at least 4
    // needed), the second 23 Latin letters (at least 6), and neither contains digits or symbols.
    QString hintPlaceholder() const override { return QStringLiteral("예: 우리고향은수유리, wheremyhometownissuyuri"); }
    QString ruleMinLength() const override { return QStringLiteral("8자 이상"); }
    QString ruleMixedCase() const override { return QStringLiteral("영문 대문자·소문자 포함"); }
    QString ruleDigit() const override { return QStringLiteral("숫자 포함"); }
    // The symbols listed here are repeated in nonLatinWarning(); change both together, or the user
    // reads two different rules.
    QString ruleSymbol() const override { return QStringLiteral("특수문자 포함 !@#$%^&*()"); }
    QString ruleHintLength() const override { return QStringLiteral("한글 4자 이상 또는 영문 6자 이상"); }
    QString ruleHintLettersOnly() const override { return QStringLiteral("숫자·특수문자 없음"); }
    QString passwordsDontMatch() const override { return QStringLiteral("비밀번호가 일치하지 않아요."); }
    QString getStarted() const override { return QStringLiteral("시작하기"); }
    QString restoreFromBackup() const override { return QStringLiteral("백업에서 복원"); }
    QString setupWarning() const override
    {
        return QStringLiteral(
            "⚠️ 마스터 비밀번호는 복구할 수 없어요. 잊어버리면 힌트만 확인할 수 "
            "있어요.");
    }
    QString nonLatinWarning() const override
    {
        return QStringLiteral(
            "비밀번호에는 영문, 숫자, 특수문자 !@#$%^&*()만 쓸 수 있어요. 한글로 입력되고 있다면 한/영 키를 눌러 "
            "영문 입력으로 바꾸세요.");
    }
    QString unlock() const override { return QStringLiteral("잠금 해제"); }
    // arg() puts the number in place of %1, so 30 gives "30초 후 다시 시도".
    QString retryIn(int seconds) const override { return QStringLiteral("%1초 후 다시 시도").arg(seconds); }
    QString unlockWithBiometrics() const override { return QStringLiteral("생체 인증으로 잠금 해제"); }
    QString showHint() const override { return QStringLiteral("힌트 보기"); }
    QString noHintSaved() const override { return QStringLiteral("저장된 힌트가 없어요."); }
    QString stillCantRemember() const override { return QStringLiteral("그래도 기억나지 않나요?"); }
    QString resetAppLink() const override { return QStringLiteral("앱을 초기화하고 처음부터 시작하기"); }
    QString incorrectPassword() const override { return QStringLiteral("비밀번호가 올바르지 않아요."); }
    QString biometricReason() const override { return QStringLiteral("제브린 잠금 해제"); }
    QString resetTitle() const override { return QStringLiteral("앱을 초기화할까요?"); }
    QString resetWarning() const override
    {
        return QStringLiteral("모든 메모, 파일, 규칙, 설정이 영구히 삭제되며 복구할 수 없어요.");
    }
    QString resetCloudNote() const override
    {
        // Qualifies resetWarning(): the reset removes the app's data, but encrypted backups
        // already in the cloud stay.
        return QStringLiteral("클라우드 자동 백업을 켜 두었다면 클라우드의 암호화된 백업은 남아 있어요.");
    }
    QString resetTypePrompt(const QString &word) const override
    {
        // The ending after the quotes suits a word that ends in a vowel, as the one from
        // resetConfirmWord() does; a word ending in a consonant would normally need a different
        // ending.
        return QStringLiteral("계속하려면 아래에 \"%1\"라고 입력하세요.").arg(word);
    }
    QString resetConfirmWord() const override { return QStringLiteral("삭제"); }
    QString permanentlyDelete() const override { return QStringLiteral("영구 삭제"); }
    QString resetComplete() const override { return QStringLiteral("초기화했어요. 새로 시작하세요."); }
    QString enterMasterPasswordTitle() const override { return QStringLiteral("마스터 비밀번호 입력"); }
    QString enterBackupPasswordMessage() const override
    {
        return QStringLiteral("보관해 둔 백업의 마스터 비밀번호를 입력하세요.");
    }
    QString wrongBackupPassword() const override { return QStringLiteral("백업 비밀번호가 틀렸어요"); }
    QString couldntReadFile() const override { return QStringLiteral("파일을 읽을 수 없어요"); }
    // The error is appended as it is, so percent signs in it are never read as place markers.
    QString restoreFailed(const QString &error) const override { return QStringLiteral("복원 실패: ") + error; }
};

} // namespace zevrin
