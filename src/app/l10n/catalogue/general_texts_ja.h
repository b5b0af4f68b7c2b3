/*
 * Supplies the Japanese wording for general interface terms such as buttons, password fields and
 * short counts. The class holds no state: a call returns a fixed literal, or a literal with one
 * number filled in.
 */
#pragma once

#include "l10n/catalogue/general_texts.h"

namespace zevrin {

class GeneralTextsJa : public virtual GeneralTexts
{
public:
    QString appTitle() const override { return QStringLiteral("ゼブリン"); }
    QString productName() const override { return QStringLiteral("ゼブリン"); }
    QString cancel() const override { return QStringLiteral("キャンセル"); }
    QString ok() const override { return QStringLiteral("OK"); }
    QString close() const override { return QStringLiteral("閉じる"); }
    QString language() const override { return QStringLiteral("言語"); }
    // Reads as "system language", so it suits a language choice but not other kinds of system
    // default.
    QString systemDefault() const override { return QStringLiteral("システムの言語"); }
    QString showPassword() const override { return QStringLiteral("パスワードを表示"); }
    QString hidePassword() const override { return QStringLiteral("パスワードを非表示"); }
    QString password() const override { return QStringLiteral("パスワード"); }
    QString enterAtLeastChars(int count) const override
    {
        // arg() replaces %1 with the number, so 8 gives 8文字以上入力してください.
        return QStringLiteral("%1文字以上入力してください").arg(count);
    }
    QString importedMemos(int count) const override { return QStringLiteral("%1件を登録しました").arg(count); }
    QString afterMinutes(int minutes) const override { return QStringLiteral("%1分後").arg(minutes); }
};

} // namespace zevrin
