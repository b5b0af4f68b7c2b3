/*
 * Vietnamese messages for failed unlocks and set-ups, kept in step with the other languages. The
 * file names "keyfile.json" and "vault.enc" stay untranslated, because the user has to find those
 * files in the data folder.
 */
#pragma once

#include "l10n/unlock/unlock_outcome_texts.h"

namespace zevrin {

class UnlockOutcomeTextsVi : public UnlockOutcomeTexts
{
public:
    QString tooManyAttempts() const override
    {
        return QStringLiteral("Bạn đã nhập sai mật khẩu quá nhiều lần. Vui lòng đợi một lát.");
    }
    QString keyFileMissing() const override
    {
        // "Bản sao" here is a plain copy of the data folder, while "bản sao lưu" in vaultDamaged
        // is a backup. The phrases differ by one word but lead to different recoveries.
        return QStringLiteral("Không tìm thấy tệp khóa \"keyfile.json\" nên không thể mở kho. Hãy chép lại tệp "
                              "này từ bản sao của thư mục dữ liệu; đặt lại ứng dụng sẽ xóa kho.");
    }
    QString keyFileDamaged() const override
    {
        return QStringLiteral("Tệp khóa \"keyfile.json\" bị hỏng nên không thể kiểm tra mật khẩu. Hãy chép lại tệp "
                              "này từ bản sao của thư mục dữ liệu; đặt lại ứng dụng sẽ xóa kho.");
    }
    QString vaultDamaged() const override
    {
        return QStringLiteral("Mật khẩu đúng, nhưng không đọc được tệp kho \"vault.enc\". Tệp có thể đã bị hỏng; "
                              "hãy khôi phục từ bản sao lưu.");
    }
    QString leftoverVault() const override
    {
        // Offers two ways out, moving the old vault file away or returning its key file, so that
        // an existing vault is not given up unnoticed when a new one is set up.
        return QStringLiteral("Thư mục dữ liệu đã có tệp kho \"vault.enc\" nhưng thiếu tệp khóa. Hãy chuyển tệp đó "
                              "đi nơi khác, hoặc chép lại \"keyfile.json\", trước khi tạo kho mới.");
    }
    QString setupFailed(const QString &error) const override { return QStringLiteral("Thiết lập thất bại: ") + error; }
    QString browserCausedWait(int browser, int total) const override
    {
        // Here the browser count comes first, as in English: 3 and 5 give "3 trong số 5".
        return QStringLiteral("%1 trong số %2 lần thử thất bại đến từ trang trong trình duyệt (truy cập từ trình "
                              "duyệt). Nếu không phải bạn, hãy dừng truy cập từ trình duyệt.")
            .arg(browser)
            .arg(total);
    }
    // Repeats the wording that ends browserCausedWait, so the user recognises the action that
    // message recommends; change both together.
    QString stopBrowserAccess() const override { return QStringLiteral("Dừng truy cập từ trình duyệt"); }
};

} // namespace zevrin
