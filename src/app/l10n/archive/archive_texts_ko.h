/*
 * Supplies the Korean archive wording behind the ArchiveTexts interface, in a polite
 * conversational tone that new sentences should keep. Texts with one number mostly fill a %1
 * template, while those with a title, an error or two numbers are joined with +. No text branches
 * on its number, as the nouns stay the same for one and for many. Nothing is stored between calls.
 */
#pragma once

#include "l10n/archive/archive_texts.h"

namespace zevrin {

// Korean.
class ArchiveTextsKo final : public ArchiveTexts
{
public:
    QString searchHint() const override { return QStringLiteral("제목, 설명 검색"); }
    QString clear() const override { return QStringLiteral("지우기"); }
    QString infoBox() const override
    {
        // The first literal ends in a blank to part "RAR" from the "5가지" that opens the second.
        // The limits are written into the sentence, so a change to them means editing it.
        return QStringLiteral("가입 화면 캡처, 계약서, 서류를 보관해요. 파일당 최대 10MB · PDF / JPG / PNG / ZIP / RAR "
                              "5가지 형식만 지원해요.");
    }
    QString filterAll() const override { return QStringLiteral("전체"); }
    QString filterImages() const override { return QStringLiteral("사진"); }
    QString filterDocuments() const override { return QStringLiteral("문서"); }
    QString filterArchives() const override { return QStringLiteral("압축 파일"); }
    // Search hits and the total use the counter 건, while files below use 개; keep the pairing when
    // adding a count. 5 gives "검색 결과 5건".
    QString countResults(int count) const override { return QStringLiteral("검색 결과 %1건").arg(count); }
    QString countTotal(int count) const override { return QStringLiteral("전체 %1건").arg(count); }
    QString noItemsSaved() const override { return QStringLiteral("저장된 항목이 없어요"); }
    QString attachmentsCount(int count) const override { return QStringLiteral("첨부 파일 %1개").arg(count); }
    QString add() const override { return QStringLiteral("추가"); }
    QString addArchiveItem() const override { return QStringLiteral("보관 항목 추가"); }
    QString editArchiveItem() const override { return QStringLiteral("보관 항목 수정"); }
    QString deleteAction() const override { return QStringLiteral("삭제"); }
    QString save() const override { return QStringLiteral("저장"); }
    QString back() const override { return QStringLiteral("뒤로"); }
    QString description() const override { return QStringLiteral("설명"); }
    QString category() const override { return QStringLiteral("카테고리"); }
    QString tapToChooseFiles() const override { return QStringLiteral("파일 선택"); }
    QString exportAction() const override { return QStringLiteral("내보내기"); }
    // Shares its word with deleteAction, as in Japanese, so the surrounding screen has to make
    // clear what goes away.
    QString removeAction() const override { return QStringLiteral("삭제"); }
    QString enterTitle() const override { return QStringLiteral("제목을 입력하세요"); }
    QString deleteTitle() const override { return QStringLiteral("삭제할까요?"); }
    // The fixed noun 항목 stands between the title and the object particle. The particle's form
    // depends on the sound before it (을 or 를), so attaching it straight to a title would be wrong
    // for some titles; after 항목 it is 을 for each of them.
    QString deleteQuestion(const QString &title) const override
    {
        return QStringLiteral("\"") + title + QStringLiteral("\" 항목을 삭제할까요?");
    }
    QString changeFailed(const QString &error) const override { return QStringLiteral("변경하지 못했어요: ") + error; }
    QString itemChangedMeanwhile() const override
    {
        return QStringLiteral("이 항목을 연 뒤 다른 곳에서 변경되어 저장하지 않았어요. 다시 열어서 수정하세요.");
    }
    QString itemGoneMeanwhile() const override
    {
        return QStringLiteral("그사이 다른 곳에서 이 항목이 삭제되어 다시 저장하지 않았어요.");
    }
    QString fileSaved() const override { return QStringLiteral("파일을 저장했어요."); }
    QString couldNotExport() const override { return QStringLiteral("파일을 내보내지 못했어요."); }
    QString couldntLoadImage() const override { return QStringLiteral("사진을 불러오지 못했어요"); }
    // Both parts are inserted verbatim around a colon and a blank, so the reason should be Korean
    // already when it arrives.
    QString fileRefused(const QString &fileName, const QString &reason) const override
    {
        return fileName + QStringLiteral(": ") + reason;
    }
    QString cantOpenType() const override
    {
        // Writes the product name in Hangul, so a change of name has to be made here separately
        // from the Latin spellings.
        return QStringLiteral("이 형식의 파일은 제브린에서 열 수 없어요. 내보낸 뒤 열어 주세요.");
    }
    QString couldNotOpen() const override { return QStringLiteral("파일을 열지 못했어요."); }
    QString cantPreview() const override { return QStringLiteral("이 파일은 미리 볼 수 없어요."); }
    QString recognizeText() const override { return QStringLiteral("텍스트 인식(OCR)"); }
    QString recognizingText() const override { return QStringLiteral("텍스트를 인식하는 중…"); }
    QString textRecognitionFailed() const override { return QStringLiteral("텍스트 인식에 실패했어요."); }
    QString noTextRecognized() const override { return QStringLiteral("인식된 텍스트가 없어요."); }
    QString recognizedText() const override { return QStringLiteral("인식된 텍스트"); }
    QString addToDescription() const override { return QStringLiteral("설명에 추가"); }
    QString zoomIn() const override { return QStringLiteral("확대"); }
    QString zoomOut() const override { return QStringLiteral("축소"); }
    QString fitToWindow() const override { return QStringLiteral("화면에 맞추기"); }
    QString noAttachmentsToExport() const override { return QStringLiteral("내보낼 첨부 파일이 없어요"); }
    // States that what gets saved is the unencrypted original, which is more explicit than the
    // short English label and therefore longer; allow for that in the layout.
    QString savedUnencrypted() const override { return QStringLiteral("암호화되지 않은 원본으로 저장"); }
    QString exportWarning() const override
    {
        return QStringLiteral(
            "내보낸 파일은 암호화되지 않은 원본이에요. 다른 사람이 볼 수 없는 곳에 저장하고, 다 쓰면 삭제하세요.");
    }
    // The counter has to touch the digits, so the second literal starts without a blank: 8 gives
    // "8개 내보내기".
    QString exportCount(int count) const override { return QString::number(count) + QStringLiteral("개 내보내기"); }
    QString exportPasswordMessage() const override
    {
        return QStringLiteral("첨부 파일을 복호화해서 내보내요. 마스터 비밀번호를 입력하세요.");
    }
    QString currentPasswordIncorrect() const override { return QStringLiteral("현재 비밀번호가 올바르지 않아요"); }
    QString exportAllAttachments() const override { return QStringLiteral("모든 첨부 파일 내보내기"); }
    QString cantAccessFolder() const override { return QStringLiteral("폴더에 접근할 수 없어요"); }
    QString exporting(int done, int total) const override
    {
        return QStringLiteral("내보내는 중… ") + QString::number(done) + QStringLiteral("/") + QString::number(total);
    }
    // The particle 를 follows the counter 개 and not the number, so it is right for every count: 4
    // gives "파일 4개를 내보냈어요".
    QString exportedFiles(int count) const override { return QStringLiteral("파일 %1개를 내보냈어요").arg(count); }
    // Both halves repeat the counter so that each number reads on its own: (7, 2) gives "7개 내보냄 ·
    // 2개 실패".
    QString exportedMixed(int exported, int failed) const override
    {
        return QString::number(exported) + QStringLiteral("개 내보냄 · ") + QString::number(failed) +
               QStringLiteral("개 실패");
    }
};

} // namespace zevrin
