/*
 * Supplies the Korean wording of the home shell as fixed literals. Labels are bare nouns, while
 * the guides and the notice for an unfinished section use the polite 해요 ending, which new
 * sentences here should keep.
 */
#pragma once

#include "l10n/catalogue/home_texts.h"

namespace zevrin {

class HomeTextsKo : public virtual HomeTexts
{
public:
    QString navNotes() const override { return QStringLiteral("메모"); }
    QString navSchedule() const override { return QStringLiteral("일정"); }
    QString navArchive() const override { return QStringLiteral("보관함"); }
    QString navSettings() const override { return QStringLiteral("설정"); }
    QString guideNotes() const override
    {
        // The space at the end of the first literal separates the bracketed list from 비밀번호 once
        // the two are joined.
        return QStringLiteral("사이트 아이디, 가입 방법(Gmail, Facebook, Apple, 네이버, 카카오 등), "
                              "비밀번호 힌트를 저장해요.");
    }
    QString guideSchedule() const override { return QStringLiteral("생일, 기념일, 만기일을 저장해요."); }
    QString guideArchive() const override { return QStringLiteral("가입 완료 화면 캡처, 신청 서류 등을 보관해요."); }
    QString newBadge() const override { return QStringLiteral("NEW"); }
    QString lock() const override { return QStringLiteral("잠금"); }
    // Says "my device's vault" rather than translating "local" literally.
    QString localVault() const override { return QStringLiteral("내 기기 금고"); }
    QString sectionInPreparation() const override { return QStringLiteral("이 화면은 준비 중이에요."); }
};

} // namespace zevrin
