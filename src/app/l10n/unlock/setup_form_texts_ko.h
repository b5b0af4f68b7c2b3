#pragma once

#include "l10n/unlock/setup_form_texts.h"

namespace zevrin {

class SetupFormTextsKo : public SetupFormTexts
{
public:
    QString passwordCharsNotAllowed() const override
    {
        return QStringLiteral("비밀번호에는 영문, 숫자, 특수문자 !@#$%^&*()만 쓸 수 있어요. 공백이나 하이픈(-) 같은 "
                              "다른 문자는 지워 주세요.");
    }
};

} // namespace zevrin
