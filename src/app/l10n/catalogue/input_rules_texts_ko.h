/*
 * Supplies the Korean messages for a rejected password hint or attachment, as fixed texts apart
 * from the size limit.
 */
#pragma once

#include "l10n/catalogue/input_rules_texts.h"

namespace zevrin {

class InputRuleTextsKo : public virtual InputRuleTexts
{
public:
    QString exceedsLimitMb(int megabytes) const override
    {
        // The object particle 를 is fixed after MB, so it stays right whatever the number: 20 gives
        // 20MB를 초과했습니다.
        return QStringLiteral("%1MB를 초과했습니다").arg(megabytes);
    }
    QString hintErrorEmpty() const override { return QStringLiteral("비밀번호 힌트를 입력하세요."); }
    QString hintErrorInvalidChars() const override
    {
        return QStringLiteral("힌트에는 한글과 영문만 쓸 수 있어요(숫자·특수문자 불가).");
    }
    QString hintErrorTooShortKo() const override { return QStringLiteral("힌트를 4자 이상 입력하세요."); }
    // Says 영문 to mark the 6-letter minimum as the one for Latin hints; other hints get the
    // 4-character message.
    QString hintErrorTooShortEn() const override { return QStringLiteral("영문 힌트는 6자 이상 입력하세요."); }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("사진은 jpg 또는 png만 가능해요"); }
    QString unsupportedFileFormat() const override
    {
        return QStringLiteral("지원하지 않는 형식이에요(pdf, jpg, png, zip, rar만 가능)");
    }
};

} // namespace zevrin
