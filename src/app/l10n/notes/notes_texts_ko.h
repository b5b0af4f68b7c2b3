/*
 * Gives the Korean wording for the NotesTexts methods, chosen through the base type just like the
 * English and Japanese classes. Labels are short nouns, while messages are mostly full sentences
 * in the polite style ending in 요; new texts should keep that split. Korean particles can change
 * with the sound before them, so the texts that take a name avoid attaching one to it. No state is
 * kept, and a result comes from the literal and the arguments alone. The Hangul literals require
 * the file to be read as UTF-8.
 */
#pragma once

#include "l10n/notes/notes_texts.h"

namespace zevrin {

// Korean.
class NotesTextsKo final : public NotesTexts
{
public:
    QString searchHint() const override { return QStringLiteral("제목, 내용 검색"); }
    QString clear() const override { return QStringLiteral("지우기"); }
    // The counter 건 does not change with the number, so a single pattern serves: 1 gives "검색 결과
    // 1건" and 0 gives "검색 결과 0건".
    QString resultsCount(int count) const override { return QStringLiteral("검색 결과 %1건").arg(count); }
    QString totalCount(int count) const override { return QStringLiteral("전체 %1건").arg(count); }
    // Mentions a search outright, so it suits a search that found nothing; for an empty store,
    // noItemsSaved() is the fitting text.
    QString noResults() const override { return QStringLiteral("검색 결과가 없어요"); }
    QString noItemsSaved() const override { return QStringLiteral("저장된 항목이 없어요"); }
    QString memoListName() const override { return QStringLiteral("메모 목록"); }
    QString memoListDescription() const override
    {
        // The particle 로 after Enter and Ctrl+C fits how those key names end when spoken. Another
        // key may need 으로, so changing a shortcut can mean more than swapping its name.
        return QStringLiteral("Enter로 선택한 메모를 열고 Ctrl+C로 비밀번호를 복사해요");
    }
    QString notesPlaceholder() const override { return QStringLiteral("메모"); }
    QString all() const override { return QStringLiteral("전체"); }
    QString uncategorized() const override { return QStringLiteral("미분류"); }
    QString manageCategories() const override { return QStringLiteral("카테고리 관리"); }
    QString sort() const override { return QStringLiteral("정렬"); }
    QString newestFirst() const override { return QStringLiteral("최신순"); }
    QString oldestFirst() const override { return QStringLiteral("오래된순"); }
    // Ascending order in words, paired with the descending one in titleZA(), so the label does not
    // depend on any alphabet.
    QString titleAZ() const override { return QStringLiteral("제목 오름차순"); }
    QString titleZA() const override { return QStringLiteral("제목 내림차순"); }
    QString listView() const override { return QStringLiteral("목록 보기"); }
    QString gridView() const override { return QStringLiteral("격자 보기"); }
    QString categoryFilterName() const override { return QStringLiteral("카테고리 필터"); }
    QString tagFilterName() const override { return QStringLiteral("태그 필터"); }
    // 해제 means releasing the filter; 삭제, as in delete_(), would suggest that the tag is deleted.
    QString removeTagFilter() const override { return QStringLiteral("태그 필터 해제"); }
    QString categoryDeleteNote() const override
    {
        // 미분류 repeats the text of uncategorized() by hand, and the two have to stay equal for the
        // user to find the moved items.
        return QStringLiteral("카테고리를 삭제하면 해당 항목은 미분류로 이동해요.");
    }
    // 수정 is the shared word for editing: it returns in editMemo(), editPassword(), the category
    // text and the history labels, so a different term has to be changed in all of them.
    QString edit() const override { return QStringLiteral("수정"); }
    QString delete_() const override { return QStringLiteral("삭제"); }
    QString editCategoryNamed(const QString &name) const override
    {
        // The name comes first, in quotes, and the fixed word 카테고리 follows it. That way no
        // particle depends on how the name ends, and any name can be put in.
        return QStringLiteral("\"%1\" 카테고리 수정").arg(name);
    }
    QString deleteCategoryNamed(const QString &name) const override
    {
        return QStringLiteral("\"%1\" 카테고리 삭제").arg(name);
    }
    QString newCategoryName() const override { return QStringLiteral("새 카테고리 이름"); }
    QString add() const override { return QStringLiteral("추가"); }
    QString nameInUse() const override { return QStringLiteral("이미 사용 중인 이름이에요"); }
    QString save() const override { return QStringLiteral("저장"); }
    // Starts with a full-width plus and ends with a one-character ellipsis; newCategoryTitle() is
    // the same phrase without them.
    QString newCategoryItem() const override { return QStringLiteral("＋ 새 카테고리…"); }
    QString addMemo() const override { return QStringLiteral("메모 추가"); }
    QString editMemo() const override { return QStringLiteral("메모 수정"); }
    QString titleLabel() const override { return QStringLiteral("제목"); }
    QString titleHint() const override { return QStringLiteral("예: 마이뱅크 인터넷뱅킹"); }
    QString contentLabel() const override { return QStringLiteral("내용"); }
    QString contentHint() const override { return QStringLiteral("아이디, 참고 사항 등을 자유롭게 적어 주세요"); }
    QString enterPassword() const override { return QStringLiteral("비밀번호 입력"); }
    // Also the first word of suggestedPassword(), so the label and the result it leads to share
    // one term.
    QString suggest() const override { return QStringLiteral("추천"); }
    QString copy() const override { return QStringLiteral("복사"); }
    QString editPassword() const override { return QStringLiteral("비밀번호 수정"); }
    QString copyPassword() const override { return QStringLiteral("비밀번호 복사"); }
    QString newPassword() const override { return QStringLiteral("새 비밀번호"); }
    QString saveChange() const override { return QStringLiteral("변경 저장"); }
    QString categoryLabel() const override { return QStringLiteral("카테고리"); }
    QString site() const override { return QStringLiteral("사이트"); }
    QString photo() const override { return QStringLiteral("사진"); }
    // eventType() starts with this noun, so a new term has to be set in both places.
    QString event() const override { return QStringLiteral("일정"); }
    QString file() const override { return QStringLiteral("파일"); }
    QString back() const override { return QStringLiteral("뒤로"); }
    QString deleteTitle() const override { return QStringLiteral("삭제할까요?"); }
    QString deleteQuestion(const QString &title) const override
    {
        // The object particle 를 is attached to the fixed word 메모 and not to the title. It would be
        // 을 after a final consonant, and the ending of a title is not known in advance.
        return QStringLiteral("\"%1\" 메모를 삭제할까요?").arg(title);
    }
    // Phrased as a request to enter both fields, so it holds whichever of them is empty.
    QString titleContentRequired() const override { return QStringLiteral("제목과 내용을 입력해 주세요"); }
    QString copiedClears(int seconds) const override
    {
        // The number stands before 초 후, "seconds later": 30 gives "30초 후". It is a promise to the
        // user, so the value must be the delay really applied.
        return QStringLiteral("복사했어요 · %1초 후 클립보드에서 지워져요").arg(seconds);
    }
    QString siteHint() const override { return QStringLiteral("예: https://www.example.com"); }
    QString openSite() const override { return QStringLiteral("사이트 열기"); }
    QString couldntOpenSite() const override { return QStringLiteral("사이트를 열 수 없어요."); }
    // The size is typed text. fileRemark() has the same figure with 파일당, "per file", in front, so
    // a new limit touches both.
    QString photoRemark() const override { return QStringLiteral("jpg, png · 최대 10MB"); }
    QString addPhoto() const override { return QStringLiteral("사진 추가"); }
    QString chooseFromGallery() const override { return QStringLiteral("갤러리에서 선택"); }
    QString takePhoto() const override { return QStringLiteral("사진 찍기"); }
    QString couldntLoadImage() const override { return QStringLiteral("이미지를 불러올 수 없어요"); }
    QString removeAttachment() const override { return QStringLiteral("삭제"); }
    QString removeAttachmentNamed(const QString &name) const override
    {
        // Puts the quoted name before the same word removeAttachment() returns, again without a
        // particle on the name.
        return QStringLiteral("\"%1\" 삭제").arg(name);
    }
    QString eventType() const override { return QStringLiteral("일정 종류"); }
    QString anniversaryYearly() const override { return QStringLiteral("기념일(매년)"); }
    QString selectDate() const override { return QStringLiteral("날짜 선택"); }
    QString oneTime() const override { return QStringLiteral("한 번"); }
    QString repeatsYearly() const override { return QStringLiteral("매년 반복"); }
    QString solar() const override { return QStringLiteral("양력"); }
    QString lunar() const override { return QStringLiteral("음력"); }
    QString alarmsMultiple() const override { return QStringLiteral("알림(여러 개 선택 가능)"); }
    QString oneMonthBefore() const override { return QStringLiteral("1개월 전"); }
    QString oneWeekBefore() const override { return QStringLiteral("1주 전"); }
    QString oneDayBefore() const override { return QStringLiteral("1일 전"); }
    QString fileRemark() const override { return QStringLiteral("파일당 최대 10MB"); }
    // 5 is the number of separate formats, with JPG and PNG and also ZIP and RAR counted one by
    // one. Editing the list means recounting.
    QString fiveFormats() const override { return QStringLiteral("5가지 형식: PDF, JPG/PNG, ZIP/RAR"); }
    // Speaks of pressing, which describes a finger and a mouse button equally well.
    QString tapToChooseFiles() const override { return QStringLiteral("눌러서 파일 선택"); }
    QString export_() const override { return QStringLiteral("내보내기"); }
    QString fileSaved() const override { return QStringLiteral("파일을 저장했어요."); }
    QString couldNotExport() const override { return QStringLiteral("파일을 내보낼 수 없어요."); }
    QString fileProblem(const QString &name, const QString &reason) const override
    {
        // Uses an ASCII colon and a space, like the English and unlike the Japanese text. Both
        // values go in during one pass, so markers inside the name are not filled.
        return QStringLiteral("%1: %2").arg(name, reason);
    }
    QString created() const override { return QStringLiteral("생성"); }
    QString lastModified() const override { return QStringLiteral("최종 수정"); }
    QString viewEditHistory() const override { return QStringLiteral("수정 기록 보기"); }
    QString updateHistory() const override { return QStringLiteral("수정 기록"); }
    QString previousPassword() const override { return QStringLiteral("이전 비밀번호"); }
    QString view() const override { return QStringLiteral("보기"); }
    QString viewPreviousPassword() const override { return QStringLiteral("이전 비밀번호 보기"); }
    QString copyPreviousPassword() const override { return QStringLiteral("이전 비밀번호 복사"); }
    QString suggestedPassword() const override { return QStringLiteral("추천 비밀번호"); }
    QString ruleBasedSite(const QString &site, int year, int month) const override
    {
        // The successive arg calls use up %1, %2 and %3 in that order, so moving a call would put
        // a value in the wrong place. Month 9 is padded to "09" before it is inserted, while 10
        // already fills the width.
        return QStringLiteral("규칙 기반 · 사이트: %1 · %2-%3")
            .arg(site)
            .arg(year)
            .arg(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    }
    QString adjustedSlightly() const override { return QStringLiteral("문자 조건에 맞게 조금 조정했어요"); }
    QString apply() const override { return QStringLiteral("적용"); }
    QString enterBaseWord() const override { return QStringLiteral("기본 단어 입력"); }
    QString baseWordHint() const override { return QStringLiteral("평소 쓰는 기본 단어"); }
    QString defineRuleFirst() const override { return QStringLiteral("먼저 비밀번호 규칙을 정해 주세요"); }
    QString ruleInfo() const override
    {
        // Tells the user that the rule serves suggestions only and is stored encrypted on the
        // device, so a change in how it is kept or used has to be reflected here. The app's name
        // is written in Hangul.
        return QStringLiteral(
            "추천에만 쓰이고 이 기기에 암호화되어 저장돼요. 제브린은 추천만 할 뿐, 저장할 내용은 직접 정해요.");
    }
    QString createRule() const override { return QStringLiteral("규칙 만들기"); }
    QString changeFailed(const QString &error) const override
    {
        // The reason is added after the colon exactly as passed in, with no translation at this
        // point.
        return QStringLiteral("변경하지 못했어요: %1").arg(error);
    }
    QString memoGoneMeanwhile() const override
    {
        // Covers both the deletion elsewhere and the save that was skipped because of it, so it
        // belongs to the case where the memo was left deleted.
        return QStringLiteral("그사이 다른 곳에서 이 메모가 삭제되어 다시 저장하지 않았어요.");
    }
    QString memoChangedTitle() const override { return QStringLiteral("다른 곳에서 변경됨"); }
    QString memoChangedQuestion() const override
    {
        // Uses the verb of overwrite(), so the question and the label that confirms it should be
        // changed together.
        return QStringLiteral("메모를 연 뒤 다른 곳에서 변경되었어요. 내 버전으로 덮어쓸까요?");
    }
    QString overwrite() const override { return QStringLiteral("덮어쓰기"); }
    // The verb 버리다 links this title to discardDraft(). The text between them,
    // discardDraftQuestion(), only states that there are unsaved changes and asks nothing.
    QString discardDraftTitle() const override { return QStringLiteral("변경 사항을 버릴까요?"); }
    QString discardDraftQuestion() const override { return QStringLiteral("저장하지 않은 변경 사항이 있어요."); }
    QString keepEditing() const override { return QStringLiteral("계속 수정"); }
    QString discardDraft() const override { return QStringLiteral("버리기"); }
    // Speaks of using the password after an identity check, so it holds for copying as well as for
    // showing.
    QString verifyToViewPassword() const override { return QStringLiteral("본인 확인 후 비밀번호를 사용할 수 있어요"); }
    QString passwordNotVerified() const override
    {
        return QStringLiteral("본인 확인에 실패해 비밀번호를 표시하지 않아요.");
    }
    QString couldNotOpenFile() const override { return QStringLiteral("파일을 열 수 없어요."); }
    QString fileSize(const QString &amount, const QString &unit) const override
    {
        // Amount and unit touch, as in the "10MB" of the remarks: "1.2" and "MB" give "1.2MB".
        return QStringLiteral("%1%2").arg(amount, unit);
    }
    QString passwordRule() const override { return QStringLiteral("비밀번호 규칙"); }
    QString baseWord() const override { return QStringLiteral("기본 단어"); }
    // The bracket says the word is entered when a suggestion is made, using the same 추천 as
    // suggest().
    QString dontStore() const override { return QStringLiteral("이 기기에 저장하지 않기(추천할 때 입력)"); }
    QString uppercasePosition() const override { return QStringLiteral("대문자 위치"); }
    QString uppercasePositionChoice(const QString &choice) const override
    {
        // Takes the already translated choice: the result of caseEnd() gives "대문자 위치: 끝".
        return QStringLiteral("대문자 위치: %1").arg(choice);
    }
    QString caseNone() const override { return QStringLiteral("없음"); }
    QString caseFront() const override { return QStringLiteral("앞"); }
    QString caseMiddle() const override { return QStringLiteral("가운데"); }
    QString caseEnd() const override { return QStringLiteral("끝"); }
    QString compositionOrder() const override { return QStringLiteral("구성 순서(끌어서 순서 변경)"); }
    // Equal to baseWord() today but looked up separately, so both need editing if the term
    // changes.
    QString segmentBase() const override { return QStringLiteral("기본 단어"); }
    QString segmentDigits() const override { return QStringLiteral("숫자"); }
    QString segmentSymbol() const override { return QStringLiteral("특수문자"); }
    QString segmentSite() const override { return QStringLiteral("사이트 태그"); }
    QString digitsYYYY() const override { return QStringLiteral("연도(YYYY)"); }
    QString digitsYY() const override { return QStringLiteral("연도(YY)"); }
    QString digitsMM() const override { return QStringLiteral("월(MM)"); }
    // 월 comes before 연도 to match the order in MMYY; turning the words around would contradict the
    // pattern beside them.
    QString digitsMMYY() const override { return QStringLiteral("월+연도(MMYY)"); }
    QString digitsFixed() const override { return QStringLiteral("고정 숫자"); }
    QString firstLetters(int count) const override { return QStringLiteral("앞 %1글자").arg(count); }
    // Returns the same as firstLetters(), as Korean does not mark the plural here: 2 gives "앞 2글자"
    // from both. A caller that switches on the count still gets correct text.
    QString firstLettersPlural(int count) const override { return QStringLiteral("앞 %1글자").arg(count); }
    QString lowercase() const override { return QStringLiteral("소문자"); }
    QString uppercase() const override { return QStringLiteral("대문자"); }
    QString preview() const override { return QStringLiteral("미리보기"); }
    // The closing comma and space are part of the text, leaving room for what is appended after
    // it.
    QString previewSample() const override { return QStringLiteral("예: facebook, "); }
    QString ruleSaved() const override { return QStringLiteral("규칙을 저장했어요"); }
    QString dragToReorder() const override { return QStringLiteral("끌어서 순서 변경"); }
    QString moveUp() const override { return QStringLiteral("위로 이동"); }
    QString moveDown() const override { return QStringLiteral("아래로 이동"); }
    // Covers Alt with the up and down keys in a shortened form. It describes the keys without
    // binding them, so it has to follow any change to them.
    QString ruleSegmentsDescription() const override { return QStringLiteral("Alt+위/아래로 선택한 항목을 옮겨요"); }
    QString newCategoryTitle() const override { return QStringLiteral("새 카테고리"); }
};

} // namespace zevrin
