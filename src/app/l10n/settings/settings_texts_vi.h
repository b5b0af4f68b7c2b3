/*
 * Supplies the Vietnamese wording for the settings pages through the same SettingsTexts interface
 * as the Korean class. No state is kept and no method calls another, so a text can be requested at
 * any time and gives the same result for the same arguments. Variable parts arrive as finished
 * strings or plain integers and are either appended with + or placed with arg(), which lets a
 * sentence put them where Vietnamese word order wants them. Facts such as the port, the password
 * length and the number of backups kept are typed into the sentences, so they have to change
 * together with the behaviour they describe and with the other language.
 */
#pragma once

#include "l10n/settings/settings_texts.h"

namespace zevrin {

// There are no fields, and the methods shown are const overrides that build their result by value.
// A caller therefore owns the QString it receives and may keep it after this object is gone.
class SettingsTextsVi : public SettingsTexts
{
public:
    QString settingsTitle() const override { return QStringLiteral("Cài đặt"); }
    QString sectionGeneral() const override { return QStringLiteral("Chung"); }
    QString dontShowGuides() const override { return QStringLiteral("Không hiện hướng dẫn"); }
    QString lunarDates() const override { return QStringLiteral("Hiện âm lịch trên lịch"); }
    // Lowercase lịch is the calendar, while the capitalised Lịch after mục names a section of the
    // app. The capital is what keeps the two apart in this sentence.
    QString lunarDatesSubtitle() const override { return QStringLiteral("Hiện ngày âm lịch trên lịch của mục Lịch"); }
    QString sectionSecurity() const override { return QStringLiteral("Bảo mật"); }
    QString biometricUnlock() const override { return QStringLiteral("Mở khóa bằng sinh trắc học"); }
    // This text and biometricUnsupported() make opposite claims about the device. Nothing here
    // checks the hardware, so the caller has to test for support before picking one.
    QString biometricAvailable() const override
    {
        return QStringLiteral("Mở khóa nhanh bằng sinh trắc học của thiết bị");
    }
    QString biometricUnsupported() const override { return QStringLiteral("Thiết bị này không hỗ trợ sinh trắc học"); }
    QString registerBiometrics() const override { return QStringLiteral("Đăng ký sinh trắc học"); }
    QString biometricFailed() const override { return QStringLiteral("Không thể đăng ký sinh trắc học"); }
    QString changeMasterPassword() const override { return QStringLiteral("Đổi mật khẩu chính"); }
    QString currentMasterPassword() const override { return QStringLiteral("Mật khẩu chính hiện tại"); }
    QString currentPasswordMessage() const override { return QStringLiteral("Hãy nhập mật khẩu hiện tại để đổi."); }
    QString newMasterPassword() const override { return QStringLiteral("Mật khẩu chính mới"); }
    // "từ 8 ký tự" means 8 or more, so a password of exactly 8 characters meets the stated length.
    // Keep the inclusive wording in step with the actual check.
    QString newPasswordMessage() const override { return QStringLiteral("Hãy nhập mật khẩu mới (từ 8 ký tự)."); }
    QString masterPasswordChanged() const override { return QStringLiteral("Đã đổi mật khẩu chính"); }
    QString currentPasswordIncorrect() const override { return QStringLiteral("Mật khẩu hiện tại không đúng"); }
    // The error is added unchanged and untranslated after the colon, so its language and
    // punctuation are whatever the caller passes.
    QString changeFailed(const QString &error) const override { return QStringLiteral("Thay đổi thất bại: ") + error; }
    // The master password change has succeeded when this is shown, so the wording must not suggest
    // that the old one still works. The final space inside the literal separates the advice from
    // the error, which then reads as a sentence of its own.
    QString changedButAutoBackupNot(const QString &error) const override
    {
        return QStringLiteral("Đã đổi mật khẩu chính nhưng không thể cập nhật mật khẩu sao lưu tự động. Hãy tắt rồi "
                              "bật lại sao lưu tự động. ") +
               error;
    }
    QString editHint() const override { return QStringLiteral("Sửa gợi ý mật khẩu"); }
    QString save() const override { return QStringLiteral("Lưu"); }
    QString hintSaved() const override { return QStringLiteral("Đã lưu gợi ý mật khẩu"); }
    QString passwordRule() const override { return QStringLiteral("Quy tắc mật khẩu"); }
    QString passwordRuleSubtitle() const override
    {
        return QStringLiteral("Đặt quy tắc riêng để nhận mật khẩu đề xuất");
    }
    QString twoFactor() const override { return QStringLiteral("Xác thực hai lớp"); }
    QString twoFactorSubtitle() const override { return QStringLiteral("Cần khi xem mật khẩu ở dạng văn bản thường"); }
    QString autoLock() const override { return QStringLiteral("Tự động khóa"); }
    QString immediately() const override { return QStringLiteral("Ngay lập tức"); }
    QString off() const override { return QStringLiteral("Tắt"); }
    QString sectionBackup() const override { return QStringLiteral("Sao lưu và khôi phục"); }
    QString exportBackup() const override { return QStringLiteral("Xuất bản sao lưu đã mã hóa"); }
    QString exportBackupSubtitle() const override
    {
        return QStringLiteral("Tạo tệp .zevrin để lưu lên iCloud, Google Drive, v.v.");
    }
    QString setBackupPassword() const override { return QStringLiteral("Đặt mật khẩu sao lưu"); }
    // Warns that the password is needed again at restore time, because the file is encrypted with
    // it. The closing bracket says it may differ from the master password, which is true of manual
    // exports but not of the automatic backups described below.
    QString backupPasswordMessage() const override
    {
        return QStringLiteral("Mật khẩu này dùng để mã hóa tệp sao lưu. Bạn sẽ cần nó khi khôi phục, vì vậy hãy giữ "
                              "cẩn thận. (Có thể khác mật khẩu chính.)");
    }
    QString backupSaved() const override { return QStringLiteral("Đã lưu bản sao lưu."); }
    QString backupFailed(const QString &error) const override { return QStringLiteral("Sao lưu thất bại: ") + error; }
    QString backupShareText() const override { return QStringLiteral("Bản sao lưu mã hóa Zevrin"); }
    QString restoreSubtitle() const override
    {
        return QStringLiteral("Tải tệp .zevrin từ thiết bị khác (thay thế dữ liệu hiện tại)");
    }
    QString restoreConfirm() const override
    {
        return QStringLiteral(
            "Khôi phục sẽ thay toàn bộ dữ liệu hiện tại trên thiết bị này bằng bản sao lưu. Tiếp tục?");
    }
    QString continueLabel() const override { return QStringLiteral("Tiếp tục"); }
    QString restoreAuthTitle() const override { return QStringLiteral("Xác thực khôi phục"); }
    // Refers to the password chosen when the backup was created. For a file written by automatic
    // backup that is the master password of that time, which may no longer be the current one.
    QString restoreAuthMessage() const override
    {
        return QStringLiteral("Hãy nhập mật khẩu sao lưu bạn đã dùng khi tạo bản sao lưu.");
    }
    QString restoreComplete() const override { return QStringLiteral("Đã khôi phục xong"); }
    QString autoBackup() const override { return QStringLiteral("Sao lưu tự động (mỗi ngày một lần)"); }
    QString autoBackupSubtitle() const override
    {
        return QStringLiteral("Lưu vào thiết bị này mỗi ngày một lần khi bạn mở khóa");
    }
    // Explains why the master password is requested when automatic backup is set up: the files are
    // encrypted with it. This is also why a later password change has to reach automatic backup,
    // the case handled by changedButAutoBackupNot().
    QString autoBackupPasswordMessage() const override
    {
        return QStringLiteral("Bản sao lưu tự động được mã hóa bằng mật khẩu chính. Hãy nhập để xác nhận.");
    }
    QString autoBackupFolder() const override { return QStringLiteral("Thư mục sao lưu tự động"); }
    QString folderInaccessible() const override { return QStringLiteral("Không thể truy cập thư mục — hãy chọn lại"); }
    QString chooseAFolder() const override { return QStringLiteral("Hãy chọn một thư mục"); }
    QString chooseFolder() const override { return QStringLiteral("Chọn thư mục"); }
    QString backUpNow() const override { return QStringLiteral("Sao lưu ngay"); }
    // Expects display-ready text. No date is parsed or formatted here, and an empty value leaves
    // only the label with its colon.
    QString lastAutoBackup(const QString &value) const override
    {
        return QStringLiteral("Lần sao lưu tự động gần nhất: ") + value;
    }
    QString notRunYet() const override { return QStringLiteral("Chưa chạy lần nào"); }
    // Says that the 15 latest backups stay and older ones are removed, so when a sixteenth is
    // written the oldest goes. The number is plain text and does not follow a changed limit by
    // itself.
    QString keepsRecent() const override { return QStringLiteral("Giữ 15 bản sao lưu gần nhất và xóa các bản cũ hơn"); }
    QString statusBackingUp() const override { return QStringLiteral("Đang sao lưu"); }
    QString statusDone() const override { return QStringLiteral("Hoàn tất"); }
    QString statusFailed() const override { return QStringLiteral("Thất bại"); }
    QString backupPasswordRequired() const override { return QStringLiteral("Cần mật khẩu sao lưu"); }
    QString exportAttachments() const override { return QStringLiteral("Xuất tất cả tệp đính kèm"); }
    QString exportAttachmentsSubtitle() const override
    {
        return QStringLiteral("Lưu mọi tệp đính kèm vào một thư mục ở dạng tệp gốc");
    }
    QString csvImport() const override { return QStringLiteral("Nhập hàng loạt ghi chú (CSV)"); }
    QString csvImportSubtitle() const override { return QStringLiteral("Thêm các ghi chú từ tệp CSV cùng một lúc"); }
    QString downloadSample() const override { return QStringLiteral("Tải tệp mẫu"); }
    QString couldNotReadCsv() const override { return QStringLiteral("Không thể đọc tệp CSV"); }
    QString noValidRows() const override { return QStringLiteral("Không có dòng hợp lệ nào để nhập"); }
    // The marker numbers, not their positions, decide which value goes where, so the phrases may
    // be reordered as long as %1 stays the total, %2 the valid rows and %3 the errors. For 40, 37
    // and 3 the text is "40 dòng · 37 hợp lệ · 3 lỗi".
    QString csvCounts(int rows, int valid, int errors) const override
    {
        return QStringLiteral("%1 dòng · %2 hợp lệ · %3 lỗi").arg(rows).arg(valid).arg(errors);
    }
    QString errorsHeading() const override { return QStringLiteral("Lỗi"); }
    QString plaintextWarning() const override
    {
        return QStringLiteral("Tệp CSV có thể chứa mật khẩu chưa mã hóa. Hãy xóa an toàn tệp gốc sau khi nhập.");
    }
    // Vietnamese nouns do not change with number, so one form serves every count: 1 gives "Nhập 1
    // ghi chú" and 25 gives "Nhập 25 ghi chú".
    QString importCount(int count) const override { return QStringLiteral("Nhập %1 ghi chú").arg(count); }
    QString cp949Warning(int count) const override
    {
        return QStringLiteral(
                   "Tệp này không phải UTF-8 nên đã được đọc theo tiếng Hàn (CP949); %1 ký tự không đọc được và hiện "
                   "thành �. Hãy kiểm tra các ghi chú, hoặc lưu tệp dưới dạng UTF-8 rồi nhập lại.")
            .arg(count);
    }
    // "Dòng 2" counts rows from 1 and depends on the layout of the sample file. If the first row
    // to fill in moves, this hint moves with it.
    QString sampleSaved() const override { return QStringLiteral("Đã lưu tệp mẫu (điền từ dòng 2)"); }
    QString couldNotExport() const override { return QStringLiteral("Không thể xuất tệp."); }
    QString resetErase() const override { return QStringLiteral("Đặt lại / xóa ứng dụng"); }
    QString resetEraseSubtitle() const override { return QStringLiteral("Giữ dữ liệu rồi xóa, hoặc xóa tất cả"); }
    QString howToErase() const override { return QStringLiteral("Bạn muốn xóa theo cách nào?"); }
    QString keepDataErase() const override { return QStringLiteral("Giữ dữ liệu rồi xóa"); }
    QString keepDataEraseSubtitle() const override
    {
        return QStringLiteral("Lưu bản sao lưu trước; sau khi cài lại, khôi phục bằng mật khẩu chính");
    }
    QString eraseEverything() const override { return QStringLiteral("Xóa tất cả"); }
    QString eraseEverythingSubtitle() const override
    {
        return QStringLiteral("Xóa vĩnh viễn toàn bộ dữ liệu và khóa mã hóa (không thể hoàn tác)");
    }
    QString eraseEverythingConfirm() const override
    {
        return QStringLiteral("Xóa vĩnh viễn TOÀN BỘ dữ liệu? Không thể hoàn tác.");
    }
    QString keptBackupMessage() const override
    {
        return QStringLiteral("Bản sao lưu được giữ lại sẽ được mã hóa bằng mật khẩu chính.");
    }
    // Says the backup is already saved and the reset is under way, so it belongs after a
    // successful save and never before one.
    QString backupSavedResetting() const override
    {
        return QStringLiteral("Đã lưu bản sao lưu. Đang đặt lại ứng dụng.");
    }
    // Explains that a backup placed inside the app's data folder would be erased by the same reset
    // it is meant to outlive. The last sentence says nothing has been deleted yet, so the location
    // has to be checked before any removal.
    QString destinationErased() const override
    {
        return QStringLiteral("Bản sao lưu đặt trong thư mục dữ liệu của ứng dụng sẽ bị xóa khi đặt lại. Hãy chọn vị "
                              "trí bên ngoài thư mục này. Chưa có gì bị xóa.");
    }
    QString sectionCloud() const override { return QStringLiteral("Sao lưu tự động lên đám mây"); }
    QString googleDrive() const override { return QStringLiteral("Google Drive"); }
    QString cloudNotSetUp() const override
    {
        return QStringLiteral("Bản dựng này chưa thiết lập đăng nhập trên máy tính");
    }
    QString sectionPasquet() const override { return QStringLiteral("Pasquet (kho trên trình duyệt)"); }
    QString pasquetServer() const override { return QStringLiteral("Máy chủ cục bộ Pasquet"); }
    QString pasquetOff() const override
    {
        return QStringLiteral("Tắt — dữ liệu chỉ ở trên thiết bị này; không gửi gì đến máy chủ nào");
    }
    QString pasquetRunning() const override
    {
        return QStringLiteral("Đang chạy — mở lối tắt trang web và sao chép tên đăng nhập/mật khẩu trong trình duyệt");
    }
    // Hedged with "Có thể": the port is unavailable, and another program is given only as a
    // possible cause. portTakenAtStart() states that cause as fact, so the two are not
    // interchangeable.
    QString portTaken() const override
    {
        return QStringLiteral("Cổng 8787 không khả dụng. Có thể một chương trình khác đang dùng cổng này.");
    }
    QString openPasquet() const override { return QStringLiteral("Mở Pasquet trong trình duyệt"); }
    QString startWithApp() const override { return QStringLiteral("Khởi động cùng ứng dụng"); }
    QString sectionAbout() const override { return QStringLiteral("Giới thiệu"); }
    QString aboutTagline() const override { return QStringLiteral("Chỉ trên máy · không máy chủ · mã hóa đầu cuối"); }
    QString emailDeveloper() const override { return QStringLiteral("Gửi email cho nhà phát triển"); }
    QString version() const override { return QStringLiteral("Phiên bản"); }
    QString licenses() const override { return QStringLiteral("Giấy phép mã nguồn mở"); }
    QString externalLink() const override { return QStringLiteral("Liên kết ngoài"); }
    // The middle dot and the spaces around it are part of the literal, so the value should come
    // without a separator of its own.
    QString teamCaption(const QString &value) const override
    {
        return QStringLiteral("Đội ngũ phát triển Zevrin · ") + value;
    }
    QString companyCaption() const override
    {
        return QStringLiteral("Khám phá thêm các dịch vụ của công ty chúng tôi");
    }
    QString sectionApp() const override { return QStringLiteral("Ứng dụng"); }
    QString exit() const override { return QStringLiteral("Thoát"); }
    QString exitSubtitle() const override { return QStringLiteral("Khóa kho và thoát ứng dụng"); }
    QString exitConfirm() const override
    {
        return QStringLiteral("Thao tác này sẽ khóa kho và thoát ứng dụng. Tiếp tục?");
    }
    QString noLicenses() const override { return QStringLiteral("Bản dựng này không kèm văn bản giấy phép nào."); }
    QString licenseName(const QString &spdx) const override { return QStringLiteral("Giấy phép: %1").arg(spdx); }
    // Shows where the full licence text is and does not load it. The path goes in through one
    // arg() call, so characters such as % in a folder name are kept.
    QString licenseTextAt(const QString &path) const override
    {
        return QStringLiteral("Toàn văn giấy phép: %1").arg(path);
    }
    QString lunarCalendarKind() const override { return QStringLiteral("Loại âm lịch"); }
    QString lunarChinese() const override { return QStringLiteral("Âm lịch Trung Quốc"); }
    QString lunarKorean() const override { return QStringLiteral("Âm lịch Hàn Quốc"); }
    QString lunarVietnamese() const override { return QStringLiteral("Âm lịch Việt Nam"); }
    QString cloudAutoBackup() const override { return QStringLiteral("Sao lưu tự động"); }
    QString cloudAutoBackupSubtitle() const override
    {
        return QStringLiteral("Khi bật, bản sao lưu đã mã hóa được tải lên đám mây của riêng bạn");
    }
    QString notConnected() const override { return QStringLiteral("Chưa kết nối"); }
    QString disconnect() const override { return QStringLiteral("Ngắt kết nối"); }
    // In this class connect and disconnect are button labels. If the class ever needs Qt signal
    // connections, they have to be written as QObject::connect, because the unqualified name finds
    // this method first.
    QString connect() const override { return QStringLiteral("Kết nối"); }
    QString uploadNow() const override { return QStringLiteral("Tải lên ngay"); }
    QString never() const override { return QStringLiteral("Chưa có"); }
    QString statusUploading() const override { return QStringLiteral("Đang tải lên…"); }
    QString statusSuccess() const override { return QStringLiteral("Thành công"); }
    QString restoreFromCloud() const override { return QStringLiteral("Khôi phục từ đám mây"); }
    QString enableCloudTitle() const override { return QStringLiteral("Bật sao lưu tự động lên đám mây"); }
    // Consent text shown before cloud backup is switched on. It names the destination and says
    // that data leaves only in encrypted form, so it has to be revised if another destination is
    // added or the uploaded content changes.
    QString enableCloudText() const override
    {
        return QStringLiteral("Các tệp sao lưu đã mã hóa sẽ được tải lên đám mây của riêng bạn (Google Drive). Zevrin "
                              "không dùng máy chủ riêng nào, và dữ liệu chỉ được truyền ở dạng đã mã hóa. Tiếp tục?");
    }
    QString enable() const override { return QStringLiteral("Bật"); }
    QString couldntConnect() const override { return QStringLiteral("Không thể kết nối tài khoản"); }
    QString noCloudBackups() const override { return QStringLiteral("Không có bản sao lưu nào trên đám mây"); }

