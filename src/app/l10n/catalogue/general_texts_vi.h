/*
 * Supplies the Vietnamese wording for general interface terms, as fixed literals or as patterns
 * whose %1 marker takes one number. Nothing is cached or looked up, so calls can come in any
 * order.
 */
#pragma once

#include "l10n/catalogue/general_texts.h"

namespace zevrin {

class GeneralTextsVi : public virtual GeneralTexts
{
public:
    QString appTitle() const override { return QStringLiteral("Zevrin"); }
    QString productName() const override { return QStringLiteral("Zevrin"); }
    QString cancel() const override { return QStringLiteral("Hủy"); }
    // Means "agree", so it suits confirming something better than merely dismissing a message.
    QString ok() const override { return QStringLiteral("Đồng ý"); }
    QString close() const override { return QStringLiteral("Đóng"); }
    QString language() const override { return QStringLiteral("Ngôn ngữ"); }
    QString systemDefault() const override { return QStringLiteral("Ngôn ngữ hệ thống"); }
    QString showPassword() const override { return QStringLiteral("Hiện mật khẩu"); }
    QString hidePassword() const override { return QStringLiteral("Ẩn mật khẩu"); }
    QString password() const override { return QStringLiteral("Mật khẩu"); }
    QString enterAtLeastChars(int count) const override { return QStringLiteral("Nhập ít nhất %1 ký tự").arg(count); }
    QString importedMemos(int count) const override { return QStringLiteral("Đã nhập %1 ghi chú").arg(count); }
    // The word for "after" comes first, so the number stands mid-phrase: 5 gives Sau 5 phút. A
    // caller must not add its own "after".
    QString afterMinutes(int minutes) const override { return QStringLiteral("Sau %1 phút").arg(minutes); }
};

} // namespace zevrin
