/*
 * Japanese wording for the set-up form; it has to state the same password rule and the same list
 * of unrestored settings as the other languages.
 */
#pragma once

#include "l10n/unlock/setup_form_texts.h"

namespace zevrin {

class SetupFormTextsJa : public SetupFormTexts
{
public:
    QString passwordCharsNotAllowed() const override
    {
        // The literal breaks inside the full-width parentheses around the hyphen; adjacent
        // literals are joined without a space, so none shows up in the text.
        return QStringLiteral("パスワードに使えるのは英字、数字、記号!@#$%^&*()だけです。スペースやハイフン（-"
                              "）など、ほかの文字は削除してください。");
    }
    QString restoreLeavesOut() const override
    {
        return QStringLiteral("バックアップからは、パスワードのヒント、自動バックアップ、クラウドバックアップ、ブラウザ"
                              "からのアクセスの設定は戻りません。復元後にもう一度設定してください。");
    }
};

} // namespace zevrin
