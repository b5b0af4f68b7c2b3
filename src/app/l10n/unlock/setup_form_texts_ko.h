/*
 * Korean wording for the set-up form, stateless like its siblings and chosen by
 * SetupFormTexts::of.
 */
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
    QString restoreLeavesOut() const override
    {
        // Names four things to set up again: password hint, automatic backup, cloud backup and
        // browser access. A change to this list belongs in all four languages.
        return QStringLiteral("백업으로는 비밀번호 힌트, 자동 백업, 클라우드 백업, 브라우저 접속 설정이 돌아오지 "
                              "않아요. 복원한 뒤 다시 설정하세요.");
    }
};

} // namespace zevrin