    // The limit covers the text of notes and stored items, as the sentence says, and not
    // attachments. Only the number is passed in, while the unit is fixed in the text, so limitMb
    // must already be in megabytes: 50 gives "50 MB".
    QString vaultTooLargeForBackup(int limitMb) const override
    {
        return QStringLiteral("Kho quá lớn để sao lưu: nội dung các ghi chú và mục lưu trữ vượt quá %1 MB. Hãy rút gọn "
                              "hoặc xóa bớt rồi thử lại.")
            .arg(limitMb);
    }
    QString damagedAttachmentTitle() const override { return QStringLiteral("Tệp đính kèm bị hỏng"); }
    // The escaped quotes mark where the file name begins and ends, since it stands in the middle
    // of the sentence and may contain spaces. The question then covers unreadable attachments in
    // the plural, so agreeing accepts the loss of others besides the one named.
    QString damagedAttachmentQuestion(const QString &fileName) const override
    {
        return QStringLiteral("Không đọc được tệp đính kèm \"%1\": tệp đã bị hỏng. Sao lưu mọi thứ còn lại và bỏ qua "
                              "các tệp đính kèm không đọc được?")
            .arg(fileName);
    }
    // Worded as a direct answer to damagedAttachmentQuestion(), so the button still makes sense if
    // the user skips the question.
    QString backUpWithoutDamaged() const override { return QStringLiteral("Sao lưu, bỏ qua tệp hỏng"); }
    // The backup did succeed here, and the names are listed so the user knows what it lacks. This
    // is a full sentence, while statusDoneLeftOut() gives the same facts as a short status that
    // starts with the word from statusDone().
    QString backupSavedLeftOut(const QString &fileNames) const override
    {
        return QStringLiteral("Đã lưu bản sao lưu, không gồm các tệp đính kèm bị hỏng: %1").arg(fileNames);
    }
    QString statusDoneLeftOut(const QString &fileNames) const override
    {
        return QStringLiteral("Hoàn tất — đã bỏ qua tệp đính kèm bị hỏng: %1").arg(fileNames);
    }
    // Includes the trailing space, so names joined with it need no extra padding. It is a text
    // entry because the way a list is separated can differ between languages.
    QString listSeparator() const override { return QStringLiteral(", "); }
    // The upload itself worked and only the cleanup of older copies failed, so old backups can
    // remain in the cloud beside the new one.
    QString statusUploadedOldKept() const override
    {
        return QStringLiteral("Đã tải lên; không thể xóa các bản sao lưu cũ");
    }
    // Starts with the same word as statusFailed() and then gives the cause and the remedy, which
    // is to unlock the keyring. The one-minute wait is fixed text and has to match the real
    // timeout.
    QString statusKeyringTimedOut() const override
    {
        return QStringLiteral(
            "Thất bại: chùm khóa của hệ thống không phản hồi trong vòng một phút. Hãy mở khóa chùm khóa rồi thử lại.");
    }
    QString pasquetLocksWithApp() const override
    {
        return QStringLiteral(
            "Khi khóa Zevrin, trang trong trình duyệt cũng bị khóa; sau đó cần nhập lại mật khẩu chính.");
    }
    // Carries the port twice, in the sentence and in the page address, and both must stay equal to
    // the value in portTaken(). The warning matters because a page answering at that address
    // belongs to the other program, so a master password typed there would go to it.
    QString portTakenAtStart() const override
    {
        return QStringLiteral("Không thể bật truy cập từ trình duyệt: một chương trình khác đang dùng cổng 8787. Trang "
                              "tại http://127.0.0.1:8787 không phải của Zevrin; đừng nhập mật khẩu chính ở đó.");
    }
    // Names the app in the title, so the message can be understood even when the settings page is
    // not in view.
    QString portTakenNotificationTitle() const override
    {
        return QStringLiteral("Không thể bật truy cập từ trình duyệt của Zevrin");
    }
    // Repeats the label from biometricUnlock() exactly, with its capital M in mid-sentence showing
    // that it is the name of a setting. With verification off, passwords appear without any check,
    // so turning on that setting is the step offered.
    QString twoFactorOffSubtitle() const override
    {
        return QStringLiteral(
            "Tắt: mật khẩu được hiện mà không cần xác minh. Bật Mở khóa bằng sinh trắc học để yêu cầu xác minh");
    }
    QString masterPasswordRulesNotMet() const override
    {
        return QStringLiteral("Hãy đáp ứng mọi điều kiện ở trên để dùng mật khẩu này.");
    }
    // Separates the contents of the backup, which are notes, calendar, storage and categories,
    // from the settings that have to be made again after a restore. An item listed on the wrong
    // side would mislead someone about to erase the app, so compare both lists with the backup
    // format when either changes.
    QString keptBackupLeavesOut() const override
    {
        return QStringLiteral(
            "Bản sao lưu giữ ghi chú, lịch, lưu trữ và danh mục. Bản sao lưu không giữ gợi ý mật khẩu, sao lưu tự "
            "động, sao lưu đám mây hay cài đặt truy cập từ trình duyệt: hãy thiết lập lại sau khi khôi phục.");
    }
};

} // namespace zevrin
