#pragma once

#include "l10n/app_localizations.h"

namespace zevrin {

// Vietnamese.
class AppLocalizationsVi : public AppLocalizations
{
public:
    QString localeName() const override { return QStringLiteral("vi"); }

    QString appTitle() const override { return QStringLiteral("Zevrin"); }
    QString productName() const override { return QStringLiteral("Zevrin"); }
    QString cancel() const override { return QStringLiteral("Hủy"); }
    QString ok() const override { return QStringLiteral("Đồng ý"); }
    QString close() const override { return QStringLiteral("Đóng"); }
    QString language() const override { return QStringLiteral("Ngôn ngữ"); }
    QString systemDefault() const override { return QStringLiteral("Theo hệ thống"); }
    QString showPassword() const override { return QStringLiteral("Hiện mật khẩu"); }
    QString hidePassword() const override { return QStringLiteral("Ẩn mật khẩu"); }

    QString splashTagline() const override { return QStringLiteral("Những thứ bạn hay quên — gom về một chỗ."); }
    QString splashPrivacy() const override { return QStringLiteral("Dữ liệu của bạn chỉ nằm trên thiết bị này."); }

    QString navNotes() const override { return QStringLiteral("Ghi chú"); }
    QString navSchedule() const override { return QStringLiteral("Lịch"); }
    QString navArchive() const override { return QStringLiteral("Lưu trữ"); }
    QString navSettings() const override { return QStringLiteral("Cài đặt"); }
    QString guideNotes() const override
    {
        return QStringLiteral("Lưu ID trang web, cách đăng ký (Gmail, Facebook, Apple, Naver, Kakao, v.v.) "
                              "và gợi ý mật khẩu.");
    }
    QString guideSchedule() const override { return QStringLiteral("Lưu ngày sinh nhật, ngày kỷ niệm và hạn chót."); }
    QString guideArchive() const override
    {
        return QStringLiteral("Lưu ảnh chụp màn hình xác nhận đăng ký, hồ sơ đăng ký và nhiều thứ khác.");
    }
    QString newBadge() const override { return QStringLiteral("MỚI"); }
    QString lock() const override { return QStringLiteral("Khóa"); }
    QString localVault() const override { return QStringLiteral("Kho cục bộ"); }
    QString sectionInPreparation() const override { return QStringLiteral("Mục này đang được chuẩn bị."); }

