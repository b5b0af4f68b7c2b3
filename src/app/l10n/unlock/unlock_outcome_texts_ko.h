/*
 * Korean messages for failed unlocks and set-ups, matching the other languages case by case. The
 * particles after the quoted file names depend on how each name ends when read aloud, so renaming
 * a file can mean changing the particle too.
 */
#pragma once

#include "l10n/unlock/unlock_outcome_texts.h"

namespace zevrin {

class UnlockOutcomeTextsKo : public UnlockOutcomeTexts
{
public:
    QString tooManyAttempts() const override
    {
        return QStringLiteral("비밀번호가 여러 번 틀렸어요. 잠시 후 다시 시도해 주세요.");
    }
    QString keyFileMissing() const override
    {
        return QStringLiteral("키 파일 \"keyfile.json\"이 없어서 금고를 열 수 없어요. 데이터 폴더의 복사본에서 "
                              "되돌려 주세요. 앱을 초기화하면 금고가 삭제돼요.");
    }
    QString keyFileDamaged() const override
    {
        return QStringLiteral("키 파일 \"keyfile.json\"이 손상되어 비밀번호를 확인할 수 없어요. 데이터 폴더의 "
                              "복사본에서 되돌려 주세요. 앱을 초기화하면 금고가 삭제돼요.");
    }
    QString vaultDamaged() const override
    {
        // Confirms the password before naming the damaged file, so the user restores a backup
        // instead of trying other passwords.
        return QStringLiteral("비밀번호는 맞지만 금고 파일 \"vault.enc\"를 읽을 수 없어요. 손상되었을 수 있으니 "
                              "백업에서 복원해 주세요.");
    }
    QString leftoverVault() const override
    {
        return QStringLiteral("데이터 폴더에 키 파일 없이 금고 파일 \"vault.enc\"가 남아 있어요. 새 금고를 "
                              "만들기 전에 이 파일을 옮기거나 \"keyfile.json\"을 되돌려 주세요.");
    }
    QString setupFailed(const QString &error) const override { return QStringLiteral("설정 실패: ") + error; }
    QString browserCausedWait(int browser, int total) const override
    {
        // Korean also names the total first, so %2 precedes %1; with browser 3 and total 5 it
        // reads 5번 중 3번. Keep the numbers on the markers when rewording, not their order in the
        // text.
        return QStringLiteral("실패한 시도 %2번 중 %1번은 브라우저 페이지(브라우저 접속)에서 왔어요. 직접 한 것이 "
                              "아니라면 브라우저 접속을 중지하세요.")
            .arg(browser)
            .arg(total);
    }
    QString stopBrowserAccess() const override { return QStringLiteral("브라우저 접속 중지"); }
};

} // namespace zevrin
