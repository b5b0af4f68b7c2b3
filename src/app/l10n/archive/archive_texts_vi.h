/*
 * Supplies the Vietnamese archive wording behind the ArchiveTexts interface. Nouns do not change
 * with the number, so the count texts need no branch for 1. Numbers, titles and errors are joined
 * in with +, apart from attachmentsCount, which fills a %1 template. As in the other languages the
 * object has no fields, and each call builds its text from the arguments alone.
 */
#pragma once

#include "l10n/archive/archive_texts.h"

namespace zevrin {

// Vietnamese.
class ArchiveTextsVi final : public ArchiveTexts
{
public:
    QString searchHint() const override { return QStringLiteral("Tìm theo tiêu đề, mô tả"); }
    // Says "clear the search", narrower than the English "Clear", because the bare verb Xóa
    // already serves as deleteAction. Using this text for a button that clears something else
    // would mislead Vietnamese users.
    QString clear() const override { return QStringLiteral("Xóa tìm kiếm"); }
    QString infoBox() const override
    {
        // The literals break in the middle of the phrase "định dạng", so the blank before the
        // break is part of it and must stay.
        return QStringLiteral("Lưu ảnh chụp màn hình đăng ký, hợp đồng và tài liệu. Tối đa 10MB mỗi tệp · chỉ 5 định "
                              "dạng: PDF / JPG / PNG / ZIP / RAR.");
    }
    QString filterAll() const override { return QStringLiteral("Tất cả"); }
    QString filterImages() const override { return QStringLiteral("Ảnh"); }
    QString filterDocuments() const override { return QStringLiteral("Tài liệu"); }
    QString filterArchives() const override { return QStringLiteral("Tệp nén"); }
    // The blank belongs to the second literal: 1 gives "1 kết quả" and 5 gives "5 kết quả", with
    // the noun unchanged.
    QString countResults(int count) const override { return QString::number(count) + QStringLiteral(" kết quả"); }
    // The number comes last here, the other way round from countResults, so the blank ends the
    // first literal: 12 gives "Tổng 12".
    QString countTotal(int count) const override { return QStringLiteral("Tổng ") + QString::number(count); }
    QString noItemsSaved() const override { return QStringLiteral("Chưa có mục nào được lưu"); }
    // The template keeps number and noun in one literal, which lets a translator see the whole
    // phrase: 3 gives "3 tệp đính kèm".
    QString attachmentsCount(int count) const override { return QStringLiteral("%1 tệp đính kèm").arg(count); }
    QString add() const override { return QStringLiteral("Thêm"); }
    QString addArchiveItem() const override { return QStringLiteral("Thêm mục lưu trữ"); }
    QString editArchiveItem() const override { return QStringLiteral("Sửa mục lưu trữ"); }
    QString deleteAction() const override { return QStringLiteral("Xóa"); }
    QString save() const override { return QStringLiteral("Lưu"); }
    QString back() const override { return QStringLiteral("Quay lại"); }
    QString description() const override { return QStringLiteral("Mô tả"); }
    QString category() const override { return QStringLiteral("Danh mục"); }
    // Just says "choose files", as Japanese and Korean do; only the English text mentions tapping.
    QString tapToChooseFiles() const override { return QStringLiteral("Chọn tệp"); }
    QString exportAction() const override { return QStringLiteral("Xuất"); }
    // A different verb from deleteAction, so removing and deleting stay distinct, as they do in
    // English.
    QString removeAction() const override { return QStringLiteral("Gỡ bỏ"); }
    QString enterTitle() const override { return QStringLiteral("Hãy nhập tiêu đề"); }
    QString deleteTitle() const override { return QStringLiteral("Xóa?"); }
    // The title is placed between straight quotes without any change, so a quote inside the title
    // shows up as a further quote mark.
    QString deleteQuestion(const QString &title) const override
    {
        return QStringLiteral("Xóa \"") + title + QStringLiteral("\"?");
    }
    QString changeFailed(const QString &error) const override { return QStringLiteral("Không thể thay đổi: ") + error; }
    // Says that the item changed after it was opened and was not saved, then asks the user to
    // reopen it; itemGoneMeanwhile leaves out that request, as a deleted item cannot be reopened.
    QString itemChangedMeanwhile() const override
    {
        return QStringLiteral(
            "Mục này đã được thay đổi ở nơi khác sau khi bạn mở nên chưa được lưu. Hãy mở lại để sửa.");
    }
    QString itemGoneMeanwhile() const override
    {
        return QStringLiteral("Mục này đã bị xóa ở nơi khác trong lúc đó nên không được lưu lại.");
    }
    QString fileSaved() const override { return QStringLiteral("Đã lưu tệp."); }
    QString couldNotExport() const override { return QStringLiteral("Không thể xuất tệp."); }
    QString couldntLoadImage() const override { return QStringLiteral("Không thể tải ảnh"); }
    QString fileRefused(const QString &fileName, const QString &reason) const override
    {
        return fileName + QStringLiteral(": ") + reason;
    }
    QString cantOpenType() const override
    {
        return QStringLiteral("Không thể mở loại tệp này từ Zevrin. Hãy xuất tệp rồi mở.");
    }
    QString couldNotOpen() const override { return QStringLiteral("Không thể mở tệp."); }
    QString cantPreview() const override { return QStringLiteral("Không thể xem trước tệp này."); }
    QString recognizeText() const override { return QStringLiteral("Nhận dạng chữ (OCR)"); }
    QString recognizingText() const override { return QStringLiteral("Đang nhận dạng chữ…"); }
    QString textRecognitionFailed() const override { return QStringLiteral("Nhận dạng chữ thất bại."); }
    // Says that no text was found in the image, so it suits recognition run on an image and would
    // read oddly for another kind of source.
    QString noTextRecognized() const override { return QStringLiteral("Không tìm thấy chữ nào trong ảnh."); }
    QString recognizedText() const override { return QStringLiteral("Chữ đã nhận dạng"); }
    QString addToDescription() const override { return QStringLiteral("Thêm vào mô tả"); }
    QString zoomIn() const override { return QStringLiteral("Phóng to"); }
    QString zoomOut() const override { return QStringLiteral("Thu nhỏ"); }
    QString fitToWindow() const override { return QStringLiteral("Vừa cửa sổ"); }
    QString noAttachmentsToExport() const override { return QStringLiteral("Không có tệp đính kèm nào để xuất"); }
    QString savedUnencrypted() const override { return QStringLiteral("Lưu ở dạng không mã hóa"); }
    QString exportWarning() const override
    {
        // Carries two instructions, where to keep the files and when to delete them; both have to
        // survive a rewording, as the files leave the app unencrypted.
        return QStringLiteral(
            "Tệp đã xuất là bản gốc không mã hóa. Hãy lưu ở nơi người khác không truy cập được và xóa khi dùng xong.");
    }
    // Verb, blank, number, as in English: 8 gives "Xuất 8".
    QString exportCount(int count) const override { return QStringLiteral("Xuất ") + QString::number(count); }
    QString exportPasswordMessage() const override
    {
        return QStringLiteral("Tệp đính kèm sẽ được giải mã và xuất ra. Hãy nhập mật khẩu chính.");
    }
    QString currentPasswordIncorrect() const override { return QStringLiteral("Mật khẩu hiện tại không đúng"); }
    QString exportAllAttachments() const override { return QStringLiteral("Xuất tất cả tệp đính kèm"); }
    QString cantAccessFolder() const override { return QStringLiteral("Không thể truy cập thư mục"); }
    // Called with the running count first: (3, 12) gives "Đang xuất… 3/12". The slash has no
    // blanks around it.
    QString exporting(int done, int total) const override
    {
        return QStringLiteral("Đang xuất… ") + QString::number(done) + QStringLiteral("/") + QString::number(total);
    }
    // The number stands inside the phrase, so both literals carry a blank on the side facing it: 4
    // gives "Đã xuất 4 tệp".
    QString exportedFiles(int count) const override
    {
        return QStringLiteral("Đã xuất ") + QString::number(count) + QStringLiteral(" tệp");
    }
    // Blanks around the middle dot belong to the literal between the numbers: (7, 2) gives "7 đã
    // xuất · 2 thất bại".
    QString exportedMixed(int exported, int failed) const override
    {
        return QString::number(exported) + QStringLiteral(" đã xuất · ") + QString::number(failed) +
               QStringLiteral(" thất bại");
    }
};

} // namespace zevrin
