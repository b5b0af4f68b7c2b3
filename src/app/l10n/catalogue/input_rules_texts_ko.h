#pragma once

#include "l10n/catalogue/input_rules_texts.h"

namespace zevrin {

class InputRuleTextsKo : public virtual InputRuleTexts
{
public:
    QString exceedsLimitMb(int megabytes) const override
    {
        return QStringLiteral("%1MB를 초과했습니다").arg(megabytes);
    }
    QString hintErrorEmpty() const override { return QStringLiteral("비밀번호 힌트를 입력하세요."); }
    QString hintErrorInvalidChars() const override
    {
        return QStringLiteral("힌트에는 숫자나 특수문자를 쓸 수 없어요(한글·영문만).");
    }
    QString hintErrorTooShortKo() const override { return QStringLiteral("힌트를 4자 이상 입력하세요."); }
    QString hintErrorTooShortEn() const override { return QStringLiteral("영문 힌트는 6자 이상 입력하세요."); }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("이미지는 jpg 또는 png만 가능해요"); }
    QString unsupportedFileFormat() const override
    {
        return QStringLiteral("지원하지 않는 형식이에요 (pdf, jpg, png, zip, rar만 가능)");
    }
};

} // namespace zevrin
