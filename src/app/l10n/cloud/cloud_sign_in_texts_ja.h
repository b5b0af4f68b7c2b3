/*
 * Supplies the Japanese messages for a completed, an uncompleted and an invalid Google Drive
 * sign-in, with the app name in katakana as in the other Japanese texts.
 */
#pragma once

#include "l10n/cloud/cloud_sign_in_texts.h"

namespace zevrin {

// Japanese.
class CloudSignInTextsJa final : public CloudSignInTexts
{
public:
    QString signInDone() const override
    {
        return QStringLiteral("Google Driveに接続しました。このウィンドウを閉じて、ゼブリンに戻ってください。");
    }
    QString signInNotCompleted() const override
    {
        return QStringLiteral("Google Driveに接続できませんでした。このウィンドウを閉じて、ゼブリンに戻ってください。");
    }
    QString signInLinkInvalid() const override { return QStringLiteral("このサインイン用のリンクは無効です。"); }
};

} // namespace zevrin
