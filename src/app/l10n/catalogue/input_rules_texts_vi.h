/*
 * Supplies the Vietnamese messages for a rejected password hint or attachment, as fixed texts
 * apart from the size limit.
 */
#pragma once

#include "l10n/catalogue/input_rules_texts.h"

namespace zevrin {

class InputRuleTextsVi : public virtual InputRuleTexts
{
public:
    QString exceedsLimitMb(int megabytes) const override
    {
        return QStringLiteral("Vượt quá giới hạn %1MB").arg(megabytes);
    }
    QString hintErrorEmpty() const override { return QStringLiteral("Vui lòng nhập gợi ý mật khẩu."); }
    QString hintErrorInvalidChars() const override
    {
        // Asks for letters without diacritics or Hangul, and excludes accented letters explicitly,
        // because ordinary Vietnamese spelling uses them and would be refused.
        return QStringLiteral(
            "Gợi ý chỉ được gồm chữ không dấu hoặc chữ Hàn (không dùng chữ số, ký tự đặc biệt hay chữ có dấu).");
    }
    QString hintErrorTooShortKo() const override { return QStringLiteral("Gợi ý cần có ít nhất 4 ký tự."); }
    QString hintErrorTooShortEn() const override { return QStringLiteral("Gợi ý cần có ít nhất 6 ký tự."); }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("Ảnh phải là jpg hoặc png"); }
    QString unsupportedFileFormat() const override
    {
        // Lists more formats than the image message: pdf, zip and rar are added to jpg and png.
        return QStringLiteral("Định dạng không được hỗ trợ (chỉ pdf, jpg, png, zip, rar)");
    }
};

} // namespace zevrin
