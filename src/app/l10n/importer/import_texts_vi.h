#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

class ImportTextsVi : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("Không thể đọc tệp."); }
    QString failureTooLarge(qint64 megabytes) const override
    {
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
        return QStringLiteral("Tệp chứa byte NUL nên không phải tệp văn bản. Chưa nhập gì cả.");
    }
    QString failureUnclosedQuote() const override
    {
        return QStringLiteral("Một trường mở bằng dấu ngoặc kép không được đóng trước cuối tệp. Chưa nhập gì cả.");
    }
    QString failureTooManyRows(qsizetype rows) const override
    {
        return QStringLiteral("Tệp có hơn %1 dòng. Hãy chia thành các tệp nhỏ hơn và nhập lần lượt.").arg(rows);
    }
    QString failureUnknownFormat() const override
    {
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
};

} // namespace zevrin
