/*
 * Supplies the Korean wording for general interface terms. Fixed terms are plain literals, while
 * texts that take a number fill it in at %1. Korean nouns need no plural form here, so one pattern
 * serves any count.
 */
#pragma once

#include "l10n/catalogue/general_texts.h"

namespace zevrin {

class GeneralTextsKo : public virtual GeneralTexts
{
public:
    QString appTitle() const override { return QStringLiteral("제브린?"); }
    QString productName() const override { return QStringLiteral("제브린"); }
    QString cancel() const override { return QStringLiteral("취소"); }
    QString ok() const override { return QStringLiteral("확인"); }
    QString close() const override { return QStringLiteral("닫기"); }
    QString language() const override { return QStringLiteral("언어"); }
    QString systemDefault() const override { return QStringLiteral("시스템 언어"); }
    QString showPassword() const override { return QStringLiteral("비밀번호 보기"); }
    QString hidePassword() const override { return QStringLiteral("비밀번호 숨기기"); }
    QString password() const override { return QStringLiteral("비밀번호"); }
    QString enterAtLeastChars(int count) const override { return QStringLiteral("%1자 이상 입력하세요").arg(count); }
    // Counts with 건 and does not name memos: 3 gives 3건 등록 완료. Zero gets no special wording and
    // reads 0건 등록 완료.
    QString importedMemos(int count) const override { return QStringLiteral("%1건 등록 완료").arg(count); }
    QString afterMinutes(int minutes) const override { return QStringLiteral("%1분 후").arg(minutes); }
};

} // namespace zevrin