    QString setupIntro() const override
    {
        return QStringLiteral("Lần đầu sử dụng? Hãy đặt mật khẩu bạn sẽ dùng và một gợi ý mật khẩu.");
    }
    QString unlockIntro() const override { return QStringLiteral("Mở khóa bằng mật khẩu chính."); }
    QString masterPassword() const override { return QStringLiteral("Mật khẩu chính"); }
    QString confirmPassword() const override { return QStringLiteral("Xác nhận mật khẩu"); }
    QString passwordHint() const override { return QStringLiteral("Gợi ý mật khẩu"); }
    QString hintPlaceholder() const override { return QStringLiteral("VD: wheremyhometownissuyuri"); }
    QString ruleMinLength() const override { return QStringLiteral("Ít nhất 8 ký tự"); }
    QString ruleMixedCase() const override { return QStringLiteral("Có chữ hoa và chữ thường"); }
    QString ruleDigit() const override { return QStringLiteral("Có chữ số"); }
    QString ruleSymbol() const override { return QStringLiteral("Có ký hiệu !@#$%^&*()"); }
    QString ruleHintLength() const override
    {
        return QStringLiteral("Tiếng Hàn từ 4 ký tự hoặc tiếng Anh từ 6 ký tự");
    }
    QString ruleHintLettersOnly() const override { return QStringLiteral("Không có chữ số hay ký hiệu"); }
    QString passwordsDontMatch() const override { return QStringLiteral("Mật khẩu không khớp."); }
    QString getStarted() const override { return QStringLiteral("Bắt đầu"); }
    QString restoreFromBackup() const override { return QStringLiteral("Khôi phục từ bản sao lưu"); }
    QString setupWarning() const override
    {
        return QStringLiteral("⚠️ Không thể khôi phục mật khẩu chính. Nếu quên, bạn chỉ còn gợi ý để nhớ lại.");
    }
    QString nonLatinWarning() const override
    {
        return QStringLiteral("Mật khẩu dùng ký tự Latinh. Hãy kiểm tra ngôn ngữ nhập của bàn phím.");
    }
    QString unlock() const override { return QStringLiteral("Mở khóa"); }
    QString retryIn(int seconds) const override { return QStringLiteral("Thử lại sau %1 giây").arg(seconds); }
    QString unlockWithBiometrics() const override { return QStringLiteral("Mở khóa bằng sinh trắc học"); }
    QString showHint() const override { return QStringLiteral("Xem gợi ý"); }
    QString noHintSaved() const override { return QStringLiteral("Chưa lưu gợi ý nào."); }
    QString stillCantRemember() const override { return QStringLiteral("Vẫn chưa nhớ ra?"); }
    QString resetAppLink() const override { return QStringLiteral("Đặt lại ứng dụng và bắt đầu lại"); }
    QString incorrectPassword() const override { return QStringLiteral("Mật khẩu không đúng."); }
    QString biometricReason() const override { return QStringLiteral("Mở khóa Zevrin"); }
    QString resetTitle() const override { return QStringLiteral("Đặt lại ứng dụng?"); }
    QString resetWarning() const override
    {
        return QStringLiteral("Tất cả ghi chú, tệp, quy tắc và cài đặt sẽ bị xóa vĩnh viễn và không thể khôi phục.");
    }
    QString resetCloudNote() const override
    {
        return QStringLiteral("Nếu đang bật tự động sao lưu lên đám mây, bản sao lưu đã mã hóa trên đám mây vẫn "
                              "được giữ lại.");
    }
    QString resetTypePrompt(const QString &word) const override
    {
        return QStringLiteral("Để tiếp tục, hãy nhập \"%1\" vào ô bên dưới.").arg(word);
    }
    QString resetConfirmWord() const override { return QStringLiteral("XÓA"); }
    QString permanentlyDelete() const override { return QStringLiteral("Xóa vĩnh viễn"); }
    QString resetComplete() const override { return QStringLiteral("Đã đặt lại. Hãy bắt đầu lại từ đầu."); }
    QString enterMasterPasswordTitle() const override { return QStringLiteral("Nhập mật khẩu chính"); }
    QString enterBackupPasswordMessage() const override
    {
        return QStringLiteral("Nhập mật khẩu chính của bản sao lưu bạn đã giữ.");
    }
    QString wrongBackupPassword() const override { return QStringLiteral("Sai mật khẩu sao lưu"); }
    QString couldntReadFile() const override { return QStringLiteral("Không đọc được tệp"); }
    QString restoreFailed(const QString &error) const override
    {
        return QStringLiteral("Khôi phục thất bại: ") + error;
    }
    QString restoreUnavailable() const override { return QStringLiteral("phiên bản này chưa hỗ trợ"); }

    QString password() const override { return QStringLiteral("Mật khẩu"); }
    QString enterAtLeastChars(int count) const override { return QStringLiteral("Nhập ít nhất %1 ký tự").arg(count); }

    QString importedMemos(int count) const override { return QStringLiteral("Đã nhập %1 ghi chú").arg(count); }
    QString afterMinutes(int minutes) const override { return QStringLiteral("Sau %1 phút").arg(minutes); }
    QString exceedsLimitMb(int megabytes) const override
    {
        return QStringLiteral("Vượt quá giới hạn %1MB").arg(megabytes);
    }
    QString hintErrorEmpty() const override { return QStringLiteral("Vui lòng nhập gợi ý mật khẩu."); }
    QString hintErrorInvalidChars() const override
    {
        return QStringLiteral("Gợi ý không được chứa chữ số hoặc ký hiệu (chỉ chữ cái).");
    }
    QString hintErrorTooShortKo() const override { return QStringLiteral("Gợi ý cần có ít nhất 4 ký tự."); }
    QString hintErrorTooShortEn() const override { return QStringLiteral("Gợi ý cần có ít nhất 6 ký tự."); }
    QString imagesMustBeJpgOrPng() const override { return QStringLiteral("Ảnh phải là jpg hoặc png"); }
    QString unsupportedFileFormat() const override
    {
        return QStringLiteral("Định dạng không được hỗ trợ (chỉ pdf, jpg, png, zip, rar)");
    }
    QString eventBirthday() const override { return QStringLiteral("Sinh nhật"); }
    QString eventAnniversary() const override { return QStringLiteral("Ngày kỷ niệm"); }
    QString eventDueDate() const override { return QStringLiteral("Hạn chót"); }
    QString fieldTitle() const override { return QStringLiteral("Tiêu đề"); }
    QString fieldSite() const override { return QStringLiteral("Trang web"); }
    QString fieldLoginId() const override { return QStringLiteral("ID đăng nhập"); }
    QString fieldNote() const override { return QStringLiteral("Ghi chú"); }
    QString fieldAttachments() const override { return QStringLiteral("Tệp đính kèm"); }
    QString fieldImages() const override { return QStringLiteral("Hình ảnh"); }
    QString fieldDate() const override { return QStringLiteral("Ngày"); }
};

} // namespace zevrin
