/*
 * Supplies the Korean messages for a completed, an uncompleted and an invalid Google Drive
 * sign-in, with the app name written in hangul as elsewhere in Korean.
 */
#pragma once

#include "l10n/cloud/cloud_sign_in_texts.h"

namespace zevrin {

// Korean.
class CloudSignInTextsKo final : public CloudSignInTexts
{
public:
    QString signInDone() const override
    {
        return QStringLiteral("Google Drive가 연결됐어요. 이제 이 창을 닫고 제브린으로 돌아가면 돼요.");
    }
    QString signInNotCompleted() const override
    {
        return QStringLiteral("Google Drive가 연결되지 않았어요. 이제 이 창을 닫고 제브린으로 돌아가면 돼요.");
    }
    QString signInLinkInvalid() const override { return QStringLiteral("유효하지 않은 로그인 링크예요."); }
};

} // namespace zevrin
