/*
 * Supplies the Korean texts of the password check, from the progress line to the labels for each
 * kind of problem. The summary in allGood() names the problems the labels cover, so a new kind
 * needs a change there too.
 */
#pragma once

#include "l10n/check/password_check_texts.h"

namespace zevrin {

class PasswordCheckTextsKo : public PasswordCheckTexts
{
public:
    QString passwordCheck() const override { return QStringLiteral("비밀번호 점검"); }
    QString checking() const override { return QStringLiteral("비밀번호를 점검하는 중…"); }
    QString checkedCount(int count) const override { return QStringLiteral("메모 %1건 점검").arg(count); }
    QString kindWeak() const override { return QStringLiteral("약함"); }
    QString kindReused() const override { return QStringLiteral("중복 사용"); }
    QString kindReusedFromHistory() const override { return QStringLiteral("이전 비밀번호 재사용"); }
    QString kindOld() const override { return QStringLiteral("1년 넘게 그대로"); }
    QString kindEmpty() const override { return QStringLiteral("비어 있음"); }
    QString kindCount(const QString &kind, int count) const override
    {
        // The count carries a Korean counter word: "약함" and 3 give "약함: 3건". Reversing the two
        // arg() calls would swap label and number.
        return QStringLiteral("%1: %2건").arg(kind).arg(count);
    }
    QString allGood() const override
    {
        return QStringLiteral("약하거나 중복되거나 오래되었거나 비어 있는 비밀번호가 없어요.");
    }
    QString checkFailed(const QString &error) const override
    {
        return QStringLiteral("비밀번호 점검에 실패했어요: %1").arg(error);
    }
    QString back() const override { return QStringLiteral("뒤로"); }
    QString rowAccessible(const QString &title, const QString &kinds) const override
    {
        // Title and kinds are filled in together, so a percent marker inside the title is not
        // expanded.
        return QStringLiteral("%1, 문제: %2").arg(title, kinds);
    }
    QString explanation() const override
    {
        // The first literal ends in a space on purpose; the compiler joins the two parts and adds
        // nothing between them.
        return QStringLiteral("비밀번호는 이 기기 안에서만 비교하고 여기에는 표시하지 않아요. 메모를 열어 비밀번호를 "
                              "확인하거나 변경하세요.");
    }
};

} // namespace zevrin
