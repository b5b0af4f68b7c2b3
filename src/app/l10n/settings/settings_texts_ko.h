/*
 * Supplies the Korean wording for the settings pages by overriding the text methods of
 * SettingsTexts. The class has no fields, so a result depends only on the arguments and calls may
 * come in any order. Fixed sentences come back as literals, while messages with an error, a name
 * or a count are built on each call, either by appending with + or by filling numbered markers
 * with arg(). Choosing which message suits the current state is left to the caller. Several
 * sentences depend on one another, since they quote another entry's label or repeat the same port,
 * limit or password rule, so they have to be edited together.
 */
#pragma once

#include "l10n/settings/settings_texts.h"

namespace zevrin {

// Each method is marked override, so the compiler rejects an entry whose name, parameters or
// constness no longer match SettingsTexts. A signature change there has to be repeated here and in
// the other language classes.
class SettingsTextsKo : public SettingsTexts
{
public:
    // QStringLiteral builds the UTF-16 data at compile time, so returning a fixed text needs no
    // conversion or heap copy at run time. The Hangul is typed directly, so this file has to stay
    // UTF-8 and be compiled as UTF-8.
    QString settingsTitle() const override { return QStringLiteral("설정"); }
    QString sectionGeneral() const override { return QStringLiteral("일반"); }
    QString dontShowGuides() const override { return QStringLiteral("안내 숨기기"); }
    QString lunarDates() const override { return QStringLiteral("달력에 음력 표시"); }
    QString lunarDatesSubtitle() const override { return QStringLiteral("일정 달력에 음력 날짜를 표시해요"); }
    QString sectionSecurity() const override { return QStringLiteral("보안"); }
    QString biometricUnlock() const override { return QStringLiteral("생체 인증 잠금 해제"); }
    QString biometricAvailable() const override { return QStringLiteral("기기의 생체 인증으로 빠르게 잠금 해제해요"); }
    QString biometricUnsupported() const override { return QStringLiteral("이 기기는 생체 인증을 지원하지 않아요"); }
    QString registerBiometrics() const override { return QStringLiteral("생체 인증 등록"); }
    QString biometricFailed() const override { return QStringLiteral("생체 인증을 등록하지 못했어요"); }
    QString changeMasterPassword() const override { return QStringLiteral("마스터 비밀번호 변경"); }
    QString currentMasterPassword() const override { return QStringLiteral("현재 마스터 비밀번호"); }
    QString currentPasswordMessage() const override { return QStringLiteral("변경하려면 현재 비밀번호를 입력하세요."); }
    QString newMasterPassword() const override { return QStringLiteral("새 마스터 비밀번호"); }
    // The minimum of 8 characters is written into the sentence and not passed in. If the accepted
    // length changes, this text and its Vietnamese counterpart need the same edit.
    QString newPasswordMessage() const override { return QStringLiteral("새 비밀번호를 입력하세요(8자 이상)."); }
    QString masterPasswordChanged() const override { return QStringLiteral("마스터 비밀번호를 변경했어요"); }
    QString currentPasswordIncorrect() const override { return QStringLiteral("현재 비밀번호가 맞지 않아요"); }
    // The space after the colon belongs to the literal and is the only separator before the
    // appended error. An empty error leaves the label ending in a colon and a space.
    QString changeFailed(const QString &error) const override { return QStringLiteral("변경 실패: ") + error; }
    // Covers a half-finished change: the new master password is already in force, but automatic
    // backup still has the old one. Automatic backups are encrypted with the master password,
    // hence the advice to switch them off and on again. The two literals are joined by the
    // compiler, and the space closing each one keeps words and the error apart.
    QString changedButAutoBackupNot(const QString &error) const override
    {
        return QStringLiteral("마스터 비밀번호는 변경했지만 자동 백업 비밀번호를 바꾸지 못했어요. 자동 백업을 껐다가 "
                              "다시 켜 주세요. ") +
               error;
    }
    QString editHint() const override { return QStringLiteral("비밀번호 힌트 수정"); }
    QString save() const override { return QStringLiteral("저장"); }
    QString hintSaved() const override { return QStringLiteral("비밀번호 힌트를 저장했어요"); }
    QString passwordRule() const override { return QStringLiteral("비밀번호 규칙"); }
    QString passwordRuleSubtitle() const override
    {
        return QStringLiteral("나만의 규칙을 정해 추천 비밀번호를 받아요");
    }
    QString twoFactor() const override { return QStringLiteral("2단계 인증"); }
    QString twoFactorSubtitle() const override { return QStringLiteral("비밀번호를 그대로 보려면 필요해요"); }
    QString autoLock() const override { return QStringLiteral("자동 잠금"); }
    QString immediately() const override { return QStringLiteral("즉시"); }
    QString off() const override { return QStringLiteral("끔"); }
    QString sectionBackup() const override { return QStringLiteral("백업 및 복원"); }
    QString exportBackup() const override { return QStringLiteral("암호화 백업 내보내기"); }
    QString exportBackupSubtitle() const override
    {
        return QStringLiteral("iCloud, Google Drive 등에 보관할 .zevrin 파일을 만들어요");
    }
    QString setBackupPassword() const override { return QStringLiteral("백업 비밀번호 설정"); }
    // An exported backup has its own password, which the text says may differ from the master
    // password. Automatic and kept backups are described further down as using the master
    // password, so the two explanations must not be swapped.
    QString backupPasswordMessage() const override
    {
        return QStringLiteral("이 비밀번호로 백업 파일을 암호화해요. 복원할 때 필요하니 안전하게 보관하세요. (마스터 "
                              "비밀번호와 달라도 돼요.)");
    }
    QString backupSaved() const override { return QStringLiteral("백업을 저장했어요."); }
    QString backupFailed(const QString &error) const override { return QStringLiteral("백업 실패: ") + error; }
    QString backupShareText() const override { return QStringLiteral("제브린 암호화 백업"); }
    QString restoreSubtitle() const override
    {
        return QStringLiteral("다른 기기의 .zevrin 파일을 불러와요(현재 데이터를 대체해요)");
    }
    QString restoreConfirm() const override
    {
        return QStringLiteral("복원하면 이 기기의 현재 데이터가 모두 백업 내용으로 바뀌어요. 계속할까요?");
    }
    QString continueLabel() const override { return QStringLiteral("계속"); }
    QString restoreAuthTitle() const override { return QStringLiteral("복원 인증"); }
    // Asks for the password used when the backup was made, not for the current master password.
    // The two can differ, for example after an export with its own password or after a later
    // master password change.
    QString restoreAuthMessage() const override
    {
        return QStringLiteral("백업을 만들 때 사용한 백업 비밀번호를 입력하세요.");
    }
    QString restoreComplete() const override { return QStringLiteral("복원을 완료했어요"); }
    // The bracketed "once a day" sets this local backup apart from cloudAutoBackup(), whose label
    // is the same words without the bracket.
    QString autoBackup() const override { return QStringLiteral("자동 백업(하루 한 번)"); }
    QString autoBackupSubtitle() const override
    {
        return QStringLiteral("잠금 해제할 때 하루 한 번 이 기기에 저장해요");
    }
    QString autoBackupPasswordMessage() const override
    {
        return QStringLiteral("자동 백업은 마스터 비밀번호로 암호화돼요. 확인을 위해 입력하세요.");
    }
    QString autoBackupFolder() const override { return QStringLiteral("자동 백업 폴더"); }
    QString folderInaccessible() const override { return QStringLiteral("폴더에 접근할 수 없어요. 다시 선택하세요"); }
    QString chooseAFolder() const override { return QStringLiteral("폴더를 선택하세요"); }
    QString chooseFolder() const override { return QStringLiteral("폴더 선택"); }
    QString backUpNow() const override { return QStringLiteral("지금 백업"); }
    // The value is appended exactly as given, so any date formatting or placeholder wording has to
    // be done before the call.
    QString lastAutoBackup(const QString &value) const override { return QStringLiteral("마지막 자동 백업: ") + value; }
    QString notRunYet() const override { return QStringLiteral("아직 실행 전"); }
    // The number of backups kept, 15, is fixed text. It has to follow the real retention count,
    // because it also tells users that older backups get deleted.
    QString keepsRecent() const override { return QStringLiteral("최근 백업 15개를 남기고 오래된 백업은 삭제해요"); }
    QString statusBackingUp() const override { return QStringLiteral("백업 중"); }
    QString statusDone() const override { return QStringLiteral("완료"); }
    QString statusFailed() const override { return QStringLiteral("실패"); }
    QString backupPasswordRequired() const override { return QStringLiteral("백업 비밀번호가 필요해요"); }
    QString exportAttachments() const override { return QStringLiteral("모든 첨부 파일 내보내기"); }
    QString exportAttachmentsSubtitle() const override
    {
        return QStringLiteral("모든 첨부 파일을 원래 파일 그대로 폴더에 저장해요");
    }
    QString csvImport() const override { return QStringLiteral("메모 일괄 가져오기(CSV)"); }
    QString csvImportSubtitle() const override { return QStringLiteral("CSV 파일의 메모를 한 번에 추가해요"); }
    QString downloadSample() const override { return QStringLiteral("샘플 받기"); }
    QString couldNotReadCsv() const override { return QStringLiteral("CSV 파일을 읽을 수 없어요"); }
    QString noValidRows() const override { return QStringLiteral("가져올 수 있는 행이 없어요"); }
    // Each arg() call replaces the lowest-numbered marker still left, so the call order ties rows
    // to %1, valid to %2 and errors to %3. With 12, 10 and 2 the result is "전체 12행 · 유효 10행 · 오류
    // 2건". Inserted integers cannot contain a marker, which is why chaining works here.
    QString csvCounts(int rows, int valid, int errors) const override
    {
        return QStringLiteral("전체 %1행 · 유효 %2행 · 오류 %3건").arg(rows).arg(valid).arg(errors);
    }
    QString errorsHeading() const override { return QStringLiteral("오류"); }
    QString plaintextWarning() const override
    {
        return QStringLiteral(
            "CSV에 비밀번호가 암호화되지 않은 채 들어 있을 수 있어요. 가져온 뒤 원본 파일을 안전하게 삭제하세요.");
    }
    QString importCount(int count) const override { return QStringLiteral("%1건 가져오기").arg(count); }
    QString cp949Warning(int count) const override
    {
        return QStringLiteral("이 파일은 UTF-8이 아니어서 한국어(CP949)로 읽었어요. 읽을 수 없는 글자 %1개가 �로 "
                              "표시돼요. 메모를 확인하거나 파일을 UTF-8로 저장해 다시 가져오세요.")
            .arg(count);
    }
    // Tells the user to start filling in at row 2, so it holds only while the sample file keeps
    // row 1 for something other than user data.
    QString sampleSaved() const override { return QStringLiteral("샘플을 저장했어요(2행부터 채워 주세요)"); }
    QString couldNotExport() const override { return QStringLiteral("파일을 내보내지 못했어요."); }
    QString resetErase() const override { return QStringLiteral("앱 초기화 / 삭제"); }
    QString resetEraseSubtitle() const override { return QStringLiteral("데이터를 보관하고 삭제하거나 모두 삭제해요"); }
    QString howToErase() const override { return QStringLiteral("어떻게 삭제할까요?"); }
    QString keepDataErase() const override { return QStringLiteral("데이터 보관 후 삭제"); }
    QString keepDataEraseSubtitle() const override
    {
        return QStringLiteral("먼저 백업을 저장하고, 다시 설치한 뒤 마스터 비밀번호로 복원해요");
    }
    QString eraseEverything() const override { return QStringLiteral("모두 삭제"); }
    QString eraseEverythingSubtitle() const override
    {
        return QStringLiteral("모든 데이터와 키를 영구히 삭제해요(되돌릴 수 없어요)");
    }
    QString eraseEverythingConfirm() const override
    {
        return QStringLiteral("모든 데이터를 영구히 삭제할까요? 되돌릴 수 없어요.");
    }
    // States which password opens the backup kept before an erase. It has to agree with
    // keepDataEraseSubtitle(), which tells the user to restore with the master password after
    // reinstalling.
    QString keptBackupMessage() const override
    {
        return QStringLiteral("보관하는 백업은 마스터 비밀번호로 암호화돼요.");
    }
    QString backupSavedResetting() const override { return QStringLiteral("백업을 저장했어요. 이제 앱을 초기화해요."); }
    // Ends by promising that nothing has been deleted, so it is only true when the chosen location
    // is rejected before the reset begins.
    QString destinationErased() const override
    {
        return QStringLiteral("앱 데이터 폴더 안에 저장한 백업은 초기화할 때 함께 삭제돼요. 이 폴더 밖의 위치를 "
                              "선택하세요. 아무것도 삭제하지 않았어요.");
    }
    QString sectionCloud() const override { return QStringLiteral("클라우드 자동 백업"); }
    QString googleDrive() const override { return QStringLiteral("Google Drive"); }
    QString cloudNotSetUp() const override
    {
        return QStringLiteral("이 빌드에는 아직 데스크톱 로그인이 설정되지 않았어요");
    }
    QString sectionPasquet() const override { return QStringLiteral("Pasquet(브라우저 금고)"); }
    QString pasquetServer() const override { return QStringLiteral("Pasquet 로컬 서버"); }
    QString pasquetOff() const override
    {
        return QStringLiteral("꺼짐 — 데이터는 이 기기에만 있고 어떤 서버로도 보내지 않아요");
    }
    QString pasquetRunning() const override
    {
        return QStringLiteral("실행 중 — 브라우저에서 사이트 바로가기를 열고 아이디와 비밀번호를 복사해요");
    }
    // The port number is written out here and twice more in portTakenAtStart(), once inside the
    // page address. Changing the port means changing all three places in each language.
    QString portTaken() const override
    {
        return QStringLiteral("8787 포트를 사용할 수 없어요. 다른 프로그램이 사용 중일 수 있어요.");
    }
    QString openPasquet() const override { return QStringLiteral("브라우저에서 Pasquet 열기"); }
    QString startWithApp() const override { return QStringLiteral("앱과 함께 시작"); }
    QString sectionAbout() const override { return QStringLiteral("정보"); }
    QString aboutTagline() const override { return QStringLiteral("기기에만 저장 · 서버 없음 · 종단간 암호화"); }
    QString emailDeveloper() const override { return QStringLiteral("개발자에게 이메일 보내기"); }
    QString version() const override { return QStringLiteral("버전"); }
    QString licenses() const override { return QStringLiteral("오픈소스 라이선스"); }
    QString externalLink() const override { return QStringLiteral("외부 링크"); }
    QString teamCaption(const QString &value) const override { return QStringLiteral("제브린을 만든 팀 · ") + value; }
    QString companyCaption() const override { return QStringLiteral("저희 회사의 다른 서비스도 둘러보세요"); }
    QString sectionApp() const override { return QStringLiteral("앱"); }
    // Inside this class an unqualified exit means this text method and hides the C library
    // function of that name.
    QString exit() const override { return QStringLiteral("종료"); }
    QString exitSubtitle() const override { return QStringLiteral("금고를 잠그고 앱을 종료해요"); }
    QString exitConfirm() const override { return QStringLiteral("금고를 잠그고 앱을 종료해요. 계속할까요?"); }
    QString noLicenses() const override { return QStringLiteral("이 빌드에 포함된 라이선스 문서가 없어요."); }
    // A single arg() call does not scan the text it has just inserted, so a percent sign in the
    // identifier is shown as it is.
    QString licenseName(const QString &spdx) const override { return QStringLiteral("라이선스: %1").arg(spdx); }
    QString licenseTextAt(const QString &path) const override { return QStringLiteral("라이선스 전문: %1").arg(path); }
    QString lunarCalendarKind() const override { return QStringLiteral("음력 기준"); }
    QString lunarChinese() const override { return QStringLiteral("중국 음력"); }
    QString lunarKorean() const override { return QStringLiteral("한국 음력"); }
    QString lunarVietnamese() const override { return QStringLiteral("베트남 음력"); }
    QString cloudAutoBackup() const override { return QStringLiteral("자동 백업"); }
    QString cloudAutoBackupSubtitle() const override
    {
        return QStringLiteral("켜면 암호화된 백업을 내 클라우드에 올려요");
    }
    QString notConnected() const override { return QStringLiteral("연결되지 않음"); }
    QString disconnect() const override { return QStringLiteral("연결 해제"); }
    QString connect() const override { return QStringLiteral("연결"); }
    QString uploadNow() const override { return QStringLiteral("지금 업로드"); }
    // The Korean means "none", which reads as a value beside a label and not as an adverb.
    QString never() const override { return QStringLiteral("없음"); }
    QString statusUploading() const override { return QStringLiteral("업로드 중…"); }
    QString statusSuccess() const override { return QStringLiteral("성공"); }
    QString restoreFromCloud() const override { return QStringLiteral("클라우드에서 복원"); }
    QString enableCloudTitle() const override { return QStringLiteral("클라우드 자동 백업 켜기"); }
    QString enableCloudText() const override
    {
        return QStringLiteral("암호화된 백업 파일을 내 클라우드(Google Drive)에 올려요. 제브린은 자체 서버를 쓰지 "
                              "않고, 데이터는 암호화된 상태로만 전송돼요. 계속할까요?");
    }
    QString enable() const override { return QStringLiteral("켜기"); }
    QString couldntConnect() const override { return QStringLiteral("계정을 연결하지 못했어요"); }
    QString noCloudBackups() const override { return QStringLiteral("클라우드에 백업이 없어요"); }

