/*
 * Supplies the Vietnamese wording of the home shell: navigation labels, section guides and lock
 * texts, all fixed literals. Unlike the Japanese and Korean catalogues, this one translates the
 * badge as well.
 */
#pragma once

#include "l10n/catalogue/home_texts.h"

namespace zevrin {

class HomeTextsVi : public virtual HomeTexts
{
public:
    QString navNotes() const override { return QStringLiteral("Ghi chú"); }
    QString navSchedule() const override { return QStringLiteral("Lịch"); }
    QString navArchive() const override { return QStringLiteral("Lưu trữ"); }
    QString navSettings() const override { return QStringLiteral("Cài đặt"); }
    QString guideNotes() const override
    {
        // The first literal must keep its final space, or the closing bracket would run into "và"
        // when the two are joined.
        return QStringLiteral("Lưu tên đăng nhập trang web, cách đăng ký (Gmail, Facebook, Apple, Naver, Kakao, v.v.) "
                              "và gợi ý mật khẩu.");
    }
    QString guideSchedule() const override { return QStringLiteral("Lưu ngày sinh nhật, ngày kỷ niệm và hạn chót."); }
    QString guideArchive() const override
    {
        return QStringLiteral("Lưu ảnh chụp màn hình xác nhận đăng ký, hồ sơ đăng ký và nhiều thứ khác.");
    }
    QString newBadge() const override { return QStringLiteral("MỚI"); }
    QString lock() const override { return QStringLiteral("Khóa"); }
    // Says "store on this machine", so the place of storage is clear without a word for "local".
    QString localVault() const override { return QStringLiteral("Kho trên máy này"); }
    // Announces the section as coming soon, a little more than the English text promises.
    QString sectionInPreparation() const override { return QStringLiteral("Mục này sắp ra mắt."); }
};

} // namespace zevrin
