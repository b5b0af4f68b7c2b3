/*
 * Supplies the Vietnamese texts about an older vault folder and a vault in use by zevrin-cli.
 */
#pragma once

#include "l10n/data_folder/data_folder_texts.h"

namespace zevrin {

class DataFolderTextsVi : public DataFolderTexts
{
public:
    QString legacyFolderKept(const QString &legacy, const QString &current) const override
    {
        // Both paths are inserted in one call, so a folder name containing "%2" is not taken for
        // the second marker.
        return QStringLiteral(
                   "Kho của phiên bản cũ vẫn còn trong %1. Zevrin dùng kho trong %2 và giữ nguyên thư mục cũ.")
            .arg(legacy, current);
    }
    QString vaultInUseTitle() const override { return QStringLiteral("Kho đang được sử dụng"); }
    QString vaultInUseByCli() const override
    {
        return QStringLiteral("Zevrin không thể mở kho khi zevrin-cli đang dùng nó (ví dụ \"zevrin-cli serve\" để truy "
                              "cập từ trình duyệt). Hãy dừng nó trước: nhấn Ctrl+C trong cửa sổ dòng lệnh đang chạy "
                              "nó, hoặc kết thúc tiến trình zevrin-cli. Sau đó khởi động lại Zevrin.");
    }
};

} // namespace zevrin