    // The limit comes from the caller as a whole number of megabytes, so a value of 50 reads
    // "50MB를 넘어요". The particle follows the unit and not the number, so the grammar holds for any
    // limit.
    QString vaultTooLargeForBackup(int limitMb) const override
    {
        return QStringLiteral("금고가 너무 커서 백업할 수 없어요. 메모와 보관함 항목의 글이 %1MB를 넘어요. 일부를 "
                              "줄이거나 삭제한 뒤 다시 시도하세요.")
            .arg(limitMb);
    }
    QString damagedAttachmentTitle() const override { return QStringLiteral("손상된 첨부 파일"); }
    // The file name sits in quotes after a colon, where no Korean particle has to agree with its
    // last sound. One file is named, but the question offers to skip whatever attachments cannot
    // be read, so a yes covers more than that file.
    QString damagedAttachmentQuestion(const QString &fileName) const override
    {
        return QStringLiteral("첨부 파일을 읽을 수 없어요(파일 손상): \"%1\". 읽을 수 없는 첨부 파일만 빼고 나머지를 "
                              "백업할까요?")
            .arg(fileName);
    }
    QString backUpWithoutDamaged() const override { return QStringLiteral("빼고 백업"); }
    // Takes the names as one string, so several files have to be joined before the call. An empty
    // string would leave the sentence ending in a colon and a space.
    QString backupSavedLeftOut(const QString &fileNames) const override
    {
        return QStringLiteral("백업을 저장했어요. 손상된 첨부 파일은 빠졌어요: %1").arg(fileNames);
    }
    QString statusDoneLeftOut(const QString &fileNames) const override
    {
        return QStringLiteral("완료 — 손상된 첨부 파일 제외: %1").arg(fileNames);
    }
    QString listSeparator() const override { return QStringLiteral(", "); }
    // Reports a partial success: the new upload is in place and only the removal of earlier
    // backups failed. Wording it as a failure would suggest that there is no fresh backup.
    QString statusUploadedOldKept() const override
    {
        return QStringLiteral("업로드 완료. 이전 백업은 삭제하지 못했어요");
    }
    QString statusKeyringTimedOut() const override
    {
        return QStringLiteral(
            "실패: 시스템 키링이 1분 안에 응답하지 않았어요. 키링 잠금을 해제한 뒤 다시 시도해 주세요.");
    }
    QString pasquetLocksWithApp() const override
    {
        return QStringLiteral(
            "제브린을 잠그면 브라우저 페이지도 함께 잠겨요. 그 뒤에는 마스터 비밀번호를 다시 입력해야 해요.");
    }
    // Firmer than portTaken(): it states that another program holds the port and warns against
    // typing the master password into the page at that address, because that page would not belong
    // to this app.
    QString portTakenAtStart() const override
    {
        return QStringLiteral(
            "브라우저 접속을 시작하지 못했어요. 다른 프로그램이 8787 포트를 사용하고 있어요. http://127.0.0.1:8787 "
            "페이지는 제브린의 페이지가 아니니 마스터 비밀번호를 입력하지 마세요.");
    }
    QString portTakenNotificationTitle() const override
    {
        return QStringLiteral("제브린 브라우저 접속을 시작하지 못했어요");
    }
    // Quotes the label from biometricUnlock() word for word so that the user can find the switch.
    // Renaming that label requires the same change here.
    QString twoFactorOffSubtitle() const override
    {
        return QStringLiteral("꺼짐: 비밀번호를 확인 없이 보여줘요. 확인을 받으려면 생체 인증 잠금 해제를 켜세요");
    }
    QString masterPasswordRulesNotMet() const override
    {
        return QStringLiteral("위의 조건을 모두 충족해야 이 비밀번호를 쓸 수 있어요.");
    }
    // Lists what a kept backup holds and what must be set up again after restoring. When the
    // backup gains or loses a kind of data, move it between the two sentences, since users read
    // this before erasing.
    QString keptBackupLeavesOut() const override
    {
        return QStringLiteral("백업에는 메모, 일정, 보관함, 카테고리가 담겨요. 비밀번호 힌트, 자동 백업, 클라우드 "
                              "백업, 브라우저 접속 설정은 담기지 않으니 복원한 뒤 다시 설정하세요.");
    }
};

} // namespace zevrin
