/*
 * Supplies the Japanese messages for a rejected password hint or attachment, as fixed texts apart
 * from the size limit.
 */
#pragma once

#include "l10n/catalogue/input_rules_texts.h"

namespace zevrin {

class InputRuleTextsJa : public virtual InputRuleTexts
{
public:
    QString exceedsLimitMb(int megabytes) const override { return QStringLiteral("%1MBを超えています").arg(megabytes); }
    QString hintErrorEmpty() const override { return QStringLiteral("パスワードのヒントを入力してください。"); }
    QString hintErrorInvalidChars() const override
    {
        // Besides digits and symbols, this rules out kana and kanji by name, since a Japanese user
        // would otherwise take them for permitted letters.
        return QStringLiteral("ヒントに使えるのは英字とハングルだけです（数字・記号・かな・漢字は使えません）。");
    }
    QString hintErrorTooShortKo() const override { return QStringLiteral("ヒントは4文字以上にしてください。"); }
    // Names Latin letters because their minimum is 6, against 4 in the message above.
    QString hintErrorTooShortEn() const override { return QStringLiteral("英字のヒントは6文字以上にしてください。"); }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("画像はjpgまたはpngのみです"); }
    QString unsupportedFileFormat() const override
    {
        return QStringLiteral("対応していない形式です（pdf、jpg、png、zip、rarのみ）");
    }
};

} // namespace zevrin
