/*
 * Supplies the Vietnamese texts of the password check, holding no state and filling counts, titles
 * and errors into fixed sentences. The label texts and the allGood() summary describe the same
 * problems and should stay in step.
 */
#pragma once

#include "l10n/check/password_check_texts.h"

namespace zevrin {

class PasswordCheckTextsVi : public PasswordCheckTexts
{
public:
    QString passwordCheck() const override { return QStringLiteral("Kiểm tra mật khẩu"); }
    QString checking() const override { return QStringLiteral("Đang kiểm tra mật khẩu…"); }
    QString checkedCount(int count) const override { return QStringLiteral("Đã kiểm tra %1 ghi chú").arg(count); }
    QString kindWeak() const override { return QStringLiteral("Yếu"); }
    QString kindReused() const override { return QStringLiteral("Dùng lại"); }
    QString kindReusedFromHistory() const override { return QStringLiteral("Trùng mật khẩu cũ"); }
    // Says the password has not been changed for over a year, so the wording is tied to the age
    // limit the check applies.
    QString kindOld() const override { return QStringLiteral("Hơn một năm chưa đổi"); }
    QString kindEmpty() const override { return QStringLiteral("Trống"); }
    QString kindCount(const QString &kind, int count) const override
    {
        // The label goes in before the number, because each arg() call takes the lowest marker
        // still present: "Yếu" and 3 give "Yếu: 3".
        return QStringLiteral("%1: %2").arg(kind).arg(count);
    }
    QString allGood() const override { return QStringLiteral("Không tìm thấy mật khẩu yếu, dùng lại, cũ hoặc trống."); }
    QString checkFailed(const QString &error) const override
    {
        return QStringLiteral("Kiểm tra mật khẩu thất bại: %1").arg(error);
    }
    QString back() const override { return QStringLiteral("Quay lại"); }
    QString rowAccessible(const QString &title, const QString &kinds) const override
    {
        // Both values are replaced in one pass, so a title containing "%2" stays as the user wrote
        // it.
        return QStringLiteral("%1, vấn đề: %2").arg(title, kinds);
    }
    QString explanation() const override
    {
        return QStringLiteral("Mật khẩu chỉ được so sánh trên thiết bị này và không hiển thị ở đây. Hãy mở ghi chú để "
                              "xem hoặc đổi mật khẩu.");
    }
};

} // namespace zevrin
