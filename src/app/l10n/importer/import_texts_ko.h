#pragma once

#include "l10n/importer/import_texts.h"

namespace zevrin {

class ImportTextsKo : public ImportTexts
{
public:
    QString failureUnreadable() const override { return QStringLiteral("파일을 읽을 수 없어요."); }
    QString failureTooLarge(qint64 megabytes) const override
    {
        return QStringLiteral("파일이 너무 커서 가져올 수 없어요(최대 %1MB).").arg(megabytes);
    }
    QString failureNotUtf8() const override
    {
        return QStringLiteral(
            "올바른 UTF-8 텍스트 파일이 아니에요. UTF-8로 다시 저장하거나 내보낸 뒤 다시 시도하세요.");
    }
    QString failureBadUtf16() const override
    {
        return QStringLiteral("UTF-16 텍스트로 시작하지만 손상된 파일이에요. UTF-8로 다시 저장한 뒤 다시 시도하세요.");
    }
    QString failureNul() const override
    {
        return QStringLiteral("파일에 NUL 바이트가 있어 텍스트 파일이 아니에요. 아무것도 가져오지 않았어요.");
    }
    QString failureUnclosedQuote() const override
    {
        return QStringLiteral("따옴표로 시작한 칸이 파일 끝까지 닫히지 않았어요. 아무것도 가져오지 않았어요.");
    }
    QString failureTooManyRows(qsizetype rows) const override
    {
        return QStringLiteral("파일의 행이 %1개를 넘어요. 작은 파일로 나누어 하나씩 가져오세요.").arg(rows);
    }
    QString failureUnknownFormat() const override
    {
        return QStringLiteral("Chrome, Edge, Firefox, Bitwarden, KeePassXC에서 내보낸 파일로 인식할 수 없어요.");
    }
    QString failureDamagedExport() const override
    {
        return QStringLiteral("내보낸 파일이 손상되었거나 불완전해요. 아무것도 가져오지 않았어요.");
    }
    QString failureEncryptedExport() const override
    {
        return QStringLiteral(
            "암호화된 내보내기 파일이에요. 암호화하지 않은 JSON 또는 CSV로 다시 내보낸 뒤 다시 시도하세요.");
    }
};

} // namespace zevrin
