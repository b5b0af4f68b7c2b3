/*
 * Supplies the Vietnamese messages for the end of a Google Drive sign-in; success and failure
 * share their closing sentence, so the opening words alone tell them apart.
 */
#pragma once

#include "l10n/cloud/cloud_sign_in_texts.h"

namespace zevrin {

// Vietnamese.
class CloudSignInTextsVi final : public CloudSignInTexts
{
public:
    QString signInDone() const override
    {
        return QStringLiteral("Đã kết nối Google Drive. Bạn có thể đóng cửa sổ này và quay lại Zevrin.");
    }
    QString signInNotCompleted() const override
    {
        return QStringLiteral("Chưa kết nối được Google Drive. Bạn có thể đóng cửa sổ này và quay lại Zevrin.");
    }
    QString signInLinkInvalid() const override { return QStringLiteral("Liên kết đăng nhập này không hợp lệ."); }
};

} // namespace zevrin
