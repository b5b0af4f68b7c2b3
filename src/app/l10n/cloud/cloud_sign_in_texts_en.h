/*
 * Supplies the three English messages for the end of a Google Drive sign-in; two tell the user to
 * return to Zevrin, while the third only reports an invalid link.
 */
#pragma once

#include "l10n/cloud/cloud_sign_in_texts.h"

namespace zevrin {

// English.
class CloudSignInTextsEn final : public CloudSignInTexts
{
public:
    QString signInDone() const override
    {
        return QStringLiteral("Google Drive is connected. You can close this window and return to Zevrin.");
    }
    QString signInNotCompleted() const override
    {
        return QStringLiteral("Google Drive was not connected. You can close this window and return to Zevrin.");
    }
    QString signInLinkInvalid() const override { return QStringLiteral("This sign-in link is not valid."); }
};

} // namespace zevrin
