/*
 * Supplies the Vietnamese wording for the same setup, unlock, hint, reset and restore texts that
 * UnlockTexts declares. The methods hold no state and return literals, with a number, a word or an
 * error text filled in where the caller passes one. The rule texts, the sample hint and the
 * keyboard warning describe one set of input rules and have to be changed together.
 */
#pragma once

#include "l10n/catalogue/unlock_texts.h"

namespace zevrin {

// The virtual base lets this class be joined with other parts derived from UnlockTexts without a
// second copy of that base, which would make calls through it ambiguous.
class UnlockTextsVi : public virtual UnlockTexts
{
public:
    QString setupIntro() const override
    {
        return QStringLiteral("Lần đầu sử dụng? Hãy đặt mật khẩu bạn sẽ dùng và một gợi ý mật khẩu.");
    }
    QString unlockIntro() const override { return QStringLiteral("Mở khóa bằng mật khẩu chính."); }
    QString masterPassword() const override { return QStringLiteral("Mật khẩu chính"); }
    QString confirmPassword() const override { return QStringLiteral("Xác nhận mật khẩu"); }
    QString passwordHint() const override { return QStringLiteral("Gợi ý mật khẩu"); }
    // The sample has 23 unaccented letters, so it passes the six-letter minimum and the
    // letters-only rule. An accented Vietnamese sample would contradict ruleHintLettersOnly().
    QString hintPlaceholder() const override { return QStringLiteral("VD: wheremyhometownissuyuri"); }
    QString ruleMinLength() const override { return QStringLiteral("Ít nhất 8 ký tự"); }
    QString ruleMixedCase() const override { return QStringLiteral("Có chữ hoa và chữ thường"); }
    QString ruleDigit() const override { return QStringLiteral("Có chữ số"); }
    // The same symbols appear in nonLatinWarning(), so an edit to one list belongs in the other as
    // well.
    QString ruleSymbol() const override { return QStringLiteral("Có ký tự đặc biệt !@#$%^&*()"); }
    QString ruleHintLength() const override
    {
        // Two minimums apply, by script: 4 characters for Korean, 6 for unaccented letters. The
        // Korean case is named even in Vietnamese because the rule itself does not depend on the
        // interface language.
        return QStringLiteral("Chữ Hàn từ 4 ký tự hoặc chữ không dấu từ 6 ký tự");
    }
    QString ruleHintLettersOnly() const override { return QStringLiteral("Chỉ chữ không dấu hoặc chữ Hàn"); }
    QString passwordsDontMatch() const override { return QStringLiteral("Mật khẩu không khớp."); }
    QString getStarted() const override { return QStringLiteral("Bắt đầu"); }
    QString restoreFromBackup() const override { return QStringLiteral("Khôi phục từ bản sao lưu"); }
    QString setupWarning() const override
    {
        return QStringLiteral(
            "⚠️ Không thể lấy lại mật khẩu chính. Nếu quên, bạn chỉ có thể xem gợi ý.");
    }
    QString nonLatinWarning() const override
    {
        // Telex and VNI input methods turn plain key presses into accented letters, which the
        // password rule excludes, so the text tells the user how to switch them off. The adjacent
        // literals are joined at compile time, and the space that ends the first one keeps the
        // words apart.
        return QStringLiteral("Mật khẩu chỉ dùng chữ không dấu, chữ số và ký tự đặc biệt !@#$%^&*(). Nếu bộ gõ "
                              "Telex/VNI đang bật, hãy tắt bộ gõ hoặc chuyển sang chế độ gõ tiếng Anh (E).");
    }
    QString unlock() const override { return QStringLiteral("Mở khóa"); }
    // The marker sits in the middle of the sentence, which is why the number is filled in with
    // arg() and not appended: 30 gives "Thử lại sau 30 giây".
    QString retryIn(int seconds) const override { return QStringLiteral("Thử lại sau %1 giây").arg(seconds); }
    QString unlockWithBiometrics() const override { return QStringLiteral("Mở khóa bằng sinh trắc học"); }
    QString showHint() const override { return QStringLiteral("Xem gợi ý"); }
    QString noHintSaved() const override { return QStringLiteral("Chưa lưu gợi ý nào."); }
    QString stillCantRemember() const override { return QStringLiteral("Vẫn chưa nhớ ra?"); }
    QString resetAppLink() const override { return QStringLiteral("Đặt lại ứng dụng và bắt đầu từ đầu"); }
    QString incorrectPassword() const override { return QStringLiteral("Mật khẩu không đúng."); }
    QString biometricReason() const override { return QStringLiteral("Mở khóa Zevrin"); }
    QString resetTitle() const override { return QStringLiteral("Đặt lại ứng dụng?"); }
    QString resetWarning() const override
    {
        return QStringLiteral("Tất cả ghi chú, tệp, quy tắc và cài đặt sẽ bị xóa vĩnh viễn và không thể lấy lại.");
    }
    QString resetCloudNote() const override
    {
        return QStringLiteral("Nếu đang bật sao lưu tự động lên đám mây, bản sao lưu đã mã hóa trên đám mây vẫn được "
                              "giữ lại.");
    }
    QString resetTypePrompt(const QString &word) const override
    {
        // The word comes in as a parameter, so the prompt shows exactly what the caller passes. It
        // should be the same string the typed text is compared with.
        return QStringLiteral("Để tiếp tục, hãy nhập \"%1\" vào ô bên dưới.").arg(word);
    }
    // Written in capitals and with an accent, so an exact comparison accepts neither "xóa" nor
    // "XOA".
    QString resetConfirmWord() const override { return QStringLiteral("XÓA"); }
    QString permanentlyDelete() const override { return QStringLiteral("Xóa vĩnh viễn"); }
    QString resetComplete() const override { return QStringLiteral("Đã đặt lại. Hãy bắt đầu lại từ đầu."); }
    QString enterMasterPasswordTitle() const override { return QStringLiteral("Nhập mật khẩu chính"); }
    QString enterBackupPasswordMessage() const override
    {
        // Asks for the password in use when the backup was made, which may differ from the current
        // master password.
        return QStringLiteral("Nhập mật khẩu chính đã dùng khi tạo bản sao lưu này.");
    }
    QString wrongBackupPassword() const override { return QStringLiteral("Sai mật khẩu sao lưu"); }
    QString couldntReadFile() const override { return QStringLiteral("Không đọc được tệp"); }
    QString restoreFailed(const QString &error) const override
    {
        // Plain concatenation keeps the error text unchanged, whatever characters it contains.
        return QStringLiteral("Khôi phục thất bại: ") + error;
    }
};

} // namespace zevrin
