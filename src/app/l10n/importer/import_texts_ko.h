/*
 * Supplies the Korean wording for the imports from files, in the polite conversational style used
 * throughout the class. Each override returns a new QString made from a literal and shares nothing
 * with the others, so one text can be reworded without touching the rest. Markers are filled by
 * arg() from the lowest number up.
 */
#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

class ImportTextsKo : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("파일을 읽을 수 없어요."); }
    QString failureTooLarge(qint64 megabytes) const override
    {
        // "MB" follows the marker directly; the marker number stops at the first non-digit, so 50
        // gives "50MB".
        return QStringLiteral("파일이 너무 커서 가져올 수 없어요(최대 %1MB).").arg(megabytes);
    }
    QString failureNotUtf8() const override
    {
        return QStringLiteral(
            "올바른 UTF-8 텍스트 파일이 아니에요. UTF-8로 다시 저장하거나 내보낸 뒤 다시 시도하세요.");
    }
    QString failureBadUtf16() const override
    {
        return QStringLiteral("UTF-16 텍스트로 시작하지만 손상된 파일이에요. UTF-8로 다시 저장한 뒤 다시 시도하세요.");
    }
    QString failureNul() const override
    {
        // Like the texts for an unclosed quote and a damaged export, this one states that nothing
        // was imported, which binds the importer to refuse the file before storing anything.
        return QStringLiteral("파일에 NUL 바이트가 있어 텍스트 파일이 아니에요. 아무것도 가져오지 않았어요.");
    }
    QString failureUnclosedQuote() const override
    {
        return QStringLiteral("따옴표로 시작한 칸이 파일 끝까지 닫히지 않았어요. 아무것도 가져오지 않았어요.");
    }
    QString failureTooManyRows(qsizetype rows) const override
    {
        return QStringLiteral("파일의 행이 %1개를 넘어요. 작은 파일로 나누어 하나씩 가져오세요.").arg(rows);
    }
    QString failureUnknownFormat() const override
    {
        // The same five apps are listed in importFromAppSubtitle(); keep the two lists alike.
        return QStringLiteral("Chrome, Edge, Firefox, Bitwarden, KeePassXC에서 내보낸 파일로 인식할 수 없어요.");
    }
    QString failureDamagedExport() const override
    {
        return QStringLiteral("내보낸 파일이 손상되었거나 불완전해요. 아무것도 가져오지 않았어요.");
    }
    QString failureEncryptedExport() const override
    {
        return QStringLiteral(
            "암호화된 내보내기 파일이에요. 암호화하지 않은 JSON 또는 CSV로 다시 내보낸 뒤 다시 시도하세요.");
    }
    QString importFromApp() const override { return QStringLiteral("다른 앱에서 가져오기"); }
    QString importFromAppSubtitle() const override
    {
        return QStringLiteral("Chrome, Edge, Firefox, Bitwarden, KeePassXC에서 내보낸 비밀번호");
    }
    QString whichApp() const override { return QStringLiteral("어느 앱에서 내보낸 파일인가요?"); }
    QString whichAppLine() const override
    {
        return QStringLiteral("파일의 열만으로는 알 수 없어요. 내보낸 앱을 선택하세요.");
    }
    QString readingExport(int count) const override { return QStringLiteral("내보낸 파일을 읽는 중… %1건").arg(count); }
    QString summaryCounts(int fresh, int duplicates, int errors) const override
    {
        // With 12, 3 and 1 this gives "새 메모 12건 · 중복 3건 건너뜀 · 오류 행 1건". The counter 건 suits any
        // number, 0 and 1 included.
        return QStringLiteral("새 메모 %1건 · 중복 %2건 건너뜀 · 오류 행 %3건").arg(fresh).arg(duplicates).arg(errors);
    }
    QString cardsAsNotes(int cards, int identities) const override
    {
        // The calls follow the marker numbers: cards first, then identities.
        return QStringLiteral("카드 %1건과 신원 정보 %2건은 항목을 내용에 적은 메모로 가져와요.")
            .arg(cards)
            .arg(identities);
    }
    QString newCategories(const QString &names) const override { return QStringLiteral("새 카테고리: %1").arg(names); }
    QString exportWarning() const override
    {
        return QStringLiteral("내보낸 파일에는 비밀번호가 암호화되지 않은 채 들어 있어요. 가져온 뒤 삭제하세요.");
    }
    QString nothingInExport() const override { return QStringLiteral("가져올 로그인 정보가 없어요."); }
    QString deleteExportTitle() const override { return QStringLiteral("내보낸 파일을 삭제할까요?"); }
    QString deleteExportText(const QString &name) const override
    {
        // Each piece ends in a space because the joined literals get none of their own. name is
        // the only argument, so a file name that itself contains "%1" is shown unchanged: arg()
        // does not search the text it has just inserted.
        return QStringLiteral("\"%1\" 파일에는 비밀번호가 암호화되지 않은 채 들어 있어요. 지금 삭제할 수 있어요. "
                              "덮어쓰지 않고 삭제만 해요. SSD나 쓰기 시 복사(copy-on-write) 파일 시스템에서는 덮어써도 "
                              "예전 데이터가 확실히 지워지지 않기 때문이에요. 휴지통과 사본이 든 백업도 비우세요.")
            .arg(name);
    }
    QString keepFile() const override { return QStringLiteral("그대로 두기"); }
    QString deleteFile() const override { return QStringLiteral("파일 삭제"); }
    QString fileDeleted() const override { return QStringLiteral("내보낸 파일을 삭제했어요"); }
    QString couldNotDelete(const QString &error) const override
    {
        // Only the sentence before the colon is Korean; error keeps the language it arrives in.
        return QStringLiteral("내보낸 파일을 삭제하지 못했어요: %1").arg(error);
    }
};

} // namespace zevrin
