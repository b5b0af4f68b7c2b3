/*
 * Supplies the Vietnamese wording for the imports from files, one override for each text that
 * ImportTexts declares. Nouns do not change with the number, so a single sentence serves every
 * count. The literals hold accented letters directly, so the file has to be saved and compiled as
 * UTF-8 for them to come out right.
 */
#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

class ImportTextsVi : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("Không thể đọc tệp."); }
    QString failureTooLarge(qint64 megabytes) const override
    {
        // The space before "MB" is part of the literal: a limit of 50 reads "50 MB".
        return QStringLiteral("Tệp quá lớn để nhập (giới hạn %1 MB).").arg(megabytes);
    }
    QString failureNotUtf8() const override
    {
        return QStringLiteral(
            "Tệp không phải văn bản UTF-8 hợp lệ. Hãy lưu hoặc xuất lại tệp ở dạng UTF-8 rồi thử lại.");
    }
    QString failureBadUtf16() const override
    {
        return QStringLiteral("Tệp bắt đầu là văn bản UTF-16 nhưng bị hỏng. Hãy lưu lại tệp ở dạng UTF-8 rồi thử lại.");
    }
    QString failureNul() const override
    {
        // The closing sentence says that nothing has been imported yet, so this text must not be
        // used after some rows have been stored.
        return QStringLiteral("Tệp chứa byte NUL nên không phải tệp văn bản. Chưa nhập gì cả.");
    }
    QString failureUnclosedQuote() const override
    {
        return QStringLiteral("Một trường mở bằng dấu ngoặc kép không được đóng trước cuối tệp. Chưa nhập gì cả.");
    }
    QString failureTooManyRows(qsizetype rows) const override
    {
        // The limit is inserted, not the number of rows in the file, and it appears without group
        // separators.
        return QStringLiteral("Tệp có hơn %1 dòng. Hãy chia thành các tệp nhỏ hơn và nhập lần lượt.").arg(rows);
    }
    QString failureUnknownFormat() const override
    {
        // This list and the one in importFromAppSubtitle() name the same apps and need to change
        // together.
        return QStringLiteral("Không nhận ra tệp này là tệp xuất từ Chrome, Edge, Firefox, Bitwarden hoặc KeePassXC.");
    }
    QString failureDamagedExport() const override
    {
        return QStringLiteral("Tệp xuất bị hỏng hoặc không đầy đủ. Chưa nhập gì cả.");
    }
    QString failureEncryptedExport() const override
    {
        return QStringLiteral(
            "Tệp xuất này đã được mã hóa. Hãy xuất lại ở dạng JSON hoặc CSV không mã hóa rồi thử lại.");
    }
    QString importFromApp() const override { return QStringLiteral("Nhập từ ứng dụng khác"); }
    QString importFromAppSubtitle() const override
    {
        return QStringLiteral("Mật khẩu xuất từ Chrome, Edge, Firefox, Bitwarden hoặc KeePassXC");
    }
    QString whichApp() const override { return QStringLiteral("Tệp này được xuất từ ứng dụng nào?"); }
    QString whichAppLine() const override
    {
        return QStringLiteral("Không thể xác định từ các cột của tệp. Hãy chọn ứng dụng đã xuất tệp này.");
    }
    QString readingExport(int count) const override { return QStringLiteral("Đang đọc tệp xuất… %1 mục").arg(count); }
    QString summaryCounts(int fresh, int duplicates, int errors) const override
    {
        // The verb stands before the second number here, unlike in English. The markers allow
        // this, because each value is tied to its number and not to its place: 12, 3 and 1 give
        // "12 mục mới · bỏ qua 3 mục trùng · 1 dòng có lỗi".
        return QStringLiteral("%1 mục mới · bỏ qua %2 mục trùng · %3 dòng có lỗi")
            .arg(fresh)
            .arg(duplicates)
            .arg(errors);
    }
    QString cardsAsNotes(int cards, int identities) const override
    {
        // The space that ends the first piece separates "ghi" from "trong"; without it the joined
        // sentence would run the two words together.
        return QStringLiteral("%1 thẻ thanh toán và %2 hồ sơ danh tính sẽ được nhập thành ghi chú, các trường được ghi "
                              "trong nội dung.")
            .arg(cards)
            .arg(identities);
    }
    QString newCategories(const QString &names) const override { return QStringLiteral("Danh mục mới: %1").arg(names); }
    QString exportWarning() const override
    {
        return QStringLiteral("Tệp xuất chứa mật khẩu của bạn ở dạng chưa mã hóa. Hãy xóa tệp sau khi nhập.");
    }
    QString nothingInExport() const override
    {
        return QStringLiteral("Tệp xuất không có thông tin đăng nhập nào để nhập.");
    }
    QString deleteExportTitle() const override { return QStringLiteral("Xóa tệp xuất?"); }
    QString deleteExportText(const QString &name) const override
    {
        // The second cut falls between the syllables "dữ" and "liệu", so its trailing space must
        // stay. The sentence about overwriting tells the user what the deletion does not do; if
        // the file were ever overwritten first, this text would be wrong in all four languages.
        return QStringLiteral(
                   "\"%1\" chứa mật khẩu của bạn ở dạng chưa mã hóa. Có thể xóa tệp ngay bây giờ. Tệp chỉ bị xóa, "
                   "không bị ghi đè trước: trên ổ SSD và hệ thống tệp copy-on-write, ghi đè không xóa chắc chắn dữ "
                   "liệu cũ. Hãy dọn cả thùng rác và mọi bản sao lưu có chứa bản sao của tệp.")
            .arg(name);
    }
    QString keepFile() const override { return QStringLiteral("Giữ lại"); }
    QString deleteFile() const override { return QStringLiteral("Xóa tệp"); }
    QString fileDeleted() const override { return QStringLiteral("Đã xóa tệp xuất"); }
    QString couldNotDelete(const QString &error) const override
    {
        // error is placed after the colon unchanged; being the only argument, it may contain
        // percent signs without losing any part.
        return QStringLiteral("Không thể xóa tệp xuất: %1").arg(error);
    }
};

} // namespace zevrin
