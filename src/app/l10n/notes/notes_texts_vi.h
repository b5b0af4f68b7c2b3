/*
 * Supplies the Vietnamese wording behind the NotesTexts interface: search and list captions, the
 * note editor with its attachments and events, the password rule page and the dialogs around them.
 * Each method returns a QString made from a literal in its own body, and those with parameters put
 * the values in place of numbered markers such as %1. The class holds no fields, so calls depend
 * on no order and on no earlier call. Some texts quote another text or name a key, and those have
 * to be changed together with what they mention.
 */
#pragma once

#include "l10n/notes/notes_texts.h"

namespace zevrin {

// Vietnamese.
class NotesTextsVi final : public NotesTexts
{
public:
    // QStringLiteral builds the UTF-16 data at compile time, so the compiler must read this source
    // as UTF-8 or the accented letters come out wrong.
    QString searchHint() const override { return QStringLiteral("Tìm theo tiêu đề, nội dung"); }
    // Names the search in full, because the bare verb "Xóa" is what delete_() shows for deleting.
    QString clear() const override { return QStringLiteral("Xóa tìm kiếm"); }
    // Vietnamese nouns do not change with number, so one pattern serves every count: 1 gives "1
    // kết quả" and 5 gives "5 kết quả".
    QString resultsCount(int count) const override { return QStringLiteral("%1 kết quả").arg(count); }
    QString totalCount(int count) const override { return QStringLiteral("Tổng %1").arg(count); }
    QString noResults() const override { return QStringLiteral("Không có kết quả"); }
    QString noItemsSaved() const override { return QStringLiteral("Chưa có mục nào được lưu"); }
    QString memoListName() const override { return QStringLiteral("Danh sách ghi chú"); }
    QString memoListDescription() const override
    {
        // Enter and Ctrl+C are plain words in the text, so a changed key binding needs a matching
        // change here.
        return QStringLiteral("Nhấn Enter để mở ghi chú đã chọn, Ctrl+C để sao chép mật khẩu");
    }
    QString notesPlaceholder() const override { return QStringLiteral("Ghi chú"); }
    QString all() const override { return QStringLiteral("Tất cả"); }
    QString uncategorized() const override { return QStringLiteral("Chưa phân loại"); }
    QString manageCategories() const override { return QStringLiteral("Quản lý danh mục"); }
    QString sort() const override { return QStringLiteral("Sắp xếp"); }
    QString newestFirst() const override { return QStringLiteral("Mới nhất trước"); }
    QString oldestFirst() const override { return QStringLiteral("Cũ nhất trước"); }
    QString titleAZ() const override { return QStringLiteral("Tiêu đề A–Z"); }
    QString titleZA() const override { return QStringLiteral("Tiêu đề Z–A"); }
    QString listView() const override { return QStringLiteral("Dạng danh sách"); }
    QString gridView() const override { return QStringLiteral("Dạng lưới"); }
    QString categoryFilterName() const override { return QStringLiteral("Lọc theo danh mục"); }
    QString tagFilterName() const override { return QStringLiteral("Lọc theo thẻ"); }
    QString removeTagFilter() const override { return QStringLiteral("Bỏ lọc theo thẻ"); }
    QString categoryDeleteNote() const override
    {
        // Quotes the wording of uncategorized(). If that label changes, change it here too, or the
        // note points to a category name the user cannot find.
        return QStringLiteral("Khi xóa một danh mục, các mục trong đó sẽ chuyển sang Chưa phân loại.");
    }
    QString edit() const override { return QStringLiteral("Sửa"); }
    // The trailing underscore is needed because delete is a C++ keyword.
    QString delete_() const override { return QStringLiteral("Xóa"); }
    QString editCategoryNamed(const QString &name) const override
    {
        // The name is put in as it is and not scanned again, so a category called "50%1" keeps its
        // marker characters.
        return QStringLiteral("Sửa danh mục \"%1\"").arg(name);
    }
    QString deleteCategoryNamed(const QString &name) const override
    {
        return QStringLiteral("Xóa danh mục \"%1\"").arg(name);
    }
    QString newCategoryName() const override { return QStringLiteral("Tên danh mục mới"); }
    QString add() const override { return QStringLiteral("Thêm"); }
    QString nameInUse() const override { return QStringLiteral("Tên này đã được sử dụng"); }
    QString save() const override { return QStringLiteral("Lưu"); }
    // The plus is the full-width character, not the ASCII one, and the ellipsis is a single
    // character; code that compares this text must use the same ones.
    QString newCategoryItem() const override { return QStringLiteral("＋ Danh mục mới…"); }
    QString addMemo() const override { return QStringLiteral("Thêm ghi chú"); }
    QString editMemo() const override { return QStringLiteral("Sửa ghi chú"); }
    QString titleLabel() const override { return QStringLiteral("Tiêu đề"); }
    QString titleHint() const override { return QStringLiteral("VD: Ngân hàng trực tuyến MyBank"); }
    QString contentLabel() const override { return QStringLiteral("Nội dung"); }
    QString contentHint() const override { return QStringLiteral("Ghi tùy ý: tên đăng nhập, lưu ý, v.v."); }
    QString enterPassword() const override { return QStringLiteral("Nhập mật khẩu"); }
    QString suggest() const override { return QStringLiteral("Đề xuất"); }
    QString copy() const override { return QStringLiteral("Sao chép"); }
    QString editPassword() const override { return QStringLiteral("Sửa mật khẩu"); }
    QString copyPassword() const override { return QStringLiteral("Sao chép mật khẩu"); }
    QString newPassword() const override { return QStringLiteral("Mật khẩu mới"); }
    QString saveChange() const override { return QStringLiteral("Lưu thay đổi"); }
    QString categoryLabel() const override { return QStringLiteral("Danh mục"); }
    QString site() const override { return QStringLiteral("Trang web"); }
    QString photo() const override { return QStringLiteral("Ảnh"); }
    QString event() const override { return QStringLiteral("Sự kiện"); }
    QString file() const override { return QStringLiteral("Tệp"); }
    QString back() const override { return QStringLiteral("Quay lại"); }
    QString deleteTitle() const override { return QStringLiteral("Xóa?"); }
    QString deleteQuestion(const QString &title) const override { return QStringLiteral("Xóa \"%1\"?").arg(title); }
    QString titleContentRequired() const override { return QStringLiteral("Cần nhập tiêu đề và nội dung"); }
    QString copiedClears(int seconds) const override
    {
        // The caller passes the delay in seconds; 30 gives "... sau 30 giây", with no plural form
        // needed for 1.
        return QStringLiteral("Đã sao chép · sẽ xóa khỏi bộ nhớ tạm sau %1 giây").arg(seconds);
    }
    QString siteHint() const override { return QStringLiteral("VD: https://www.example.com"); }
    QString openSite() const override { return QStringLiteral("Mở trang web"); }
    QString couldntOpenSite() const override { return QStringLiteral("Không thể mở trang web."); }
    // The formats and the 10MB are fixed words that follow no constant, so a different limit means
    // editing this line and fileRemark().
    QString photoRemark() const override { return QStringLiteral("jpg, png · tối đa 10MB"); }
    QString addPhoto() const override { return QStringLiteral("Thêm ảnh"); }
    QString chooseFromGallery() const override { return QStringLiteral("Chọn từ thư viện"); }
    QString takePhoto() const override { return QStringLiteral("Chụp ảnh"); }
    QString couldntLoadImage() const override { return QStringLiteral("Không thể tải ảnh"); }
    QString removeAttachment() const override { return QStringLiteral("Gỡ bỏ"); }
    QString removeAttachmentNamed(const QString &name) const override
    {
        return QStringLiteral("Gỡ bỏ \"%1\"").arg(name);
    }
    QString eventType() const override { return QStringLiteral("Loại sự kiện"); }
    QString anniversaryYearly() const override { return QStringLiteral("Ngày kỷ niệm (hằng năm)"); }
    QString selectDate() const override { return QStringLiteral("Chọn ngày"); }
    QString oneTime() const override { return QStringLiteral("Một lần"); }
    QString repeatsYearly() const override { return QStringLiteral("Lặp lại hằng năm"); }
    QString solar() const override { return QStringLiteral("Dương lịch"); }
    QString lunar() const override { return QStringLiteral("Âm lịch"); }
    QString alarmsMultiple() const override { return QStringLiteral("Lời nhắc (có thể chọn nhiều)"); }
    QString oneMonthBefore() const override { return QStringLiteral("Trước 1 tháng"); }
    QString oneWeekBefore() const override { return QStringLiteral("Trước 1 tuần"); }
    QString oneDayBefore() const override { return QStringLiteral("Trước 1 ngày"); }
    QString fileRemark() const override { return QStringLiteral("tối đa 10MB mỗi tệp"); }
    // The 5 counts PDF, JPG, PNG, ZIP and RAR one by one, although the slashes make them look like
    // three. Adding a format changes both the number and the list.
    QString fiveFormats() const override { return QStringLiteral("5 định dạng: PDF, JPG/PNG, ZIP/RAR"); }
    QString tapToChooseFiles() const override { return QStringLiteral("Nhấn để chọn tệp"); }
    // Underscore again for a keyword: export is reserved in C++.
    QString export_() const override { return QStringLiteral("Xuất"); }
    QString fileSaved() const override { return QStringLiteral("Đã lưu tệp."); }
    QString couldNotExport() const override { return QStringLiteral("Không thể xuất tệp."); }
    QString fileProblem(const QString &name, const QString &reason) const override
    {
        // The two-argument arg() fills both markers in one pass. With chained calls a file named
        // "a%2.pdf" would bring in a second %2, and the reason would be written into the file name
        // as well.
        return QStringLiteral("%1: %2").arg(name, reason);
    }
    QString created() const override { return QStringLiteral("Ngày tạo"); }
    QString lastModified() const override { return QStringLiteral("Sửa lần cuối"); }
    QString viewEditHistory() const override { return QStringLiteral("Xem lịch sử chỉnh sửa"); }
    QString updateHistory() const override { return QStringLiteral("Lịch sử chỉnh sửa"); }
    QString previousPassword() const override { return QStringLiteral("Mật khẩu trước đây"); }
    QString view() const override { return QStringLiteral("Xem"); }
    QString viewPreviousPassword() const override { return QStringLiteral("Xem mật khẩu trước đây"); }
    QString copyPreviousPassword() const override { return QStringLiteral("Sao chép mật khẩu trước đây"); }
    QString suggestedPassword() const override { return QStringLiteral("Mật khẩu đề xuất"); }
    QString ruleBasedSite(const QString &site, int year, int month) const override
    {
        // Each arg() call replaces the lowest-numbered marker left, so the order must stay site,
        // year, month. The month is formatted on its own first, to width 2 in base 10 with '0' as
        // fill: 3 becomes "03" and 12 stays "12". For "facebook", 2031 and 3 the text ends in
        // "trang: facebook · 2031-03".
        return QStringLiteral("Theo quy tắc · trang: %1 · %2-%3")
            .arg(site)
            .arg(year)
            .arg(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    }
    QString adjustedSlightly() const override { return QStringLiteral("Đã điều chỉnh nhẹ để đáp ứng quy định ký tự"); }
    QString apply() const override { return QStringLiteral("Áp dụng"); }
    QString enterBaseWord() const override { return QStringLiteral("Nhập từ gốc"); }
    QString baseWordHint() const override { return QStringLiteral("Từ gốc bạn hay dùng"); }
    QString defineRuleFirst() const override { return QStringLiteral("Hãy tạo quy tắc mật khẩu trước"); }
    QString ruleInfo() const override
    {
        // The two adjacent literals join into one string at compile time. The space after the dash
        // at the end of the first part keeps the words apart.
        return QStringLiteral("Chỉ dùng để đề xuất mật khẩu và được lưu mã hóa trên thiết bị này. Zevrin chỉ đề xuất — "
                              "bạn quyết định lưu gì.");
    }
    QString createRule() const override { return QStringLiteral("Tạo quy tắc"); }
    QString changeFailed(const QString &error) const override
    {
        // The error text goes in through the marker here, whereas changeFailed() of ScheduleTexts
        // takes no argument.
        return QStringLiteral("Thay đổi thất bại: %1").arg(error);
    }
    QString memoGoneMeanwhile() const override
    {
        return QStringLiteral("Ghi chú này đã bị xóa ở nơi khác nên không được lưu lại.");
    }
    QString memoChangedTitle() const override { return QStringLiteral("Đã thay đổi ở nơi khác"); }
    QString memoChangedQuestion() const override
    {
        // The question uses the verb "Ghi đè", which is also the whole label of overwrite(); keep
        // them alike so that the answer matches the question.
        return QStringLiteral("Ghi chú đã bị thay đổi ở nơi khác sau khi bạn mở. Ghi đè bằng phiên bản của bạn?");
    }
    QString overwrite() const override { return QStringLiteral("Ghi đè"); }
    QString discardDraftTitle() const override { return QStringLiteral("Bỏ các thay đổi?"); }
    // Goes with discardDraftTitle(); keepEditing() and discardDraft() word the two ways out,
    // staying in the editor or dropping the changes.
    QString discardDraftQuestion() const override { return QStringLiteral("Ghi chú này có thay đổi chưa được lưu."); }
    QString keepEditing() const override { return QStringLiteral("Tiếp tục sửa"); }
    QString discardDraft() const override { return QStringLiteral("Bỏ thay đổi"); }
    QString verifyToViewPassword() const override { return QStringLiteral("Xác minh danh tính để dùng mật khẩu này"); }
    QString passwordNotVerified() const override
    {
        // Tells the user two things: the check failed, and the password is still hidden.
        return QStringLiteral("Xác minh không thành công; mật khẩu vẫn được ẩn.");
    }
    QString couldNotOpenFile() const override { return QStringLiteral("Không thể mở tệp."); }
    QString fileSize(const QString &amount, const QString &unit) const override
    {
        // No space between the markers, so "3.4" and "MB" give "3.4MB", the same style as "10MB"
        // in the size hints.
        return QStringLiteral("%1%2").arg(amount, unit);
    }
    QString passwordRule() const override { return QStringLiteral("Quy tắc mật khẩu"); }
    QString baseWord() const override { return QStringLiteral("Từ gốc"); }
    // The brackets explain the consequence: a base word that is not stored has to be typed when a
    // password is created, which is what enterBaseWord() asks for.
    QString dontStore() const override { return QStringLiteral("Không lưu trên thiết bị này (nhập khi tạo)"); }
    QString uppercasePosition() const override { return QStringLiteral("Vị trí chữ hoa"); }
    QString uppercasePositionChoice(const QString &choice) const override
    {
        // Repeats the wording of uppercasePosition() and adds the choice: with caseFront() it
        // reads "Vị trí chữ hoa: Đầu".
        return QStringLiteral("Vị trí chữ hoa: %1").arg(choice);
    }
    QString caseNone() const override { return QStringLiteral("Không"); }
    QString caseFront() const override { return QStringLiteral("Đầu"); }
    QString caseMiddle() const override { return QStringLiteral("Giữa"); }
    QString caseEnd() const override { return QStringLiteral("Cuối"); }
    QString compositionOrder() const override { return QStringLiteral("Thứ tự ghép (kéo để sắp xếp)"); }
    // Same words as baseWord(), since the segment stands for that base word; change both together.
    QString segmentBase() const override { return QStringLiteral("Từ gốc"); }
    QString segmentDigits() const override { return QStringLiteral("Chữ số"); }
    QString segmentSymbol() const override { return QStringLiteral("Ký tự đặc biệt"); }
    QString segmentSite() const override { return QStringLiteral("Thẻ trang web"); }
    QString digitsYYYY() const override { return QStringLiteral("Năm (YYYY)"); }
    QString digitsYY() const override { return QStringLiteral("Năm (YY)"); }
    QString digitsMM() const override { return QStringLiteral("Tháng (MM)"); }
    // Month comes before year here, each with two digits: March 2031 would be 0331.
    QString digitsMMYY() const override { return QStringLiteral("Tháng+Năm (MMYY)"); }
    QString digitsFixed() const override { return QStringLiteral("Số cố định"); }
    // The singular and plural forms return the same text, as Vietnamese has no plural ending. Both
    // overrides stay because the interface tells them apart; edit them as a pair.
    QString firstLetters(int count) const override { return QStringLiteral("%1 chữ cái đầu").arg(count); }
    QString firstLettersPlural(int count) const override { return QStringLiteral("%1 chữ cái đầu").arg(count); }
    QString lowercase() const override { return QStringLiteral("chữ thường"); }
    // Written in capitals, as lowercase() is in small letters, so each label shows its own effect.
    QString uppercase() const override { return QStringLiteral("CHỮ HOA"); }
    QString preview() const override { return QStringLiteral("Xem trước"); }
    // Ends in a comma and a space, which makes it a lead-in for text placed after it. Without them
    // the two would run together.
    QString previewSample() const override { return QStringLiteral("VD: facebook, "); }
    QString ruleSaved() const override { return QStringLiteral("Đã lưu quy tắc"); }
    QString dragToReorder() const override { return QStringLiteral("Kéo để sắp xếp"); }
    QString moveUp() const override { return QStringLiteral("Di chuyển lên"); }
    QString moveDown() const override { return QStringLiteral("Di chuyển xuống"); }
    QString ruleSegmentsDescription() const override
    {
        // "Lên/Xuống" are the Up and Down arrow keys; the shortcut is spelled out here and does
        // not follow the actual binding.
        return QStringLiteral("Nhấn Alt+Lên/Xuống để di chuyển mục đã chọn");
    }
    QString newCategoryTitle() const override { return QStringLiteral("Danh mục mới"); }
};

} // namespace zevrin
